// ManualThreadDispatcher: keeps actions until its owner asks for them to be run.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "kit/foundation/dispatch/TimedDispatcher.h"

namespace Qorva {

class ManualThreadDispatcher final : public TimedDispatcher {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.ManualThreadDispatcher";

    /// With `invokeOnThisThread`, what the creating thread posts runs at once. Without, everything waits.
    static std::shared_ptr<ManualThreadDispatcher> Create(bool invokeOnThisThread, DispatcherFactories factories = {});

    void Invoke(Action action) override;
    bool HasQueuedActions() const;
    /// Runs actions on the calling thread until none is left, those posted meanwhile included.
    void ProcessQueue();

private:
    ManualThreadDispatcher(bool invokeOnThisThread, DispatcherFactories factories);

    std::optional<Action> TakeNext();

    const std::thread::id _ownerThread;
    mutable std::mutex _mutex;
    std::deque<Action> _queuedActions;
};

}  // namespace Qorva
