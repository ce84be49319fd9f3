// Config: the rules that route log lines, and the process's named appenders.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/events/Event.h"
#include "kit/logger/LogConfig.h"
#include "kit/logger/appenders/IAppender.h"

namespace Qorva {

/// Bit i stands for the appender with index i.
using AppenderMask = std::uint32_t;

enum class QLoggerLoadError { None = 1, Unknown = -1, NotFound = -2, InvalidFormat = -3 };

struct LoadConfigResult;

/// A list of rules, of which later ones override earlier ones. Usable from any thread.
class Config {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.QLogger.Config";
    static constexpr std::size_t kMaxAppenders = 31;
    static constexpr std::string_view kConsoleAppenderName = "console";

    using Rule = std::shared_ptr<const LogConfig>;

    explicit Config(std::vector<Rule> rules = {}) : _logConfigs(std::move(rules)) {}
    static Rule MakeRule(const LogConfig::Settings& settings) { return std::make_shared<LogConfig>(settings); }

    std::vector<Rule> LogConfigs() const;
    // Rules count by identity. False when nothing changed.
    bool AddLogConfig(Rule rule);
    bool RemoveLogConfig(const Rule& rule);
    /// Where that logger's lines of that level go.
    AppenderMask GetAppenders(std::string_view name, LogLevel level) const;

    // One rule per line, as LogConfig::Parse() reads it. The result is not made current.
    static LoadConfigResult Load(const std::vector<std::string>& lines);
    static LoadConfigResult LoadFromFile(const std::string& path);

    /// Until it is set: Info and above of every logger go to the console.
    static std::shared_ptr<Config> Current();
    static void SetCurrent(std::shared_ptr<Config> config);
    static std::optional<std::string> PlayerId();
    static void SetPlayerId(std::optional<std::string> playerId);
    /// Raised on the changing thread. A handler's exception is swallowed, and the later handlers are skipped.
    static const base::Event<>& OnConfigChanged();

    /// Replaces an appender of the same name. False for an empty key, a null appender, and while all places are taken.
    /// OnConfigChanged() is raised only for a new name: a replacing one keeps the index, and so every logger's routes.
    /// A ConsoleAppender gives way to the engine's, when there is one.
    static bool RegisterAppender(std::string_view key, std::shared_ptr<IAppender> appender);
    /// The engine's console appender when the build has one, else standard output, as "console".
    static void RegisterDefaultAppender();
    /// Null when the build lacks the engine's half of the logger.
    static std::shared_ptr<IAppender> CreateEngineConsoleAppenderIfAvailable();
    /// The appenders after it move down by one index.
    static bool UnRegisterAppender(std::string_view key);
    /// The loggers are not told.
    static void ClearAppenders();
    /// Null when there is none at that index.
    static std::shared_ptr<IAppender> GetAppender(int index);
    static std::vector<std::shared_ptr<IAppender>> CompileAppenders();

private:
    friend class Logger;

    /// Raised, on the replacing thread, when an appender takes another's name: a logger asks its appenders, once per
    /// change, whether they want stack traces, and the new one may answer otherwise.
    static const base::Event<>& OnAppenderReplaced();

    std::vector<Rule> _logConfigs;
};

struct LoadConfigResult {
    bool IsSuccessful() const { return error == QLoggerLoadError::None; }

    QLoggerLoadError error = QLoggerLoadError::None;
    std::shared_ptr<Config> config;
};

}  // namespace Qorva
