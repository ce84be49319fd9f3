// ImmediateThreadDispatcher: runs every action at once, on the thread that asks.
#pragma once

#include "kit/foundation/dispatch/RunAction.h"
#include "kit/foundation/dispatch/TimedDispatcher.h"

namespace Qorva {

class ImmediateThreadDispatcher final : public TimedDispatcher {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.ImmediateThreadDispatcher";

    static std::shared_ptr<ImmediateThreadDispatcher> Create(DispatcherFactories factories = {}) {
        return std::shared_ptr<ImmediateThreadDispatcher>(new ImmediateThreadDispatcher(std::move(factories)));
    }

    void Invoke(Action action) override {
        if (CheckNotDisposed()) RunAction<ImmediateThreadDispatcher>(action);
    }

private:
    explicit ImmediateThreadDispatcher(DispatcherFactories factories) : TimedDispatcher(std::move(factories)) {}

    /// The timer runs the action itself, on the timer's own thread: a pool thread for the clock's timers, the thread
    /// that drives it for one driven by hand.
    Action OnOwnThread(Action action) override { return action; }
};

}  // namespace Qorva
