// Logger: formats a line and hands it to the appenders that the configuration routes it to.
#pragma once

#include <memory>
#include <string>

#include "base/events/Subscription.h"
#include "kit/logger/LoggerBase.h"

namespace Qorva {

/// The routes are worked out when the configuration changes, never for a line. A malformed template is written as it
/// stands, an appender's failure is ignored, and a line that is logged while its thread is logging is dropped.
class Logger final : public LoggerBase {
public:
    explicit Logger(std::string name);

    const std::string& Name() const;

    bool IsEnabled(LogLevel level) const override;
    using LoggerBase::Log;
    void Log(LogLevel level, std::exception_ptr exception, std::string_view message,
             std::span<const LogArgument> arguments) const override;
    /// Keeps the present routes for good.
    void Dispose() override {
        _configChanged.Reset();
        _appenderReplaced.Reset();
    }

    /// Lets every appender write what it has buffered.
    static void ProcessLoggedMessages();

private:
    struct Routes;

    std::shared_ptr<Routes> _routes;
    base::Subscription _configChanged;
    base::Subscription _appenderReplaced;
};

}  // namespace Qorva
