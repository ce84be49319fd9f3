#include "game/shell/debug/DebugController.h"

#include "framework/services/AppConfig.h"
#include "game/screens/settings/UIDebugSettingsController.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"

namespace GameScene {

void DebugController::ShowUI() {
    _debugSettingsController =
        VeskEngineCore::DialogController::Create<UIDebugSettingsController>([self = engine::Handle(this)] {
            if (self) self->HideUI();
        });
    _debugSettingsController->PresentDialog();
}

void DebugController::HideUI() {
    if (const auto dialog = std::exchange(_debugSettingsController, nullptr)) dialog->RemoveDialog();
}

void DebugController::Awake() {
    if (VeskEngineCore::AppConfig::Instance()->Environment() == VeskEngineCore::AppEnvironment::Production)
        engine::DestroyImmediate(engine::Handle<Component>(this));
}

void DebugController::Update() {
    const double now = engine::Time::Now();
    if (engine::Input::Touches().size() != 3 || now - _uiLastToggledTime <= kCooldownTimeSeconds) return;
    _uiLastToggledTime = now;
    _debugSettingsController ? HideUI() : ShowUI();
}

}  // namespace GameScene
