// DebugController: opens and closes the debug screen on a touch with three fingers. In Production it removes itself.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"

namespace GameScene {

class DebugController final : public engine::Component {
public:
    static constexpr float kCooldownTimeSeconds = 0.5f;

    void ShowUI();
    void HideUI();

private:
    void Awake() override;
    void Update() override;

    std::shared_ptr<VeskEngineCore::DialogController> _debugSettingsController;
    double _uiLastToggledTime = 0;
};

}  // namespace GameScene
