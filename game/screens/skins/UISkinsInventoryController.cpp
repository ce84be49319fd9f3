/*
 * Lets the player dress the climber from the skins screen. The climber in the scene holds the
 * truth about what is worn: a tap changes it first, then the worn ids are read back from it, saved
 * to the player's data and shown on the tiles. Tapping a locked skin changes nothing worn and only
 * opens its details; back and shop go straight to the caller's callbacks.
 */
#include "game/screens/skins/UISkinsInventoryController.h"

#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"

namespace Brindlewick {

using Data::AppDataModels;
using Data::UserDataModels;

UISkinsInventoryController::UISkinsInventoryController(Token token, engine::Handle<GameScene::TumbakView> tumbakView,
                                                       VeskEngineCore::Action onBackButtonCallback,
                                                       VeskEngineCore::Action onShopButtonCallback)
    : DialogControllerBase(token),
      _tumbakView(std::move(tumbakView)),
      _backButtonCallback(std::move(onBackButtonCallback)),
      _shopButtonCallback(std::move(onShopButtonCallback)) {}

void UISkinsInventoryController::ConfigureView() {
    const Data::UserSkinsDataModel& player = UserDataModels::Instance()->UserSkins();
    // The tiles start from the saved skins, whereas after a tap they follow the climber.
    View().Configure(AppDataModels::Instance()->SkinList().Items(), player.OwnedSkins(), player.CurrentAppliedSkins(),
                     {.onSkinSelected = Bind(&UISkinsInventoryController::HandleSkinSelected),
                      .onShowLockedSkin = Bind(&UISkinsInventoryController::HandleShowLockedSkin),
                      .onBack = _backButtonCallback,
                      .onShop = _shopButtonCallback});
}

void UISkinsInventoryController::HandleSkinSelected(int skinId) {
    // The tile for wearing nothing sends -1, which is meant to find no skin and so lands in the
    // branch that clears everything.
    const Data::SkinData* skin = AppDataModels::Instance()->SkinList().GetItemById(skinId);
    if (!skin)
        _tumbakView->RemoveAllSkins();
    else if (_tumbakView->HasSkinApplied(*skin))
        _tumbakView->RemoveSkin(*skin);
    else
        _tumbakView->ApplySkin(skin);

    // Read back rather than worked out from the tap, so that the saved list stays right even if
    // putting one skin on takes another off. With only skin 3 worn, a tap on 3 removes it; the
    // list is then empty, an empty list is saved, and the tile for wearing nothing becomes the
    // selected one.
    const std::vector<int> worn = GetSkinIdsAppliedOnTumbak();
    UserDataModels::Instance()->UserSkins().SetAppliedSkins(worn);
    View().SetSkinsSelected(worn);
}

void UISkinsInventoryController::HandleShowLockedSkin(int skinId) {
    // An id that matches no skin is ignored, and the grid stays as it is.
    if (const auto* skin = AppDataModels::Instance()->SkinList().GetItemById(skinId))
        View().ShowLockedSkinDetails(*skin);
}

std::vector<int> UISkinsInventoryController::GetSkinIdsAppliedOnTumbak() const {
    std::vector<int> ids;
    for (const Data::SkinData* skin : _tumbakView->CurrentSkinDatas()) ids.push_back(skin->Id);
    return ids;
}

}  // namespace Brindlewick
