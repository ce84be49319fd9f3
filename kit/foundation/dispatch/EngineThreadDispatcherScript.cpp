#include "kit/foundation/dispatch/EngineThreadDispatcherScript.h"

#include "kit/foundation/dispatch/EngineThreadDispatcher.h"
#include "kit/foundation/dispatch/RunAction.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {

class EngineThreadDispatcherScript::Driver final : public engine::Component {
public:
    explicit Driver(std::shared_ptr<EngineThreadDispatcherScript> script) : _script(std::move(script)) {}

private:
    void Update() override { _script->RunFrame(); }
    void OnDestroy() override { _script->MarkDestroyed(); }

    const std::shared_ptr<EngineThreadDispatcherScript> _script;
};

std::shared_ptr<EngineThreadDispatcherScript> EngineThreadDispatcherScript::Create() {
    const std::shared_ptr<EngineThreadDispatcherScript> script(new EngineThreadDispatcherScript());
    engine::MainThread::Invoke([script] { script->CreateSceneObject(); });
    return script;
}

void EngineThreadDispatcherScript::Invoke(Action action) {
    if (engine::MainThread::IsCurrent()) return RunAction<EngineThreadDispatcher>(action);
    const std::lock_guard lock(_mutex);
    if (!_destroyed) _queue.push_back(std::move(action));
}

engine::RoutineHandle EngineThreadDispatcherScript::StartRoutine(base::Routine routine) {
    CreateSceneObject();
    return _destroyed ? engine::RoutineHandle() : _driver->StartRoutine(std::move(routine));
}

void EngineThreadDispatcherScript::MarkDestroyed() {
    std::unique_lock lock(_mutex);
    _destroyed = true;
    const auto dropped = std::exchange(_queue, {});
    lock.unlock();
}

void EngineThreadDispatcherScript::Destroy() {
    MarkDestroyed();
    if (engine::MainThread::IsCurrent() && _driver) engine::DestroyImmediate(_driver->GetGameObject());
}

void EngineThreadDispatcherScript::CreateSceneObject() {
    if (_driver || _destroyed) return;
    auto& object = engine::GameObject::Create("Engine Thread Dispatcher");
    object.KeepAcrossLoads();
    _driver = object.AddComponent<Driver>(shared_from_this());
}

void EngineThreadDispatcherScript::RunFrame() {
    std::unique_lock lock(_mutex);
    const auto actions = std::exchange(_queue, {});
    lock.unlock();

    for (const Action& action : actions)
        if (!_destroyed) RunAction<EngineThreadDispatcher>(action);
    if (!_destroyed) _heartBeat->Pump();
    if (_destroyed) Destroy();
}

void ScriptRoutine::Restart(base::Routine routine) {
    if (_script->IsDestroyed()) return;
    _script->Invoke([script = _script.get(), running = _running, request = ++_running->latestRequest,
                     next = std::make_shared<base::Routine>(std::move(routine))] {
        if (request != running->latestRequest) return;
        running->handle.Stop();
        running->handle = script->StartRoutine(std::move(*next));
    });
}

}  // namespace Qorva
