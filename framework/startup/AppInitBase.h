// AppInitBase: the last start-up step, which the app supplies.
#pragma once

#include "base/events/Event.h"
#include "framework/startup/IInitializable.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

class AppInitBase : public engine::Component, public IInitializable {
public:
    /// For the app's own use: the framework never raises it.
    static base::Event<>& OnAppInitComplete();

    /// Ends as Initialize() does. Its exception faults the task, and so does not stop the start-up.
    base::Task<> InitializeAsync() override;

protected:
    virtual base::Task<> Initialize() = 0;
};

}  // namespace VeskEngineCore
