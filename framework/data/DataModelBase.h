// Tuning models: records that are read once from a JSON resource which ships with the app.
#pragma once

#include <optional>
#include <string>

#include "base/tasks/Task.h"
#include "framework/data/Identifiable.h"
#include "framework/utils/Lifetime.h"
#include "platform/engine/Random.h"

namespace VeskEngineCore {

class DataModelBase {
public:
    static constexpr std::string_view kDataModelsBaseFolder = "DataModels";

    /// `name` is the short name of the model's class, after which its resource is named.
    explicit DataModelBase(std::string name) : _name(std::move(name)) {}
    virtual ~DataModelBase() = default;

    const std::string& GetName() const { return _name; }
    virtual std::string GetFileName() const { return _name; }
    virtual std::string GetFilePath() const;

    /// Throws when the resource is missing, empty or malformed.
    void Load();
    /// Ends in a later frame, and faults where Load() would throw.
    base::Task<> LoadAsync();

    virtual void DescribeFields(engine::Fields& fields) = 0;
    virtual void OnAfterDeserialize() {}

private:
    void Read(const std::string& text);

    std::string _name;
    Lifetime _lifetime;
};

/// A tuning model that is a list of entries with ids. The entries never move once it is loaded.
template <typename T>
class ListDataModelBase : public IdentifiableList<T, DataModelBase> {
public:
    using IdentifiableList<T, DataModelBase>::IdentifiableList;

    /// Null for an empty list.
    const T* GetRandomItem() const {
        const auto& items = this->Items();
        return items.empty() ? nullptr : &items[engine::Random::Range(0, static_cast<int>(items.size()))];
    }
};

}  // namespace VeskEngineCore
