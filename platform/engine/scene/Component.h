// Component: a piece of behaviour or appearance on a scene object.
#pragma once

#include <vector>

#include "base/events/Subscription.h"
#include "base/tasks/Routine.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;

/// Made by GameObject::AddComponent(). The constructor only takes its arguments: it has no object yet. An exception
/// from a callback is logged, and the frame goes on.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable() and OnDisable().
    bool IsActiveAndEnabled() const { return _live; }

    /// The first step runs inside this call, after `beforeFirstStep` has been given the routine's handle. The routine
    /// stops when the component is destroyed or its object is deactivated, but not when the component is merely
    /// disabled. On an inactive object this logs an error instead.
    RoutineHandle StartRoutine(base::Routine routine,
                               const std::function<void(const RoutineHandle&)>& beforeFirstStep = {});
    void StopAllRoutines();

    /// `co_await Await(task)` resumes on the main thread, and never once this component has been destroyed.
    template <typename T>
    base::Task<T> Await(const base::Task<T>& task) {
        return MainThread::After(task, [self = Handle(this)] { return static_cast<bool>(self); });
    }

    /// Holds the subscription until this component is destroyed, so that its handler may capture `this`.
    void Keep(base::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

protected:
    Component() = default;

    /// Once, when the object is first active, also if the component is disabled. By then the template or scene that
    /// made it has been built to the end.
    virtual void Awake() {}
    /// After the Awake() of all the components that become active together.
    virtual void OnEnable() {}
    /// Once, before the first Update() or LateUpdate().
    virtual void Start() {}
    /// Every frame, in the order in which the components were enabled.
    virtual void Update() {}
    virtual void LateUpdate() {}
    /// When the app is paused or resumed; not at launch. Only active objects hear of it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    /// Only after an Awake(). Handles to everything that is destroyed together are still good.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    std::vector<base::Subscription> _subscriptions;
    std::size_t _liveIndex = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _waking = false;  // Awake, while the others of its batch may not be.
    bool _live = false;
    bool _started = false;
    bool _dying = false;
};

}  // namespace engine
