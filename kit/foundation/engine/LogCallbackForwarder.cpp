#include "kit/foundation/engine/LogCallbackForwarder.h"

#include "kit/logger/LoggerFactory.h"

namespace Qorva {
namespace {

bool ComesFromKitLogger(std::string_view origin) {
    constexpr std::string_view kMarkers[] = {"ConsoleAppender", "QLogger", "LogCallbackForwarder"};
    return std::ranges::any_of(kMarkers, [origin](std::string_view marker) { return base::Contains(origin, marker); });
}

std::optional<LogLevel> LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log: return LogLevel::Info;
        case engine::LogType::Warning: return LogLevel::Warn;
        case engine::LogType::Error:
        case engine::LogType::Assert:
        case engine::LogType::Exception: return LogLevel::Error;
    }
    return std::nullopt;
}

}  // namespace

LogCallbackForwarder::LogCallbackForwarder(std::string_view loggerName, bool preventRecursion)
    : LogCallbackForwarder(LoggerFactory::Instance()->ForName(loggerName), preventRecursion) {}

LogCallbackForwarder::LogCallbackForwarder(std::shared_ptr<LoggerBase> logger, bool preventRecursion)
    : _logger(std::move(logger)), _preventRecursion(preventRecursion) {}

void LogCallbackForwarder::Handler(const engine::LogMessage& message) const {
    if (_preventRecursion && ComesFromKitLogger(message.origin)) return;
    if (const auto level = LevelOf(message.type)) _logger->Write(*level, "{0}\n{1}", message.text, message.origin);
}

}  // namespace Qorva
