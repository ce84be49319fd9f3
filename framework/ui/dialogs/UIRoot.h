// UIRoot: leads to what all dialogs share: the main canvas, the UI camera, the factory and the pool.
#pragma once

#include "framework/ui/dialogs/DialogFactory.h"
#include "framework/ui/dialogs/DialogViewPool.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"

namespace VeskEngineCore {

/// It belongs to the start-up scene, and must be kept across scene loads.
class UIRoot final : public engine::Component {
public:
    struct Parts {
        engine::Handle<engine::Canvas> mainCanvas;
        engine::Handle<engine::Camera> uiCamera;
        engine::Handle<DialogFactory> dialogFactory;
        engine::Handle<DialogViewPool> dialogViewPool;
    };

    /// The root that woke last. It tests false when there is none.
    static engine::Handle<UIRoot> Instance();

    /// Adds one of each part below `object`, which must stay at the origin, unturned and unscaled.
    static Parts AddParts(engine::GameObject& object);

    explicit UIRoot(Parts parts) : _parts(std::move(parts)) {}

    engine::Canvas& MainCanvas() const { return *_parts.mainCanvas; }
    engine::Camera& UICamera() const { return *_parts.uiCamera; }
    DialogFactory& GetDialogFactory() const { return *_parts.dialogFactory; }
    DialogViewPool& GetDialogViewPool() const { return *_parts.dialogViewPool; }

private:
    void Awake() override;

    Parts _parts;
};

}  // namespace VeskEngineCore
