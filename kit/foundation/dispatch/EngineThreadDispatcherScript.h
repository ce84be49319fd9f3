// The side of the main-thread dispatcher that faces the engine: a queue, and the scene object that empties it.
#pragma once

#include <mutex>
#include <vector>

#include "base/types/SharedObject.h"
#include "kit/foundation/timing/HeartBeats.h"
#include "kit/foundation/timing/ITimer.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/RoutineScheduler.h"

namespace Qorva {

/// Shared between threads, and therefore not itself a component: it is driven by one, which holds it. So it is made
/// only by Create(), which gives it to a shared_ptr.
class EngineThreadDispatcherScript : public base::SharedObject<EngineThreadDispatcherScript> {
public:
    /// Off the main thread, the scene object comes with the next frame.
    static std::shared_ptr<EngineThreadDispatcherScript> Create();

    const std::shared_ptr<ManualHeartBeat>& HeartBeat() const { return _heartBeat; }
    void Invoke(Action action);
    /// Main thread only. Starts nothing once the script is destroyed.
    engine::RoutineHandle StartRoutine(base::Routine routine);

    bool IsDestroyed() const { return _destroyed; }
    /// Drops the waiting actions. The scene object and its routines go in the next frame.
    void MarkDestroyed();
    /// The same, but on the main thread they go at once.
    void Destroy();

private:
    class Driver;

    EngineThreadDispatcherScript() = default;

    void CreateSceneObject();
    void RunFrame();

    const std::shared_ptr<ManualHeartBeat> _heartBeat = std::make_shared<ManualHeartBeat>();
    std::mutex _mutex;
    std::vector<Action> _queue;
    std::atomic<bool> _destroyed = false;
    engine::Handle<engine::Component> _driver;  // Main thread only.
};

/// The place of one routine on a script, which any thread may fill or empty. Destroying it leaves the routine running.
class ScriptRoutine {
public:
    explicit ScriptRoutine(std::shared_ptr<EngineThreadDispatcherScript> script) : _script(std::move(script)) {}

    const std::shared_ptr<EngineThreadDispatcherScript>& Script() const { return _script; }
    void Restart(base::Routine routine);
    void Stop() { Restart({}); }

private:
    struct Running {
        /// Counts the requests, so that one that waited for a frame does not undo a later one.
        std::atomic<unsigned> latestRequest = 0;
        engine::RoutineHandle handle;  // Main thread only.
    };

    const std::shared_ptr<EngineThreadDispatcherScript> _script;
    const std::shared_ptr<Running> _running = std::make_shared<Running>();
};

}  // namespace Qorva
