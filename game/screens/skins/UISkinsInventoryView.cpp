#include "game/screens/skins/UISkinsInventoryView.h"

#include "framework/utils/GameObjectExtensions.h"

namespace Brindlewick {
namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

void UISkinsInventoryView::Configure(const std::vector<Data::SkinData>& skins, const std::vector<int>& ownedSkinIds,
                                     const std::vector<int>& currentSelectedSkinIds, Callbacks callbacks) {
    _callbacks = std::move(callbacks);
    ShowGrid(true);

    VeskEngineCore::DeleteChildGameObjects(_parts.grid);
    _skinViews.clear();
    AddTile(nullptr, currentSelectedSkinIds.empty(), false);
    for (const Data::SkinData& skin : skins)
        AddTile(&skin, Contains(currentSelectedSkinIds, skin.Id), !Contains(ownedSkinIds, skin.Id));
}

void UISkinsInventoryView::SetSkinsSelected(const std::vector<int>& skinIds) {
    for (const auto& tile : _skinViews)
        tile->SetSelected(tile->SkinId() == UISkinView::kNoSkinId ? skinIds.empty()
                                                                  : Contains(skinIds, tile->SkinId()));
}

void UISkinsInventoryView::ShowLockedSkinDetails(const Data::SkinData& skinData) {
    ShowGrid(false);
    ShowShowcase(*_parts.lockedItemDetailSprite, skinData);
}

void UISkinsInventoryView::AddTile(const Data::SkinData* skin, bool isSelected, bool isLocked) {
    auto& tile = VeskEngineCore::GetRequiredComponent<UISkinView>(_parts.uiSkinViewPrefab.Instantiate(&*_parts.grid));
    // The tiles die with the grid, under this view.
    tile.Initialize(
        skin, isSelected, isLocked, [this](int skinId) { HandleSkinSelected(skinId); },
        [this](int skinId) { HandleShowLockedItemClicked(skinId); });
    _skinViews.emplace_back(tile);
}

void UISkinsInventoryView::ShowGrid(bool shown) {
    _parts.grid->SetActive(shown);
    _parts.lockedItemDetailView->SetActive(!shown);
}

}  // namespace Brindlewick
