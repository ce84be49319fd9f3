// Coroutines: the front of the kit's own routine scheduler. It begins routines on one dispatcher with one set of
// adapters, reports the errors that nobody handled, and keeps the exclusive sections.
//
//     CoroutineEnumerator Save(std::shared_ptr<Coroutines> coroutines, CoroutineName = "Game.Save") {
//         co_yield coroutines->Exclusive();   // One Save at a time: a second waits here until the first has ended.
//         ...
//     }
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "kit/coroutines/CustomCoroutine.h"

namespace Qorva {

/// Used on the dispatcher's thread. The routines it began hold nothing of it; those still running when it is disposed
/// are stopped then, without an error, since nothing would step them any more.
class Coroutines final : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.CustomCoroutines.Coroutines";

    using UnhandledExceptionEvent = base::Event<const CustomCoroutine&, const UnhandledCoroutineExceptionEventArgs&>;

    /// Without a dispatcher this fails a precondition, and the scheduler refuses every routine.
    Coroutines(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
               std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters);

    /// Configures and starts the routine; its first step runs inside this call. Null, after a failed precondition,
    /// when the scheduler is disposed, has no dispatcher or is given no enumerator.
    std::shared_ptr<CustomCoroutine> Begin(CoroutineEnumerator enumerator);
    /// A routine that has started already is returned as it is.
    std::shared_ptr<CustomCoroutine> Begin(std::shared_ptr<CustomCoroutine> coroutine);

    /// For the running routine to yield: it goes on once no other routine of its name holds the section, and then holds
    /// it until it stops. Waiters take the section one at a time. The holder passes its own Exclusive() again at once.
    /// Ends at once when the scheduler is disposed.
    CoroutineEnumerator Exclusive();

    /// Without a handler, an error that reaches the top of a chain unhandled is logged with its stack.
    const UnhandledExceptionEvent& UnhandledException() const { return _state->unhandledException; }

private:
    struct Section {
        std::weak_ptr<CustomCoroutine> holder;
        std::shared_ptr<WaitForNotify> released;
    };
    /// What the routines reach, weakly.
    struct State {
        bool disposed = false;
        std::weak_ptr<CustomCoroutine> runningCoroutine;
        std::map<std::string, Section> exclusiveCoroutines;
        /// Those begun here, until they stop.
        std::vector<std::weak_ptr<CustomCoroutine>> begun;
        UnhandledExceptionEvent unhandledException;
    };

    /// Stops the routines still running, then disposes every adapter and the dispatcher; nothing without a dispatcher.
    void OnDispose() override;
    bool CanBegin() const;
    CoroutineConfiguration MakeConfiguration() const;
    static CoroutineEnumerator EnterSection(std::weak_ptr<State> state, std::weak_ptr<CustomCoroutine> routine,
                                            CoroutineName = "Qorva.Core.CustomCoroutines.Coroutines.Exclusive");
    /// Null once the routine holds the section, else what to wait for before testing again.
    static std::shared_ptr<ICoroutineWait> TryEnter(const std::weak_ptr<State>& state,
                                                    const std::weak_ptr<CustomCoroutine>& routine);

    std::shared_ptr<ThreadDispatcherBase> _threadDispatcher;
    std::vector<std::shared_ptr<ICoroutineAdapter>> _coroutineAdapters;
    const std::shared_ptr<State> _state = std::make_shared<State>();
};

class ICoroutinesPackage : public virtual IDisposable {
public:
    virtual const std::shared_ptr<Coroutines>& GetCoroutines() const = 0;
};

/// Owns one scheduler, which its disposal disposes.
class CoroutinesPackage final : public ICoroutinesPackage, public Disposable {
public:
    CoroutinesPackage(std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                      std::vector<std::shared_ptr<ICoroutineAdapter>> coroutineAdapters)
        : _coroutines(std::make_shared<Coroutines>(std::move(threadDispatcher), std::move(coroutineAdapters))) {}

    const std::shared_ptr<Coroutines>& GetCoroutines() const override { return _coroutines; }

private:
    void OnDispose() override { _coroutines->Dispose(); }

    const std::shared_ptr<Coroutines> _coroutines;
};

}  // namespace Qorva
