#include "kit/foundation/dispatch/ManualThreadDispatcher.h"

#include "kit/foundation/dispatch/RunAction.h"

namespace Qorva {

std::shared_ptr<ManualThreadDispatcher> ManualThreadDispatcher::Create(bool invokeOnThisThread,
                                                                       DispatcherFactories factories) {
    return std::shared_ptr<ManualThreadDispatcher>(
        new ManualThreadDispatcher(invokeOnThisThread, std::move(factories)));
}

ManualThreadDispatcher::ManualThreadDispatcher(bool invokeOnThisThread, DispatcherFactories factories)
    : TimedDispatcher(std::move(factories)),
      _ownerThread(invokeOnThisThread ? std::this_thread::get_id() : std::thread::id()) {}

void ManualThreadDispatcher::Invoke(Action action) {
    if (!CheckNotDisposed()) return;
    if (std::this_thread::get_id() == _ownerThread) return RunAction<ManualThreadDispatcher>(action);
    const std::lock_guard lock(_mutex);
    _queuedActions.push_back(std::move(action));
}

bool ManualThreadDispatcher::HasQueuedActions() const {
    const std::lock_guard lock(_mutex);
    return !_queuedActions.empty();
}

void ManualThreadDispatcher::ProcessQueue() {
    if (!CheckNotDisposed()) return;
    while (const auto action = TakeNext()) RunAction<ManualThreadDispatcher>(*action);
}

std::optional<Action> ManualThreadDispatcher::TakeNext() {
    const std::lock_guard lock(_mutex);
    if (_queuedActions.empty()) return std::nullopt;
    Action next = std::move(_queuedActions.front());
    _queuedActions.pop_front();
    return next;
}

}  // namespace Qorva
