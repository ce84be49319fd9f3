// Raising an event so that one failing handler does not keep it from the others.
#pragma once

#include "base/events/Event.h"
#include "kit/logger/Log.h"

namespace Qorva::EventsUtil {

/// A handler's exception is logged through `log`, with the handler's name.
template <typename... Args>
void SafeInvoke(const base::Event<Args...>& event, const LoggerBase& log, std::type_identity_t<Args>... arguments) {
    const auto logFailure = [&log](const std::exception_ptr& error, const std::type_info& handler) {
        log.Error(error, "Encountered exception in event handler: {0}.", base::QualifiedNameOf(handler));
    };
    event.RaiseGuarded(logFailure, arguments...);
}

}  // namespace Qorva::EventsUtil
