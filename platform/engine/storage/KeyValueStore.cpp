#include "platform/engine/storage/KeyValueStore.h"

#include "base/files/Files.h"
#include "base/time/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/storage/DamagedFile.h"
#include "platform/engine/storage/FieldJson.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kRetryInterval(1);

template <typename T>
struct StoredEntry {
    void DescribeFields(Fields& fields) {
        fields("key", key);
        fields("value", value);
    }

    std::string key;
    T value{};
};

struct StoredFile {
    void DescribeFields(Fields& fields) {
        fields("integers", integers);
        fields("floats", floats);
        fields("texts", texts);
    }

    void Add(const std::string& key, int value) { integers.push_back({key, value}); }
    void Add(const std::string& key, float value) { floats.push_back({key, value}); }
    void Add(const std::string& key, const std::string& value) { texts.push_back({key, value}); }

    std::vector<StoredEntry<int>> integers;
    std::vector<StoredEntry<float>> floats;
    std::vector<StoredEntry<std::string>> texts;
};

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {
    StoredFile file;
    ReadOrSetAside(_path, "The stored settings", [&](const std::string& json) { FromJsonOverwrite(json, file); });
    for (const auto& [key, value] : file.integers) _entries[key] = value;
    for (const auto& [key, value] : file.floats) _entries[key] = value;
    for (const auto& [key, value] : file.texts) _entries[key] = value;
}

template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const std::lock_guard lock(_mutex);
    const auto entry = _entries.find(key);
    const T* value = entry == _entries.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string defaultValue) const {
    return Get(key, std::move(defaultValue));
}

void KeyValueStore::Set(std::string_view key, Entry value) {
    const std::lock_guard lock(_mutex);
    const auto [entry, added] = _entries.try_emplace(std::string(key));
    _changed |= added || entry->second != value;
    entry->second = std::move(value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(_mutex);
    return _entries.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_mutex);
    _changed |= _entries.erase(std::string(key)) > 0;
}

void KeyValueStore::DeleteAll() {
    const std::lock_guard lock(_mutex);
    _changed |= !_entries.empty();
    _entries.clear();
}

std::optional<std::string> KeyValueStore::TakeChangedContent() {
    const std::lock_guard lock(_mutex);
    if (!std::exchange(_changed, false)) return std::nullopt;
    StoredFile file;
    for (const auto& entry : _entries)
        std::visit([&](const auto& value) { file.Add(entry.first, value); }, entry.second);
    return ToJson(file);
}

KeyValueStore::~KeyValueStore() {
    try {
        Save();
    } catch (...) {
        // Save() has handled a failure to write. What else can end it, such as running out of memory, loses the
        // changes, as a kill would.
    }
}

std::exception_ptr KeyValueStore::Save() {
    try {
        const std::lock_guard fileLock(_fileMutex);
        const auto content = TakeChangedContent();
        if (!content) return nullptr;
        base::ReplaceFile(_path, *content, base::FilePrivacy::OwnerOnly);
        const std::lock_guard lock(_mutex);
        _failedAt.reset();
        return nullptr;
    } catch (const base::IOException& error) {
        std::unique_lock lock(_mutex);
        _changed = true;
        const bool firstFailure = !std::exchange(_failedAt, base::Clock::Current().Monotonic());
        lock.unlock();
        if (firstFailure) Console::Error("The stored settings could not be saved. " + error.Message());
        return std::current_exception();
    }
}

void KeyValueStore::AutoSave() {
    {
        const std::lock_guard lock(_mutex);
        if (!_changed || (_failedAt && base::Clock::Current().Monotonic() - *_failedAt < kRetryInterval)) return;
    }
    Save();
}

}  // namespace engine
