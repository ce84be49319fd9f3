// The game's settings screen: the framework's, with the player's statistics.
#pragma once

#include "framework/ui/settings/UISettingsControllerBase.h"

namespace GameScene {

class UIAppSettingsView final : public VeskEngineCore::UISettingsViewBase {
public:
    /// Each is optional.
    struct Statistics {
        engine::Handle<engine::Label> highScoreText;
        engine::Handle<engine::Label> softCurrencyText;
        engine::Handle<engine::Label> timeSpentText;
        engine::Handle<engine::Label> totalHeightClimbedText;
        engine::Handle<engine::Label> totalRocksScaledText;
    };

    UIAppSettingsView(Parts parts, Statistics statistics)
        : UISettingsViewBase(std::move(parts)), _statistics(std::move(statistics)) {}

    void Configure(const Config& config) override;

private:
    Statistics _statistics;
};

/// Switching the sound or the haptics on gives a sample of them.
class UIAppSettingsController final : public VeskEngineCore::UISettingsControllerBase<UIAppSettingsView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UISettingsView";

    using UISettingsControllerBase::UISettingsControllerBase;

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void HandleVolumeButtonToggled() override;
    void HandleHapticsButtonToggled() override;
};

}  // namespace GameScene
