// KeyValueStore: small settings that last between runs, in one file that only its owner can read.
#pragma once

#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/time/TimeSpan.h"

namespace engine {

/// A key holds one value of one kind; reading it as another kind gives the default. Usable from any thread.
class KeyValueStore {
public:
    /// A file that cannot be read is set aside with an error line, and the store starts empty.
    explicit KeyValueStore(std::string path);
    /// Saves what has changed.
    ~KeyValueStore();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Replaces the file if anything has changed. A failure leaves the old file and keeps the changes for the next try;
    /// only the first of a series of failures is logged. Returns the failure, or null.
    std::exception_ptr Save();
    /// Save(), for the end of every frame: after a failure it tries only once a second.
    void AutoSave();

private:
    using Entry = std::variant<int, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Entry value);
    std::optional<std::string> TakeChangedContent();

    const std::string _path;
    std::mutex _fileMutex;  // Taken before _mutex; keeps an older content from overtaking a newer one.
    mutable std::mutex _mutex;
    std::map<std::string, Entry, std::less<>> _entries;
    bool _changed = false;
    std::optional<base::TimeSpan> _failedAt;
};

}  // namespace engine
