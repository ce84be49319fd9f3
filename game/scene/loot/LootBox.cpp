/*
 * Gives the player a skin from a loot box and presents it. Awake counts the box, picks the skin,
 * adds it to the owned ones and logs it, so the reward does not wait for the animation or a
 * button. The buttons stay hidden until the animation listener reports the end, and then lead to
 * the two callbacks that Initialize stored. The listener's other methods play sounds and haptics.
 */
#include "game/scene/loot/LootBox.h"

#include "framework/logging/Assertions.h"
#include "framework/utils/CoroutineHelper.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/shell/AppStats.h"
#include "platform/engine/Random.h"

namespace GameScene {

using namespace VeskEngineCore;

void LootBoxAnimationCompleteListener::OnAnticipateSound() {
    PlaySound(Sounds::kLootAnticipate);
}

void LootBoxAnimationCompleteListener::OnOpenSound() {
    PlaySound(Sounds::kLootOpen);
}

void LootBoxAnimationCompleteListener::SoftVibrate() {
    PlayHaptic(engine::Haptic::SoftImpact);
}

void LootBoxAnimationCompleteListener::HardVibrate() {
    PlayHaptic(engine::Haptic::HeavyImpact);
}

const Data::SkinData& LootBox::GenerateLootSkin() {
    const auto& skins = Data::AppDataModels::Instance()->SkinList();
    const auto& owned = Data::UserDataModels::Instance()->UserSkins().OwnedSkins();
    Assertions::Verify(!skins.Items().empty(), "The skin list should not be empty");

    std::vector<const Data::SkinData*> missing;
    // Skins the player lacks are preferred: with 1, 2 and 3 listed and 1 and 3 owned, only 2 can
    // come up. When none is missing, the draw is from the whole list and yields a duplicate.
    for (const auto& skin : skins.Items())
        if (std::ranges::count(owned, skin.Id) == 0) missing.push_back(&skin);
    return missing.empty() ? *skins.GetRandomItem()
                           : *missing[engine::Random::Range(0, static_cast<int>(missing.size()))];
}

void LootBox::Initialize(Action onLootBoxSequenceComplete, Action onCostumesButtonCallback) {
    _onLootboxSequenceCompleteCallback = std::move(onLootBoxSequenceComplete);
    _onCostumesButtonCallback = std::move(onCostumesButtonCallback);
    Keep(
        _parts.animationCompleteListener->OnAnimationCompleteDelegate.Subscribe([this] { HandleAnimationComplete(); }));
}

void LootBox::HandleAnimationComplete() {
    ShowButtons(true);
}

void LootBox::OnDoneButtonPressed() {
    InvokeIfSet(_onLootboxSequenceCompleteCallback);
}

void LootBox::OnCostumesButtonPressed() {
    InvokeIfSet(_onCostumesButtonCallback);
}

void LootBox::Awake() {
    // Kept until the box is destroyed, which takes both listeners off the buttons.
    Keep(_parts.doneButton->Clicked.Subscribe([this] { OnDoneButtonPressed(); }));
    Keep(_parts.costumesButton->Clicked.Subscribe([this] { OnCostumesButtonPressed(); }));
    ShowButtons(false);

    auto& player = *Data::UserDataModels::Instance();
    // The shop prices the next box from this count plus one, so opening a box moves the price on.
    player.UserData().SetNumLootBoxesOpened(player.UserData().NumLootBoxesOpened() + 1);
    // The skin is picked before it is added to the owned ones, because the pick depends on what is
    // still missing.
    const Data::SkinData& skin = GenerateLootSkin();
    PrepareShowcase(skin);
    player.UserSkins().AddSkinToOwnedSkins(skin.Id);
    Brindlewick::AppStats::LogLootBoxOpen(skin.Id);
}

void LootBox::PrepareShowcase(const Data::SkinData& skin) {
    engine::Image& showcase = *_parts.showcaseSprite;
    const glm::vec4 tint = skin.ShowcaseOverlayColor.Color();
    showcase.sprite = engine::Sprite::Load(skin.ShowcaseSpritePath);
    showcase.color = {tint.r, tint.g, tint.b, tint.a};
    showcase.GetGameObject().SetActive(false);
    // The callback captures the image's handle and not this, since the box may be destroyed before
    // the delay ends. The handle then tests false and nothing happens.
    CoroutineHelper::Instance().DoAfterDelay(kShowcaseDelaySeconds, [shown = _parts.showcaseSprite] {
        if (shown) shown->GetGameObject().SetActive(true);
    });
}

void LootBox::ShowButtons(bool show) const {
    _parts.doneButton->GetGameObject().SetActive(show);
    _parts.costumesButton->GetGameObject().SetActive(show);
}

}  // namespace GameScene
