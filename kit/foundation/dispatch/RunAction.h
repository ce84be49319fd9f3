// How every dispatcher runs an action: its exception is logged, and goes no further.
#pragma once

#include "kit/foundation/timing/ITimer.h"
#include "kit/logger/Log.h"

namespace Qorva {

template <typename TDispatcher>
void RunAction(const Action& action) {
    try {
        action();
    } catch (...) {
        Log<TDispatcher>::Error(std::current_exception(), "Exception thrown during execution");
    }
}

}  // namespace Qorva
