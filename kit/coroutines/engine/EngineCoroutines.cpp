/*
 * Lets custom routines wait on engine waits, and the engine wait for custom routines. Convert()
 * turns a yielded wait into a wrapper, whose engine routine runs on a shared runner object and
 * calls Complete() at its end; that marks the wrapper done and calls back the waiting routine. In
 * the other direction, ToEngine() begins a custom routine and checks it once a frame until it has
 * stopped.
 */
#include "kit/coroutines/engine/EngineCoroutines.h"

#include "base/process/Global.h"
#include "kit/logger/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {
namespace {

struct WrapperEvents {
    base::Event<const engine::RoutineHandle&> started;
    base::Event<const engine::RoutineHandle&> ended;
};

/// Nothing stands for a frame.
base::Wait ToEngineWait(const CoroutineYield& value) {
    if (const auto* wait = std::get_if<base::Wait>(&value)) {
        if (const auto* custom = std::get_if<std::shared_ptr<base::CustomWait>>(wait)) return *custom;
        if (const auto* seconds = std::get_if<base::WaitForSeconds>(wait)) return *seconds;
        if (std::holds_alternative<base::WaitForEndOfFrame>(*wait)) return base::WaitForEndOfFrame();
    }
    // Reached by a yielded null as well as by a wait that is none of the kinds above.
    return base::NextFrame();
}

/// Engine routines are not copied: they are the engine's own nested routines, not waits to be wrapped.
bool IsEngineWait(const CoroutineYield& value) {
    const auto* wait = std::get_if<base::Wait>(&value);
    return std::holds_alternative<std::nullptr_t>(value) || (wait && !std::holds_alternative<base::Routine>(*wait));
}

}  // namespace

base::Routine YieldRunner::RunYieldInstruction(base::Wait wait, Action callback) {
    // Logged before the wait is moved into the yield.
    Log<YieldInstructionWrapper>::Trace("Waiting for Engine instruction: {0}", TextOf(wait));
    co_yield std::move(wait);
    callback();
}

void YieldRunner::Kill() {
    engine::Destroy(engine::Handle<engine::GameObject>(GetGameObject()));
}

void YieldRunner::SafeKill() {
    engine::DestroyImmediate(engine::Handle<engine::GameObject>(GetGameObject()));
}

std::shared_ptr<YieldInstructionWrapper> YieldInstructionWrapper::Start(base::Wait wait, YieldRunner& runner) {
    const auto wrapper = std::shared_ptr<YieldInstructionWrapper>(new YieldInstructionWrapper(runner));
    // Held weakly, so a wrapper that nobody waits on any more can go while its engine routine is
    // still running; its end is then ignored.
    const auto complete = [weak = std::weak_ptr(wrapper)] {
        if (const auto self = weak.lock()) self->Complete();
    };
    runner.StartRoutine(YieldRunner::RunYieldInstruction(std::move(wait), complete),
                        [&wrapper](const engine::RoutineHandle& started) {
                            // The wrapper is captured by reference, so this has to run before
                            // StartRoutine() returns. The handle is stored first, and only then do
                            // listeners hear of it.
                            wrapper->_engineCoroutine = started;
                            base::Global<WrapperEvents>().started.Raise(started);
                        });
    return wrapper;
}

const base::Event<const engine::RoutineHandle&>& YieldInstructionWrapper::CoroutineStarted() {
    return base::Global<WrapperEvents>().started;
}

const base::Event<const engine::RoutineHandle&>& YieldInstructionWrapper::CoroutineEnded() {
    return base::Global<WrapperEvents>().ended;
}

void YieldInstructionWrapper::Complete() {
    // Set before the callback, which may resume the waiting routine at once.
    _done = true;
    base::Global<WrapperEvents>().ended.Raise(_engineCoroutine);
    if (_callback) _callback();
}

void YieldInstructionWrapper::Cancel() {
    if (_runner) _engineCoroutine.Stop();
}

void YieldInstructionWrapper::NotifyWhenDone(Action callback, std::shared_ptr<ThreadDispatcherBase>) {
    // A wait that is already done does not call back from here, so the caller must ask IsDone()
    // first, as CustomCoroutine::Await() does.
    _callback = std::move(callback);
}

void YieldInstructionWrapper::FinishNow() {
    Cancel();
    _done = true;
    // To the waiting routine this looks like a normal end, so it takes its next step.
    if (_callback) _callback();
}

std::shared_ptr<ICoroutineWait> EngineCoroutineAdapter::Convert(const CoroutineYield& value) {
    // After disposal the value stays unconverted; unless another adapter takes it, the routine
    // that yielded it stops with an error.
    if (!CheckNotDisposed() || !IsEngineWait(value)) return nullptr;
    return YieldInstructionWrapper::Start(ToEngineWait(value), Runner());
}

YieldRunner& EngineCoroutineAdapter::Runner() {
    if (!_yieldRunner) {
        // Kept across loads; this engine has no editor to hide it from.
        auto& object = engine::GameObject::Create("Engine Coroutine Runner");
        object.KeepAcrossLoads();
        _yieldRunner = object.AddComponent<YieldRunner>();
    }
    return *_yieldRunner;
}

void EngineCoroutineAdapter::OnDispose() {
    if (_yieldRunner) _yieldRunner->Kill();
}

namespace EngineCoroutines {

std::shared_ptr<ICoroutineAdapter> CreateAdapter() {
    return std::make_shared<EngineCoroutineAdapter>();
}

base::Routine ToEngine(std::shared_ptr<Coroutines> coroutines, std::shared_ptr<CustomCoroutine> coroutine) {
    // A routine that is over by the time Begin() returns costs no frame, since the loop tests
    // before it yields.
    if (!coroutine->Started() && !coroutines->Begin(coroutine)) co_return;
    // The scheduler is needed only to begin; letting go keeps this engine routine from holding it
    // for as long as it polls.
    coroutines.reset();
    while (!coroutine->Executed()) co_yield base::NextFrame();
}

base::Routine ToEngine(std::shared_ptr<Coroutines> coroutines, CoroutineEnumerator enumerator) {
    return ToEngine(std::move(coroutines), CustomCoroutine::Wrap(std::move(enumerator)));
}

}  // namespace EngineCoroutines
}  // namespace Qorva
