// Between the kit's own routines and the engine's: an adapter that lets a custom routine wait on the engine's waits,
// by running each as an engine routine on the hidden object "Engine Coroutine Runner", and a way for the engine to
// drive a custom routine. Main thread only; the scheduler's dispatcher is to be the main thread's.
#pragma once

#include "base/types/SharedObject.h"
#include "kit/coroutines/Coroutines.h"
#include "platform/engine/scene/Component.h"

namespace Qorva {

/// The component on the runner object, which runs the engine routines of the adapter.
class YieldRunner final : public engine::Component {
public:
    /// Waits on `wait` (a frame for nothing), then calls `callback` and ends.
    static base::Routine RunYieldInstruction(base::Wait wait, Action callback);

    /// Destroys the runner's object at the engine's next opportunity, not at once.
    void Kill();
    /// Destroys it now.
    void SafeKill();
};

/// A wait of the engine, as a custom routine sees it.
class YieldInstructionWrapper final : public ICoroutineWait, public base::SharedObject<YieldInstructionWrapper> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.CustomCoroutines.Engine.YieldInstructionWrapper";

    /// Starts the engine routine on the runner at once; its first step runs inside this call.
    static std::shared_ptr<YieldInstructionWrapper> Start(base::Wait wait, YieldRunner& runner);

    /// Raised for the engine routine of any wrapper as it starts and as it ends.
    static const base::Event<const engine::RoutineHandle&>& CoroutineStarted();
    static const base::Event<const engine::RoutineHandle&>& CoroutineEnded();

    bool IsDone() const override { return _done; }
    /// Stops the engine routine. The wait is then not done, and the callback never runs.
    void Cancel() override;
    /// Keeps one callback, the last given, and calls it on the main thread; the dispatcher is not used.
    void NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase> dispatcher) override;
    /// Cancels the engine routine and ends the wait now, with the callback.
    void FinishNow();

private:
    explicit YieldInstructionWrapper(YieldRunner& runner) : _runner(&runner) {}

    void Complete();

    engine::Handle<YieldRunner> _runner;
    engine::RoutineHandle _engineCoroutine;
    Action _callback;
    bool _done = false;
};

/// Converts nothing and the engine's waits; declines everything else.
class EngineCoroutineAdapter final : public ICoroutineAdapter, public Disposable {
public:
    std::shared_ptr<ICoroutineWait> Convert(const CoroutineYield& value) override;

private:
    /// Kills the runner, if there is one.
    void OnDispose() override;
    YieldRunner& Runner();

    engine::Handle<YieldRunner> _yieldRunner;
};

namespace EngineCoroutines {

std::shared_ptr<ICoroutineAdapter> CreateAdapter();

/// An engine routine that begins the custom routine, unless it has begun, and ends in the first frame in which it
/// finds the routine stopped. It also ends when the scheduler refuses the routine.
base::Routine ToEngine(std::shared_ptr<Coroutines> coroutines, std::shared_ptr<CustomCoroutine> coroutine);
base::Routine ToEngine(std::shared_ptr<Coroutines> coroutines, CoroutineEnumerator enumerator);

}  // namespace EngineCoroutines
}  // namespace Qorva
