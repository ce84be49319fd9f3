// LogCallbackForwarder: copies the engine's console lines into a kit logger, so that its rules and appenders see them.
#pragma once

#include <memory>

#include "kit/logger/LoggerBase.h"
#include "platform/engine/Console.h"

namespace Qorva {

class LogCallbackForwarder {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.EngineUtil.LogCallbackForwarder";

    /// With `preventRecursion`, the lines that the kit's logger wrote to the console itself are ignored.
    explicit LogCallbackForwarder(std::string_view loggerName = kTypeName, bool preventRecursion = true);
    LogCallbackForwarder(std::shared_ptr<LoggerBase> logger, bool preventRecursion);

    /// For its owner to subscribe to engine::Console::MessageReceived().
    void Handler(const engine::LogMessage& message) const;
    void Dispose() { _logger->Dispose(); }

private:
    const std::shared_ptr<LoggerBase> _logger;
    const bool _preventRecursion;
};

}  // namespace Qorva
