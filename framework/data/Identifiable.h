// Identifiable: a record with an integer id, and the list in which such records are found by their ids.
#pragma once

#include <concepts>
#include <map>
#include <vector>

#include "platform/engine/storage/FieldJson.h"

namespace VeskEngineCore {

struct Identifiable {
    void DescribeFields(engine::Fields& fields) { fields("Id", Id); }

    int Id = 0;
};

namespace detail {
[[noreturn]] void ThrowDuplicateId(int id);
}

/// What the list models share: the entries, stored under "Items", and their index. `TModel` is the kind of model.
template <std::derived_from<Identifiable> T, typename TModel>
class IdentifiableList : public TModel {
public:
    using TModel::TModel;

    const std::vector<T>& Items() const { return _items; }

    /// Null when there is none.
    const T* GetItemById(int id) const { return FindItem(*this, id); }

    void DescribeFields(engine::Fields& fields) override { fields("Items", _items); }
    /// Throws base::ArgumentException for an id that occurs twice.
    void OnAfterDeserialize() override { RebuildIndex(); }

protected:
    /// GetItemById(), for a model that lets its entries be changed.
    T* GetMutableItemById(int id) { return FindItem(*this, id); }

    void RebuildIndex() {
        _positionsById.clear();
        for (std::size_t position = 0; position < _items.size(); ++position)
            if (const int id = _items[position].Id; !_positionsById.emplace(id, position).second)
                detail::ThrowDuplicateId(id);
    }

    std::vector<T> _items;

private:
    /// Of the constness of `list`.
    template <typename TList>
    static auto* FindItem(TList& list, int id) {
        const auto entry = list._positionsById.find(id);
        return entry == list._positionsById.end() ? nullptr : &list._items[entry->second];
    }

    std::map<int, std::size_t> _positionsById;
};

}  // namespace VeskEngineCore
