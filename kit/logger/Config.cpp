/*
 * Keeps the process's logging setup, which is the current rule list, the named appenders and the
 * player id, and works out which appenders a line goes to. Shared state is read and changed
 * through Locked(), and events are raised after the lock is released, so handlers can call back
 * into Config. An appender's place in the ordered map is both its index and its bit in a mask, so
 * GetAppenders(), GetAppender() and CompileAppenders() have to go through the map in the same
 * order. Load() and LoadFromFile() only build a Config; SetCurrent() puts one into use.
 */
#include "kit/logger/Config.h"

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/text/Unicode.h"
#include "base/time/Clock.h"
#include "base/values/OrderedMap.h"
#include "kit/logger/QLoggerReflectionHelper.h"
#include "kit/logger/appenders/ConsoleAppender.h"

namespace Qorva {
namespace {

/// No appender and no handler is called, made or destroyed under the mutex, which also guards every rule list.
struct ConfigState {
    std::mutex mutex;
    base::OrderedMap<std::string, std::shared_ptr<IAppender>> appenders;
    std::shared_ptr<Config> current;
    std::optional<std::string> playerId;
    base::Event<> changed;
    base::Event<> replaced;
};

ConfigState& State() {
    return base::Global<ConfigState>();
}

// The result is returned by value, so callers work on copies once the lock is gone. The function
// passed in must not call anything that uses Locked() again, because std::mutex is not recursive
// and the thread would block itself.
template <typename TFunction>
auto Locked(const TFunction& function) {
    ConfigState& state = State();
    const std::lock_guard lock(state.mutex);
    return function(state);
}

void Raise(const base::Event<>& event) {
    try {
        event.Raise();
    } catch (...) {  // Logging it could use a logger that has not heard of the change.
    }
}

void RaiseChanged() {
    Raise(State().changed);
}

// Callers pass the result of a Locked() call. That argument is evaluated first, so the mutex is
// free again when the handlers run.
bool RaiseChangedIf(bool changed) {
    if (changed) RaiseChanged();
    return changed;
}

void WarnOfStandardOutputAppender(IAppender& appender) {
    // Written straight to the appender, past the rules, as it is not registered yet at this point.
    appender.WriteMessage(
        {.level = LogLevel::Warn,
         .name = std::string(Config::kTypeName),
         .message = "NO LONGER SUPPORTED: RegisterAppender() called with ConsoleAppender inside of Engine.  "
                    "ConsoleAppender is now stdout-only; EngineConsoleAppender must be used in Engine.  The given "
                    "appender has been swapped with EngineConsoleAppender instead.  Please change all "
                    "RegisterAppender() calls made within Engine to use EngineConsoleAppender rather than "
                    "ConsoleAppender.",
         .timeOccurred = base::Clock::Current().UtcNow()});
}

/// The profiler lies above the logger, and may be missing from a build.
void ReportToStorageProfiler(const std::string& path, std::uint64_t bytes) {
    constexpr std::string_view kProfiler = "Qorva.Core.Util.Storage.Profiling.StorageProfiler";
    const auto isEnabled = QLoggerReflectionHelper::TryResolveStaticMethod<bool()>(kProfiler, "IsEnabled");
    const auto report = QLoggerReflectionHelper::TryResolveStaticMethod<void(const std::string&, std::uint64_t)>(
        kProfiler, "RegisterStorageInputTransfer");
    // Both functions must have been found before either is called.
    if (isEnabled && report && isEnabled()) report(path, bytes);
}

}  // namespace

std::vector<Config::Rule> Config::LogConfigs() const {
    return Locked([this](ConfigState&) { return _logConfigs; });
}

bool Config::AddLogConfig(Rule rule) {
    // A null rule stops here, before the lock is taken, and counts as no change.
    return RaiseChangedIf(rule && Locked([&](ConfigState&) {
                              const bool isNew = std::ranges::find(_logConfigs, rule) == _logConfigs.end();
                              if (isNew) _logConfigs.push_back(std::move(rule));
                              return isNew;
                          }));
}

bool Config::RemoveLogConfig(const Rule& rule) {
    return RaiseChangedIf(Locked([&](ConfigState&) { return std::erase(_logConfigs, rule) > 0; }));
}

AppenderMask Config::GetAppenders(std::string_view name, LogLevel level) const {
    // A logger without a name is routed nowhere.
    if (name.empty()) return 0;
    return Locked([&](ConfigState& state) {
        AppenderMask mask = 0;
        for (const Rule& rule : _logConfigs) {
            // The constructor takes its list unchecked, so a null rule can be in it.
            if (!rule || !rule->AppliesTo(name, level, state.playerId)) continue;
            AppenderMask bit = 1;
            for (const auto& [key, appender] : state.appenders) {
                // Say "console" has bit 1 and "file" bit 2. A rule enabling both gives mask 3, and
                // a later one disabling "file" gives 3 & ~2 = 1, so only the console is left.
                // Names in a rule that are not registered have no effect, and appenders the rule
                // does not name keep their bit.
                if (rule->Appenders().contains(key)) mask = rule->Enable() ? mask | bit : mask & ~bit;
                bit <<= 1;
            }
        }
        return mask;
    });
}

LoadConfigResult Config::Load(const std::vector<std::string>& lines) {
    std::vector<Rule> rules;
    try {
        // Lines that Parse() finds too short or with too few fields are skipped, whereas one that
        // makes it throw fails the whole load, with no config returned.
        for (const auto& line : lines)
            if (auto rule = LogConfig::Parse(line)) rules.push_back(std::make_shared<LogConfig>(std::move(*rule)));
    } catch (const base::Exception&) {
        return {.error = QLoggerLoadError::InvalidFormat};
    }
    return {.config = std::make_shared<Config>(std::move(rules))};
}

LoadConfigResult Config::LoadFromFile(const std::string& path) {
    if (!base::FileExists(path)) return {.error = QLoggerLoadError::NotFound};
    try {
        const std::string content = base::ReadFile(path);
        ReportToStorageProfiler(path, content.size());
        return Load(base::SplitLines(base::WithoutByteOrderMark(content)));
    } catch (const base::Exception&) {
        // Load() reports its own parse errors as InvalidFormat, so a malformed rule does not end
        // up here.
        return {.error = QLoggerLoadError::Unknown};
    }
}

std::shared_ptr<Config> Config::Current() {
    if (auto current = Locked([](ConfigState& state) { return state.current; })) return current;

    const std::string console(kConsoleAppenderName);
    // Built before locking and simply dropped if another thread has set a configuration in the
    // meantime, which is why the pointer is tested again under the lock.
    const auto standard = std::make_shared<Config>(std::vector{MakeRule({.appenders = {console}})});
    const auto current = Locked([&](ConfigState& state) {
        if (!state.current) state.current = standard;
        return state.current;
    });
    // Only the thread whose own object was stored registers the appender, so racing first calls do
    // it once. It has to happen outside the lock, as RegisterAppender() takes it too.
    if (current == standard) RegisterDefaultAppender();
    return current;
}

void Config::SetCurrent(std::shared_ptr<Config> config) {
    const bool hasAppenders = Locked([&](ConfigState& state) {
        // After the swap `config` holds the former configuration, which is therefore released only
        // after the mutex.
        state.current.swap(config);
        return !state.appenders.empty();
    });
    // Done before the event, so that a handler working out its routes already finds the default
    // appender.
    if (!hasAppenders) RegisterDefaultAppender();
    RaiseChanged();
}

std::optional<std::string> Config::PlayerId() {
    return Locked([](ConfigState& state) { return state.playerId; });
}

void Config::SetPlayerId(std::optional<std::string> playerId) {
    Locked([&](ConfigState& state) { state.playerId = std::move(playerId); });
    // Raised even when the id is the same as before. Rules can be limited to players, so a new id
    // can change any logger's routes.
    RaiseChanged();
}

const base::Event<>& Config::OnConfigChanged() {
    return State().changed;
}

const base::Event<>& Config::OnAppenderReplaced() {
    return State().replaced;
}

bool Config::RegisterAppender(std::string_view key, std::shared_ptr<IAppender> appender) {
    if (key.empty() || !appender) return false;
    // The exchange is made before locking, since it may create an appender and write to it.
    if (dynamic_cast<ConsoleAppender*>(appender.get())) {
        if (auto engineAppender = CreateEngineConsoleAppenderIfAvailable()) {
            WarnOfStandardOutputAppender(*engineAppender);
            appender = std::move(engineAppender);
        }
    }

    const bool stored = Locked([&](ConfigState& state) {
        // With at most 31 appenders the highest bit in use is 1 << 30, and the running bit in
        // GetAppenders() still fits its 32 bits after the last step.
        if (state.appenders.size() >= kMaxAppenders) return false;
        // For a new name the map makes a null entry, so the swap leaves `appender` null; for a
        // known one it leaves the old appender. That tells the two events apart below, and the old
        // appender is destroyed only after the lock is released.
        state.appenders[LogConfig::NormalizeAppenderName(key)].swap(appender);
        return true;
    });
    if (!stored) return false;
    Raise(appender ? State().replaced : State().changed);  // `appender` now holds the one that was replaced.
    return true;
}

void Config::RegisterDefaultAppender() {
    auto appender = CreateEngineConsoleAppenderIfAvailable();
    // The engine's appender is asked for first, so a ConsoleAppender is passed on only where that
    // one was not found.
    RegisterAppender(kConsoleAppenderName, appender ? std::move(appender) : std::make_shared<ConsoleAppender>());
}

std::shared_ptr<IAppender> Config::CreateEngineConsoleAppenderIfAvailable() {
    // By name, so that the configuration names no engine type: where the registry lacks it, this finds nothing.
    return QLoggerReflectionHelper::TryResolve<IAppender>("Qorva.Core.QLogger.EngineConsoleAppender");
}

bool Config::UnRegisterAppender(std::string_view key) {
    const std::string name = LogConfig::NormalizeAppenderName(key);
    const auto removed = Locked([&](ConfigState& state) {
        const auto* found = state.appenders.Find(name);
        // This copy keeps the appender alive through its removal from the map. If it was the last
        // owner, the appender is destroyed when `removed` goes out of scope, outside the lock.
        const auto appender = found ? *found : nullptr;
        state.appenders.Remove(name);
        return appender;
    });
    return RaiseChangedIf(removed != nullptr);
}

void Config::ClearAppenders() {
    // The old map is handed out of the lock as a temporary, so the appenders are destroyed after
    // the mutex is released.
    Locked([](ConfigState& state) { return std::exchange(state.appenders, {}); });
}

std::shared_ptr<IAppender> Config::GetAppender(int index) {
    return Locked([index](ConfigState& state) {
        return index >= 0 && index < std::ssize(state.appenders) ? state.appenders.begin()[index].second : nullptr;
    });
}

std::vector<std::shared_ptr<IAppender>> Config::CompileAppenders() {
    return Locked([](ConfigState& state) {
        std::vector<std::shared_ptr<IAppender>> appenders;
        // Element i matches bit i of a mask from GetAppenders() as long as no appender has been
        // added or removed in between.
        for (const auto& [key, appender] : state.appenders) appenders.push_back(appender);
        return appenders;
    });
}

}  // namespace Qorva
