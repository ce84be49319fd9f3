#include "kit/coroutines/Coroutines.h"

#include "kit/logger/Log.h"

namespace Qorva {

Coroutines::Coroutines(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                       std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters) {
    if (!Preconditions::NotNull(threadDispatcher, "threadDispatcher")) return;
    _threadDispatcher = std::move(threadDispatcher);
    _coroutineAdapters = std::move(coroutineAdapters);
}

bool Coroutines::CanBegin() const {
    return CheckNotDisposed() && Preconditions::NotNull(_threadDispatcher, "threadDispatcher");
}

std::shared_ptr<CustomCoroutine> Coroutines::Begin(CoroutineEnumerator enumerator) {
    if (!CanBegin() || !Preconditions::NotNull(enumerator, "coroutine")) return nullptr;
    return Begin(CustomCoroutine::Wrap(std::move(enumerator)));
}

std::shared_ptr<CustomCoroutine> Coroutines::Begin(std::shared_ptr<CustomCoroutine> coroutine) {
    if (!CanBegin() || !Preconditions::NotNull(coroutine, "coroutine")) return nullptr;
    if (coroutine->Started()) return coroutine;
    coroutine->Configure(MakeConfiguration());
    std::erase_if(_state->begun, [](const auto& begun) {
        const auto routine = begun.lock();
        return !routine || routine->Executed();
    });
    _state->begun.push_back(coroutine);
    coroutine->Start();
    return coroutine;
}

CoroutineConfiguration Coroutines::MakeConfiguration() const {
    const std::weak_ptr<State> state = _state;
    return {
        .threadDispatcher = _threadDispatcher,
        .coroutineAdapters = _coroutineAdapters,
        .unhandledException =
            [state](const CustomCoroutine& coroutine, const UnhandledCoroutineExceptionEventArgs& args) {
                const auto alive = state.lock();
                if (alive && alive->unhandledException.HasHandlers())
                    alive->unhandledException.Raise(coroutine, args);
                else
                    Log<Coroutines>::Error(args.exception, "Unhandled coroutine exception: {0}", args.stack.ToString());
            },
        .onRunStart =
            [state](const std::shared_ptr<CustomCoroutine>& running) {
                if (const auto alive = state.lock()) alive->runningCoroutine = running;
            },
        .onRunEnd =
            [state] {
                if (const auto alive = state.lock()) alive->runningCoroutine.reset();
            },
        // A child inherits this configuration from its parent.
        .childStarted = nullptr,
    };
}

CoroutineEnumerator Coroutines::Exclusive() {
    return EnterSection(_state, _state->runningCoroutine);
}

CoroutineEnumerator Coroutines::EnterSection(std::weak_ptr<State> state, std::weak_ptr<CustomCoroutine> routine,
                                             CoroutineName) {
    // Holds nothing strongly while it waits, since the routine holds this section as its child.
    while (auto released = TryEnter(state, routine)) co_yield std::move(released);
}

std::shared_ptr<ICoroutineWait> Coroutines::TryEnter(const std::weak_ptr<State>& state,
                                                     const std::weak_ptr<CustomCoroutine>& routine) {
    const auto scheduler = state.lock();
    if (!scheduler || !Preconditions::False(scheduler->disposed, "disposed")) return nullptr;
    const auto entering = routine.lock();
    if (!Preconditions::NotNull(entering, "coroutine")) return nullptr;

    Section& section = scheduler->exclusiveCoroutines[entering->ToString()];
    if (const auto holder = section.holder.lock(); holder && !holder->Executed()) {
        // A routine that holds the section and yields Exclusive() again would otherwise wait for its own end.
        return holder == entering ? nullptr : section.released;
    }
    // Taken afresh: whoever was woken together with this routine tests again, and then waits for this one. A woken
    // waiter that went on without taking the section would let a third routine that arrives meanwhile enter beside
    // it, and the section would no longer be exclusive.
    section = {entering, std::make_shared<WaitForNotify>()};
    entering->Finally([state, key = entering->ToString(), released = section.released] {
        if (const auto alive = state.lock()) {
            const auto held = alive->exclusiveCoroutines.find(key);
            if (held != alive->exclusiveCoroutines.end() && held->second.released == released)
                alive->exclusiveCoroutines.erase(held);
        }
        released->Notify();
    });
    return nullptr;
}

void Coroutines::OnDispose() {
    if (!_threadDispatcher) return;
    Log<Coroutines>::Trace("Coroutines.Dispose called.");
    _state->disposed = true;
    // Disposing only the adapters and the dispatcher would leave a routine waiting on an adapter's wait or on a timer
    // for good, kept alive and never finished, so that its finish handlers never ran. The last begun stops first, so
    // that none goes on because one that it waited for has stopped.
    const auto begun = std::exchange(_state->begun, {});
    for (auto routine = begun.rbegin(); routine != begun.rend(); ++routine)
        if (const auto running = routine->lock()) running->Stop();
    for (const auto& adapter : _coroutineAdapters) adapter->Dispose();
    _threadDispatcher->Dispose();
}

}  // namespace Qorva
