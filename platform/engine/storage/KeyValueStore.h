// KeyValueStore: small settings that last between runs, in one file that only its owner can read.
#pragma once

#include <atomic>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/tasks/Task.h"
#include "base/time/TimeSpan.h"

namespace engine {

/// A key holds one value of one kind; reading it as another kind gives the default. Usable from any thread.
class KeyValueStore {
public:
    /// A file that cannot be read is set aside with an error line, and the store starts empty.
    explicit KeyValueStore(std::string path);
    /// Saves what has changed, and waits for it as long as kLongestSave, unless it runs on the writer's thread.
    ~KeyValueStore();

    /// How long a pause, a quit or the destructor waits for the saves that were asked for.
    static constexpr base::TimeSpan kLongestSave = std::chrono::seconds(2);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// If anything has changed, hands the content to base::FileWriter::Shared() and returns at once. The task ends when
    /// what the store holds now is in the file, or faults with the failure, which left the old file and keeps the
    /// changes for the next try; only the first of a series of failures is logged.
    base::Task<void> Save();
    /// Save(), for the end of every frame: after a failure it tries only once a second.
    void AutoSave();
    /// For a value whose loss at a kill would change what the device is known as: hands the content over and blocks
    /// until it is in the file. Throws the base::IOException of a write that failed, which keeps the changes for the
    /// next save. On the writer's thread (in a continuation of a save) it changes nothing and throws a
    /// base::InvalidOperationException at once.
    void SaveNow();

private:
    using Entry = std::variant<int, float, std::string>;

    /// Shared with the continuations of the writes, which may outlive the store. They take no lock: a writer that
    /// writes inside Replace(), as one does once the pool has stopped, runs them while Save() holds `mutex`.
    struct State {
        static constexpr base::TimeSpan::rep kNever = std::numeric_limits<base::TimeSpan::rep>::min();

        mutable std::mutex mutex;  // Guards `entries` and `lastSave`, and is held while a content is handed over.
        std::map<std::string, Entry, std::less<>> entries;
        base::Task<void> lastSave = base::CompletedTask();
        std::atomic<bool> changed = false;
        std::atomic<base::TimeSpan::rep> failedAt = kNever;  // Of the last failure, if the last write failed.
    };

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Entry value);
    /// Under `mutex`.
    std::string ContentLocked() const;
    base::Task<void> HandOverLocked(std::string content);
    static void HandleSaved(State& state, const base::Task<void>& saved);

    const std::string _path;
    const std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
