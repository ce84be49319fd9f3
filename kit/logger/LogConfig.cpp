/*
 * Reads one routing rule from a line of text and decides whether it covers a given logger, level
 * and player. Whether a covered line is switched on or off for the rule's appenders is left to the
 * caller.
 */
#include "kit/logger/LogConfig.h"

#include "base/errors/Exception.h"
#include "base/text/Numbers.h"
#include "platform/engine/Console.h"

namespace Qorva {
namespace {

LogLevel ParseLevel(std::string_view text) {
    // A name is tried first, then a number. The number is cast without a range check, so it need
    // not match a named level.
    if (const auto named = base::ParseEnum<LogLevel>(base::Trim(text), base::LetterCase::Ignore)) return *named;
    if (const auto number = base::ParseInteger<int>(text)) return static_cast<LogLevel>(*number);
    throw base::FormatException("Unknown log level: " + std::string(text));
}

std::set<std::string> ParseList(std::string_view text) {
    std::set<std::string> items;
    for (const auto& item : base::Split(text, ',')) items.emplace(base::Trim(item));
    return items;
}

}  // namespace

LogConfig::LogConfig(const Settings& settings) {
    try {
        // Compiled before anything else is stored, so in safe mode a bad pattern leaves the other
        // fields at their defaults.
        _pattern = base::Regex(settings.pattern);
    } catch (const base::Exception& error) {
        if (!settings.safeMode) throw;
        engine::Console::Error("Error while creating LogConfig instance: " + error.Message() +
                               " Default empty log config was created.");
        return;
    }
    _enable = settings.enable;
    _level = settings.level;
    _playerIds = settings.playerIds;
    for (const auto& name : settings.appenders) _appenders.insert(NormalizeAppenderName(name));
}

std::optional<LogConfig> LogConfig::Parse(std::string_view line) {
    if (line.size() <= 1) return std::nullopt;
    // The line's first character is its separator: "|enable|Warn|^Qorva|console, file" gives four
    // fields, and a fifth may list player ids. The separator must not occur in the pattern, or the
    // pattern would be split too.
    const auto fields = base::Split(line.substr(1), line.front());
    if (fields.size() < 4) return std::nullopt;
    // Any first field other than "enable", in whatever letter case, makes a disabling rule.
    return LogConfig({.enable = base::EqualsIgnoreCase(fields[0], "enable"),
                      .level = ParseLevel(fields[1]),
                      .pattern = fields[2],
                      .appenders = ParseList(fields[3]),
                      .playerIds = fields.size() > 4 ? ParseList(fields[4]) : std::set<std::string>(),
                      .safeMode = false});
}

std::string LogConfig::NormalizeAppenderName(std::string_view name) {
    return base::ToLower(base::Trim(name));
}

bool LogConfig::AppliesTo(std::string_view loggerName, LogLevel level,
                          const std::optional<std::string>& playerId) const {
    // A rule limited to players does not apply while no player id is set.
    if (!_playerIds.empty() && !(playerId && _playerIds.contains(*playerId))) return false;
    // An enabling rule covers its level and those above, a disabling one its level and those
    // below.
    return (_enable ? level >= _level : level <= _level) && _pattern.Search(loggerName);
}

}  // namespace Qorva
