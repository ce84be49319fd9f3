/*
 * Builds the shared UI objects and publishes the current root. A root registers itself when it
 * wakes, so Instance tests false until one has.
 */
#include "framework/ui/dialogs/UIRoot.h"

#include "base/process/Global.h"

namespace VeskEngineCore {
namespace {

struct CurrentRoot {
    engine::Handle<UIRoot> instance;
};

}  // namespace

engine::Handle<UIRoot> UIRoot::Instance() {
    return base::Global<CurrentRoot>().instance;
}

UIRoot::Parts UIRoot::AddParts(engine::GameObject& object) {
    // The factory sits on the object itself, while the pool gets its own child, as pooled views
    // are moved below the pool's object.
    const Parts parts{.mainCanvas = object.AddChild("MainCanvas").AddComponent<engine::Canvas>(),
                      .uiCamera = object.AddChild("UICamera").AddComponent<engine::Camera>(),
                      .dialogFactory = object.AddComponent<DialogFactory>(),
                      .dialogViewPool = object.AddChild("DialogViewPool").AddComponent<DialogViewPool>()};
    parts.uiCamera->showsWorld = false;
    return parts;
}

void UIRoot::Awake() {
    base::Global<CurrentRoot>().instance = this;
}

}  // namespace VeskEngineCore
