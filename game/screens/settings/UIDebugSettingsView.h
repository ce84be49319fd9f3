// UIDebugSettingsView: the controls of the developer's screen.
#pragma once

#include <vector>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/utils/Action.h"
#include "platform/engine/ui/Controls.h"

namespace GameScene {

class UIDebugSettingsView final : public VeskEngineCore::DialogViewBase {
public:
    /// Each is optional.
    struct Parts {
        engine::Handle<engine::Toggle> easyGrabToggle;
        engine::Handle<engine::Button> add1SCButton;
        engine::Handle<engine::Button> add10SCButton;
        engine::Handle<engine::Button> add100SCButton;
        engine::Handle<engine::Button> clearUserDataButton;
        engine::Handle<engine::Button> grantAllCostumesButton;
        std::vector<engine::Handle<engine::Button>> closeButtons;
    };

    struct Config {
        VeskEngineCore::Action toggleEasyGrabCallback;
        VeskEngineCore::Action add1SCCallback;
        VeskEngineCore::Action add10SCCallback;
        VeskEngineCore::Action add100SCCallback;
        VeskEngineCore::Action clearUserDataCallback;
        VeskEngineCore::Action grantAllCostumesCallback;
        VeskEngineCore::Action closeCallback;
    };

    explicit UIDebugSettingsView(Parts parts) : _parts(std::move(parts)) {}

    void Configure(const Config& config, bool isEasyGrabOn);
    /// Unwires the controls first.
    void Hide() override;
    /// Takes what Configure() wired off every control, so that a pooled view does nothing until it is configured again.
    void RemoveAllListeners();

private:
    void OnDestroy() override;

    Parts _parts;
    Config _config;
    /// They call into this view, and go with it.
    std::vector<base::Subscription> _listeners;
};

}  // namespace GameScene
