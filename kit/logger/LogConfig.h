// LogConfig: one rule of the logger's configuration.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "base/text/Regex.h"
#include "kit/logger/LogLevel.h"

namespace Qorva {

/// An enabling rule routes lines at or above its level to its appenders; a disabling one takes that route away from
/// lines at or below its level. It concerns the loggers in whose name its pattern is found.
class LogConfig {
public:
    struct Settings {
        bool enable = true;
        LogLevel level = LogLevel::Info;
        std::string pattern = ".*";
        std::set<std::string> appenders;
        /// Unless empty, the rule holds only while one of these players is signed in.
        std::set<std::string> playerIds;
        /// An invalid pattern then gives a rule that matches nothing and an error line, instead of an exception.
        bool safeMode = true;
    };

    explicit LogConfig(const Settings& settings);

    /// Reads "|enable|Debug|pattern|console,splunk|player1,player2", whose first character is its separator and whose
    /// last field may be left out. Nothing for a line with too few fields. Throws for a bad level or pattern.
    static std::optional<LogConfig> Parse(std::string_view line);
    /// Appender names ignore letter case and surrounding blanks.
    static std::string NormalizeAppenderName(std::string_view name);

    bool Enable() const { return _enable; }
    LogLevel Level() const { return _level; }
    const base::Regex& Pattern() const { return _pattern; }
    const std::set<std::string>& Appenders() const { return _appenders; }
    const std::set<std::string>& PlayerIds() const { return _playerIds; }

    bool AppliesTo(std::string_view loggerName, LogLevel level, const std::optional<std::string>& playerId) const;

private:
    bool _enable = false;
    LogLevel _level = LogLevel::Trace;
    base::Regex _pattern{R"([^\s\S])"};
    std::set<std::string> _appenders;
    std::set<std::string> _playerIds;
};

}  // namespace Qorva
