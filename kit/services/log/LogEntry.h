// LogEntry: one structured log line, and its form in a job storage.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/values/Value.h"
#include "kit/services/common/storage/IBatchedJobStorage.h"

namespace Qorva::RemoteLog {

using LogFields = base::OrderedMap<std::string, std::optional<std::string>>;

base::Dictionary ToJson(const LogFields& fields);

class LogEntry {
public:
    LogEntry() = default;
    /// Without a level a precondition fails, and the entry stays empty.
    LogEntry(std::string level, LogFields entry);
    /// Undoes SerializeData(). A source that is no JSON object gives an "error" entry that quotes it.
    static LogEntry Deserialize(std::string_view source, std::string_view level);

    const std::string& Level() const { return _level; }
    const LogFields& Entry() const { return _entry; }

    /// The fields as a JSON object, a comma, and the level.
    std::string SerializeData() const;

    /// Equal when their serialised texts are, and hashed by that text.
    bool operator==(const LogEntry& other) const { return SerializeData() == other.SerializeData(); }
    std::size_t GetHashCode() const { return std::hash<std::string>()(SerializeData()); }

private:
    std::string _level;
    LogFields _entry;
};

class LogJobSerializer final : public IJobSerializer<LogEntry> {
public:
    std::string Serialize(const LogEntry& job) const override { return job.SerializeData(); }
    LogEntry Deserialize(std::string_view data, std::string_view additional) const override {
        return LogEntry::Deserialize(data, additional);
    }
};

using LogStorage = IBatchedJobStorage<LogEntry>;

}  // namespace Qorva::RemoteLog

template <>
struct std::hash<Qorva::RemoteLog::LogEntry> {
    std::size_t operator()(const Qorva::RemoteLog::LogEntry& entry) const { return entry.GetHashCode(); }
};
