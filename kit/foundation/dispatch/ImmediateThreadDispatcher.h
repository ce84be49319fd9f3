// ImmediateThreadDispatcher: runs every action at once, on the thread that asks.
#pragma once

#include "base/tasks/ThreadPool.h"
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

    /// A pool thread, since a long action on the clock's own thread would hold up every other timer.
    Action OnOwnThread(Action action) override {
        return [action = std::move(action)] {
            base::ThreadPool::Shared().Post([action] { RunAction<ImmediateThreadDispatcher>(action); });
        };
    }
};

}  // namespace Qorva
