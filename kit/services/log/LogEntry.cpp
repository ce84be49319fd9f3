/*
 * Holds a log line's level and fields and turns them into storage text and back, with the level
 * checked for emptiness both on construction and on reading.
 */
#include "kit/services/log/LogEntry.h"

#include "kit/json/Json.h"

namespace Qorva::RemoteLog {
namespace {

bool CheckLevel(std::string_view level) {
    return Preconditions::False(level.empty(), "string.IsNullOrEmpty(level)");
}

}  // namespace

base::Dictionary ToJson(const LogFields& fields) {
    base::Dictionary json;
    for (const auto& [name, text] : fields) json.Set(name, text);
    return json;
}

LogEntry::LogEntry(std::string level, LogFields entry) {
    if (!CheckLevel(level)) return;
    _level = std::move(level);
    _entry = std::move(entry);
}

LogEntry LogEntry::Deserialize(std::string_view source, std::string_view level) {
    if (!Preconditions::False(source.empty(), "string.IsNullOrEmpty(source)") || !CheckLevel(level)) return {};

    const base::Value parsed = Json::Deserialize(source);
    const auto* members = parsed.GetIf<base::Dictionary>();
    if (!members)
        return {"error", {{"DeserializationError", base::Format("source = {0}; level = {1}", source, level)}}};

    LogFields fields;
    for (const auto& [name, value] : *members)
        fields.Set(name, value.Is<std::string>() ? std::optional(value.Get<std::string>()) : std::nullopt);
    return {std::string(level), std::move(fields)};
}

std::string LogEntry::SerializeData() const {
    return Json::Serialize(ToJson(_entry)) + "," + _level;
}

}  // namespace Qorva::RemoteLog
