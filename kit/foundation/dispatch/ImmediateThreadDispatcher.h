// ImmediateThreadDispatcher: runs every action at once, on the thread that asks.
#pragma once

#include "kit/foundation/dispatch/RunAction.h"
#include "kit/foundation/dispatch/TimedDispatcher.h"

namespace Qorva {

class ImmediateThreadDispatcher final : public TimedDispatcher {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.ImmediateThreadDispatcher";

    explicit ImmediateThreadDispatcher(DispatcherFactories factories = {}) : TimedDispatcher(std::move(factories)) {}

    void Invoke(Action action) override {
        if (CheckNotDisposed()) RunAction<ImmediateThreadDispatcher>(action);
    }

private:
    Action OnOwnThread(Action action) override { return action; }
};

}  // namespace Qorva
