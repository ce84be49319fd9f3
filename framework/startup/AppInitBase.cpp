/*
 * Runs the app's Initialize() inside a coroutine, so that even a direct throw only faults the
 * task.
 */
#include "framework/startup/AppInitBase.h"

#include "base/process/Global.h"

namespace VeskEngineCore {

base::Event<>& AppInitBase::OnAppInitComplete() {
    struct AppInitComplete : base::Event<> {};
    return base::Global<AppInitComplete>();
}

base::Task<> AppInitBase::InitializeAsync() {
    co_await Await(Initialize());
}

}  // namespace VeskEngineCore
