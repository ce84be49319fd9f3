// SingleThreadDispatcher: runs actions in the background, one after another, on threads of the shared pool.
#pragma once

#include "kit/foundation/dispatch/TimedDispatcher.h"

namespace Qorva {

/// An action that one of its own actions posts runs at once. Dispose() first waits for the actions accepted so far, and
/// then refuses every further one, also one that an action still queued posts; destruction lets them run without
/// waiting.
class SingleThreadDispatcher final : public TimedDispatcher {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.SingleThreadDispatcher";
    static constexpr int kDefaultMaxQueueSize = 1000;

    static std::shared_ptr<SingleThreadDispatcher> Create(int maxQueueSize = kDefaultMaxQueueSize,
                                                          DispatcherFactories factories = {});

    /// Drops the action, silently, while `maxQueueSize` are pending.
    void Invoke(Action action) override;
    /// For an action that must not be lost: it is accepted however many are pending.
    void InvokeBeyondLimit(Action action);
    /// 1 while any action is pending, else 0.
    int Count() const;
    /// Whether Invoke() would take an action now.
    bool HasRoom() const;
    /// Blocks until every action accepted so far has run. Inside one of them it returns at once.
    void WaitToFinish();

private:
    class Queue;

    SingleThreadDispatcher(int maxQueueSize, DispatcherFactories factories);

    void Post(Action action, std::int64_t limit);
    void BeforeDisposed() override;

    const int _maxQueueSize;
    const std::shared_ptr<Queue> _queue;
};

}  // namespace Qorva
