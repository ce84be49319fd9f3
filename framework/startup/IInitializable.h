// IInitializable: one step of the app's start-up.
#pragma once

#include <string>

#include "base/tasks/Task.h"

namespace VeskEngineCore {

class IInitializable {
public:
    virtual ~IInitializable() = default;

    /// The task ends on the main thread. How a step fails matters: an exception from this call stops the start-up,
    /// whereas a faulted task is logged and the next step runs. A coroutine can only do the latter.
    virtual base::Task<> InitializeAsync() = 0;

    /// For the log.
    virtual std::string GetName() const = 0;
};

}  // namespace VeskEngineCore
