#include "kit/tasks/TaskUtil.h"

#include <deque>
#include <map>

#include "base/process/Global.h"
#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/dispatch/ImmediateThreadDispatcher.h"
#include "kit/foundation/util/Guarded.h"
#include "kit/foundation/util/ReflectionHelper.h"

namespace Qorva::TaskUtil {
namespace {

using Dispatcher = std::shared_ptr<ThreadDispatcherBase>;
using Start = std::function<base::Task<>()>;
using Waiting = std::deque<Start>;

struct State {
    Guarded<Dispatcher> cachedThreadDispatcher;

    std::mutex exclusiveMutex;  // Guards the map and every queue, also those that Cleanup() has dropped.
    std::map<std::string, std::shared_ptr<Waiting>> exclusiveTasks;
};

Dispatcher ChooseDispatcher(Dispatcher given) {
    auto& cache = base::Global<State>().cachedThreadDispatcher;
    if (!given) {
        if (Dispatcher cached = cache.Get()) return cached;
        given = ReflectionHelper::TryResolve<ThreadDispatcherBase>(EngineThreadDispatcher::kTypeName);
        if (!given) given = ImmediateThreadDispatcher::Create();
        // Another thread may have got there first; only the cache keeps a default dispatcher alive.
        return cache.With([&](Dispatcher& cached) { return cached = cached ? cached : given; });
    }
    const Dispatcher replaced = cache.With(
        [&](Dispatcher& cached) { return !cached || cached->IsDisposed() ? std::exchange(cached, given) : nullptr; });
    return given;
}

/// Empty when the queue has run dry, which frees its id.
Start TakeNext(const std::string& id, const std::shared_ptr<Waiting>& queue) {
    auto& state = base::Global<State>();
    const std::lock_guard lock(state.exclusiveMutex);
    if (queue->empty()) {
        const auto entry = state.exclusiveTasks.find(id);
        if (entry != state.exclusiveTasks.end() && entry->second == queue) state.exclusiveTasks.erase(entry);
        return nullptr;
    }
    Start next = std::move(queue->front());
    queue->pop_front();
    return next;
}

void Pump(const std::string& id, const std::shared_ptr<Waiting>& queue) {
    while (const Start start = TakeNext(id, queue)) {
        const base::Task<> running = start();
        if (!running.IsDone()) return running.OnDone([id, queue](const base::Task<>&) { Pump(id, queue); });
    }
}

}  // namespace

base::Task<> Delay(base::TimeSpan delay, const base::CancellationToken& token, Dispatcher threadDispatcher) {
    // Held until the delay ends, also when the caller keeps no reference and Cleanup() drops the default.
    const Dispatcher dispatcher = ChooseDispatcher(threadDispatcher);
    const base::TaskCompletionSource<> delivered;
    base::Delay(delay, token).OnDone([dispatcher, delivered](const base::Task<>& ended) {
        const auto deliver = [delivered, ended] { QTaskExtensions::MarshalResults(delivered, ended); };
        dispatcher->IsDisposed() ? deliver() : dispatcher->Invoke(deliver);
    });
    return delivered.GetTask();
}

base::Task<> Delay(base::TimeSpan delay, Dispatcher threadDispatcher) {
    return Delay(delay, base::CancellationToken(), std::move(threadDispatcher));
}

std::exception_ptr detail::EnqueueExclusive(const std::string& id, Start start) {
    auto& state = base::Global<State>();
    std::unique_lock lock(state.exclusiveMutex);
    if (const auto busy = state.exclusiveTasks.find(id); busy != state.exclusiveTasks.end()) {
        busy->second->push_back(std::move(start));
        return nullptr;
    }
    if (const std::size_t count = state.exclusiveTasks.size(); count >= kMaxExclusiveTasks) {
        lock.unlock();
        const std::string message = base::Format("Too many exclusive tasks are created {0}", count);
        Preconditions::False(true, message);
        return base::MakeError(message);
    }

    const auto queue = std::make_shared<Waiting>(1, std::move(start));
    state.exclusiveTasks.emplace(id, queue);
    lock.unlock();
    Pump(id, queue);
    return nullptr;
}

void Cleanup() {
    EngineTaskUtil::Cleanup();
    auto& state = base::Global<State>();
    state.cachedThreadDispatcher.Set(nullptr);

    std::unique_lock lock(state.exclusiveMutex);
    const auto forgotten = std::exchange(state.exclusiveTasks, {});
    lock.unlock();
}

}  // namespace Qorva::TaskUtil
