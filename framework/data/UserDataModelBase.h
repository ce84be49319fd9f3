// Player models: records that live in a JSON file of their own, which is replaced whole when they have changed.
#pragma once

#include <optional>
#include <string>

#include "base/tasks/Task.h"
#include "framework/data/Identifiable.h"
#include "framework/data/files/VeskURI.h"

namespace VeskEngineCore {

class UserDataModelBase {
public:
    /// The folder of all player files.
    static VeskURI GetBaseFolderPath();
    /// The file of the model with that name.
    static VeskURI GetFilePathFor(const std::string& name);

    /// `name` is the short name of the model's class, after which its file is named.
    explicit UserDataModelBase(std::string name) : _name(std::move(name)) {}
    UserDataModelBase(const UserDataModelBase&) = delete;
    UserDataModelBase& operator=(const UserDataModelBase&) = delete;
    virtual ~UserDataModelBase() = default;

    const std::string& GetName() const { return _name; }
    virtual VeskURI GetFilePath() const { return GetFilePathFor(_name); }

    /// Whether there are changes that the file does not have yet.
    bool IsDirty() const { return _isDirty; }
    /// Every change of the model's data calls it.
    void SetDirty() { _isDirty = true; }

    /// Reads the file. One that is missing or cannot be read is logged, and the model starts again from `seed`, or
    /// from its present values if there is none. An unreadable file is set aside; it is never written over.
    void Load(const std::optional<std::string>& seed = {});
    /// Hands the file's new content to base::FileWriter::Shared() and is clean. The task ends when the content, or a
    /// newer one, is on disk, or faults with the failure, which left the old file. Only the main thread calls it.
    base::Task<void> Save();

    virtual void DescribeFields(engine::Fields& fields) = 0;
    virtual void OnAfterDeserialize() {}

private:
    void ReadFile();
    void SetUnreadableFileAside();

    std::string _name;
    bool _isDirty = false;
    bool _fileIsUnreadable = false;
};

/// A player model that is a list of entries with ids. A change invalidates the pointers to its entries.
template <typename T>
class ListUserDataModelBase : public IdentifiableList<T, UserDataModelBase> {
public:
    using IdentifiableList<T, UserDataModelBase>::IdentifiableList;

    /// Appends the entry, in place of one with the same id.
    void AddItem(T item) {
        RemoveItem(item.Id);
        this->_items.push_back(std::move(item));
        HandleItemsChanged();
    }

    void RemoveItem(int id) {
        if (std::erase_if(this->_items, [id](const T& item) { return item.Id == id; }) > 0) HandleItemsChanged();
    }

    /// The entry, for changing anything but its id; the model is then dirty. Null when there is none.
    T* EditItem(int id) {
        T* item = this->GetMutableItemById(id);
        if (item) this->SetDirty();
        return item;
    }

private:
    void HandleItemsChanged() {
        this->RebuildIndex();
        this->SetDirty();
    }
};

}  // namespace VeskEngineCore
