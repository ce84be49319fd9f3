#include "kit/foundation/dispatch/EngineThreadDispatcher.h"

#include "kit/foundation/timing/EngineTiming.h"

namespace Qorva {

EngineThreadDispatcher::EngineThreadDispatcher() : _script(EngineThreadDispatcherScript::Create()) {}

EngineThreadDispatcher::~EngineThreadDispatcher() {
    _script->MarkDestroyed();
}

void EngineThreadDispatcher::Invoke(Action action) {
    if (CheckNotDisposed()) _script->Invoke(std::move(action));
}

std::shared_ptr<ITimer> EngineThreadDispatcher::StartTimer(base::TimeSpan delay, Action action) {
    return CheckNotDisposed() ? std::make_shared<EngineTimer>(delay, std::move(action), _script) : nullptr;
}

std::shared_ptr<IHeartBeat> EngineThreadDispatcher::GenerateHeartBeat() {
    return CheckNotDisposed() ? _script->HeartBeat() : nullptr;
}

void EngineThreadDispatcher::OnDispose() {
    _script->Destroy();
}

}  // namespace Qorva
