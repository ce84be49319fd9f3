// LootBox: a box that has been bought, and now opens.
#pragma once

#include "framework/utils/Action.h"
#include "game/data/SkinData.h"
#include "platform/engine/ui/Controls.h"

namespace GameScene {

/// What the events of the box's animation call.
class LootBoxAnimationCompleteListener final : public engine::Component {
public:
    void OnAnimationComplete() { OnAnimationCompleteDelegate.Raise(); }
    void OnAnticipateSound();
    void OnOpenSound();
    void SoftVibrate();
    void HardVibrate();

    base::Event<> OnAnimationCompleteDelegate;
};

/// The player owns the skin from the moment the box wakes, whether or not they watch it open.
class LootBox final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameScene.LootBox";
    static constexpr float kShowcaseDelaySeconds = 1.5f;

    struct Parts {
        engine::Handle<engine::Image> showcaseSprite;
        engine::Handle<LootBoxAnimationCompleteListener> animationCompleteListener;
        /// Both appear when the animation is complete.
        engine::Handle<engine::Button> doneButton;
        engine::Handle<engine::Button> costumesButton;
    };

    /// One that the player does not own yet; any, when they own all. The skin list must not be empty.
    static const Data::SkinData& GenerateLootSkin();

    explicit LootBox(Parts parts) : _parts(std::move(parts)) {}

    void Initialize(VeskEngineCore::Action onLootBoxSequenceComplete, VeskEngineCore::Action onCostumesButtonCallback);

    /// Shows the done and costumes buttons.
    void HandleAnimationComplete();
    void OnDoneButtonPressed();
    void OnCostumesButtonPressed();

private:
    void Awake() override;
    void PrepareShowcase(const Data::SkinData& skin);
    void ShowButtons(bool show) const;

    Parts _parts;
    VeskEngineCore::Action _onLootboxSequenceCompleteCallback;
    VeskEngineCore::Action _onCostumesButtonCallback;
};

}  // namespace GameScene
