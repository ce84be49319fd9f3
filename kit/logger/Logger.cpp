/*
 * Turns a log call into a finished line and hands it to the appenders whose bits are set in a
 * mask. Each logger keeps one mask per level, worked out from the current configuration at
 * construction and again whenever a change is announced. Log() reads the mask first, then formats
 * the arguments, cuts the text, stamps the time and writes to one appender after another. The
 * routes are read and replaced through atomics, so logging threads take no lock here to find them.
 */
#include "kit/logger/Logger.h"

#include <atomic>
#include <bit>
#include <mutex>

#include "base/process/StackTrace.h"
#include "base/text/Secrets.h"
#include "base/time/Clock.h"
#include "kit/logger/Config.h"

namespace Qorva {
namespace {

constexpr std::size_t kLevelCount = base::kEnumEntries<LogLevel>.size();

// Marks the thread as logging for the length of a scope, also when formatting throws. The flag is
// a plain bool, not a counter: an inner guard would clear it for the outer one, so IsLogging()
// must be asked before a guard is made.
class ReentrancyGuard {
public:
    ReentrancyGuard() { _isLogging = true; }
    ReentrancyGuard(const ReentrancyGuard&) = delete;
    ~ReentrancyGuard() { _isLogging = false; }

    static bool IsLogging() { return _isLogging; }

private:
    static inline thread_local bool _isLogging = false;
};

bool HasPlaceholder(std::string_view message, std::size_t position) {
    // Escaped braces go first, so that "{{0}}" shrinks to "0" and does not count as a mention of
    // argument 0.
    const std::string unescaped = base::ReplaceAll(base::ReplaceAll(message, "{{", ""), "}}", "");
    return base::Contains(unescaped, "{" + std::to_string(position) + "}");
}

std::string Fill(std::string_view message, const std::vector<std::string>& texts) {
    try {
        return base::FormatList(message, std::vector<base::FormatArgument>(texts.begin(), texts.end()));
    } catch (const base::FormatException&) {
        return std::string(message);
    }
}

/// An exception among the arguments that the template does not mention becomes the line's, or else a note below it.
std::string FormatLine(std::string_view message, std::span<const LogArgument> arguments,
                       std::exception_ptr& exception) {
    if (arguments.empty()) return std::string(message);

    std::vector<std::string> texts;
    std::string notes;
    for (const LogArgument& argument : arguments) {
        texts.push_back(argument.ToString());
        argument.Substitute(texts.back());
        // The argument's own index is the last one in `texts`. With "Failed {0}" and the arguments
        // 5 and an exception, the exception has index 1, is not mentioned, and so becomes the
        // line's unless the caller passed one.
        if (!argument.AsException() || HasPlaceholder(message, texts.size() - 1)) continue;
        if (exception)
            notes += "Detected exception in incorrectly formatted log:\n" + texts.back() + "\n";
        else
            exception = argument.AsException();
    }
    // The notes are added after the template is filled, so braces in an exception's text are never
    // read as placeholders.
    return Fill(message, texts) + (notes.empty() ? "" : "\n" + notes);
}

std::vector<std::shared_ptr<IAppender>> AppendersIn(AppenderMask mask) {
    std::vector<std::shared_ptr<IAppender>> appenders;
    // Each round takes the lowest set bit as an appender's index and then clears it: 0b0110 gives
    // 1, then 2. An index without an appender is skipped.
    for (; mask != 0; mask &= mask - 1)
        if (auto appender = Config::GetAppender(std::countr_zero(mask))) appenders.push_back(std::move(appender));
    return appenders;
}

/// Whether an appender that the mask routes the level to wants a stack trace with each line.
bool AppendersUseStackTrace(AppenderMask mask, LogLevel level) {
    return std::ranges::any_of(AppendersIn(mask), [level](const auto& appender) {
        const auto* wanting = dynamic_cast<const AppenderBase*>(appender.get());
        return wanting && wanting->UsesStackTrace() && wanting->UsesStackTraceForLevel(level);
    });
}

}  // namespace

// The change handlers capture this object's shared pointer and not the logger, so they never touch
// the logger itself.
struct Logger::Routes {
    explicit Routes(std::string loggerName) : name(std::move(loggerName)) {}

    /// Repeats when another change came meanwhile, so that the newest configuration wins without a lock.
    void Update() {
        // Each call raises the count and is done only if it stayed the same during the whole pass.
        // If this call made it 6 and another thread makes it 7 meanwhile, the pass is repeated
        // with the configuration that is current by then.
        for (auto seen = ++changes;; seen = changes) {
            const auto config = Config::Current();
            for (std::size_t level = 0; level < kLevelCount; ++level) {
                const auto asLevel = static_cast<LogLevel>(level);
                const AppenderMask mask = config->GetAppenders(name, asLevel);
                masks[level] = mask;
                appendersUseStackTrace[level] = AppendersUseStackTrace(mask, asLevel);
            }
            if (changes == seen) return;
        }
    }

    AppenderMask MaskOf(LogLevel level) const {
        const auto index = static_cast<std::size_t>(level);
        // A value outside the enum gets an empty mask and so counts as disabled. UsesStackTrace()
        // has no such check, which is why the mask must be tested before it is called.
        return index < kLevelCount ? masks[index].load(std::memory_order_relaxed) : 0;
    }
    /// Of a level whose mask is not 0.
    bool UsesStackTrace(LogLevel level) const {
        return appendersUseStackTrace[static_cast<std::size_t>(level)].load(std::memory_order_relaxed);
    }

    const std::string name;
    std::array<std::atomic<AppenderMask>, kLevelCount> masks{};
    /// Of each level, as the appenders answered when the configuration last changed: the switches that spare a line
    /// the cost of its stack trace.
    std::array<std::atomic<bool>, kLevelCount> appendersUseStackTrace{};
    std::atomic<unsigned> changes = 0;
};

Logger::Logger(std::string name) : _routes(std::make_shared<Routes>(std::move(name))) {
    // Subscribing comes before the first Update(): a change that arrives between the two is then
    // handled, while in the opposite order it could be missed.
    _configChanged = Config::OnConfigChanged().Subscribe([routes = _routes] { routes->Update(); });
    _appenderReplaced = Config::OnAppenderReplaced().Subscribe([routes = _routes] { routes->Update(); });
    _routes->Update();
}

const std::string& Logger::Name() const {
    return _routes->name;
}

bool Logger::IsEnabled(LogLevel level) const {
    return _routes->MaskOf(level) != 0;
}

void Logger::Log(LogLevel level, std::exception_ptr exception, std::string_view message,
                 std::span<const LogArgument> arguments) const {
    const AppenderMask mask = _routes->MaskOf(level);
    if (ReentrancyGuard::IsLogging() || mask == 0 || message.empty()) return;
    const ReentrancyGuard guard;

    LogMessage line{.level = level, .name = Name(), .exception = std::move(exception)};
    line.message = FormatLine(message, arguments, line.exception);
    // The limit covers the filled template together with its notes; the exception is a separate
    // field and is not counted.
    base::CutText(line.message, kMaxLogLineLength);
    line.timeOccurred = base::Clock::Current().UtcNow();

    if (_routes->UsesStackTrace(level)) line.logStackTraceString = base::CaptureStackTrace();
    // A plain IAppender is given the line without it.
    LogMessage plainLine = line.logStackTraceString ? line : LogMessage();
    plainLine.logStackTraceString.reset();

    for (const auto& appender : AppendersIn(mask)) {
        // The try block is inside the loop, so an appender that throws does not keep the line from
        // those after it.
        try {
            const bool isPlain = line.logStackTraceString && !dynamic_cast<const AppenderBase*>(appender.get());
            appender->WriteMessage(isPlain ? plainLine : line);
        } catch (...) {  // There is nowhere left to report it.
        }
    }
}

void Logger::ProcessLoggedMessages() {
    // An appender that does not derive from AppenderBase is passed over by the cast.
    for (const auto& appender : Config::CompileAppenders())
        if (auto* buffering = dynamic_cast<AppenderBase*>(appender.get())) buffering->ProcessLoggedMessages();
}

}  // namespace Qorva
