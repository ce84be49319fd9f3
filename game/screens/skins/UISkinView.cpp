/*
 * Fills one tile of the skins screen and reports taps on it. Initialize() keeps the skin and the
 * two callbacks, then chooses between picture and placeholder; a tap clicks and passes on the id
 * of the kept skin.
 */
#include "game/screens/skins/UISkinView.h"

#include "framework/utils/Action.h"
#include "game/scene/Feedback.h"
#include "game/screens/ScreenSounds.h"

namespace Brindlewick {

void ShowShowcase(engine::Image& image, const Data::SkinData& skin) {
    const glm::vec4 tint = skin.ShowcaseOverlayColor.Color();
    image.sprite = engine::Sprite::Load(skin.ShowcaseSpritePath);
    image.color = {tint.r, tint.g, tint.b, tint.a};
}

void UISkinView::Initialize(const Data::SkinData* skinData, bool isSelected, bool isLocked,
                            SkinCallback selectButtonCallback, SkinCallback showLockedItemCallback) {
    // Keeps a copy, so the caller's skin need not outlive this call.
    _skinData = skinData ? std::optional(*skinData) : std::nullopt;
    _selectButtonCallback = std::move(selectButtonCallback);
    _showLockedItemCallback = std::move(showLockedItemCallback);

    // A skin with an empty sprite path is treated like no skin here: the placeholder shows and no
    // sprite is loaded. SkinId() still gives its real id.
    const bool hasPicture = skinData && !skinData->ShowcaseSpritePath.empty();
    _parts.noneHolder->SetActive(!hasPicture);
    _parts.showcaseSprite->GetGameObject().SetActive(hasPicture);
    if (hasPicture) ShowShowcase(*_parts.showcaseSprite, *skinData);
    SetSelected(isSelected);
    SetLocked(isLocked);
}

void UISkinView::Report(const SkinCallback& callback) const {
    GameScene::PlaySound(GameScene::Sounds::kClick);
    // On the tile for wearing nothing, the id passed is kNoSkinId, that is -1.
    VeskEngineCore::InvokeIfSet(callback, SkinId());
}

}  // namespace Brindlewick
