#include "framework/utils/CoroutineHelper.h"

#include "framework/utils/GameObjectExtensions.h"

namespace VeskEngineCore {
namespace {

base::Routine ThenCall(base::Wait wait, Action callback) {
    co_yield std::move(wait);
    if (callback) callback();
}

base::Routine WaitFrames(int numFrames) {
    for (; numFrames > 0; --numFrames) co_yield base::NextFrame();
}

}  // namespace

CoroutineHelper& CoroutineHelper::Instance() {
    return FindSceneSingleton<CoroutineHelper>("Coroutine Helper instance");
}

engine::RoutineHandle CoroutineHelper::RunCoroutineWithCallback(base::Routine routine, Action callback) {
    return StartRoutine(ThenCall(std::move(routine), std::move(callback)));
}

engine::RoutineHandle CoroutineHelper::DoAfterDelay(float delaySeconds, Action callback) {
    return StartRoutine(ThenCall(base::WaitForSeconds(delaySeconds), std::move(callback)));
}

engine::RoutineHandle CoroutineHelper::DoAfterFrames(int numFrames, Action callback) {
    return RunCoroutineWithCallback(WaitFrames(numFrames), std::move(callback));
}

}  // namespace VeskEngineCore
