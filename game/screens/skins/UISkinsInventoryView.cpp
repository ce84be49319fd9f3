/*
 * Builds the grid of skin tiles and swaps it with the details of a locked skin. Configure()
 * rebuilds the tiles from scratch and records each under its skin id, and SetSkinsSelected() later
 * uses that record to update the marks without rebuilding. Taps on a tile come back to this view
 * with the tile's id.
 */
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
    // The view may have been left on a locked skin's details, so configuring it returns to the
    // grid.
    ShowGrid(true);

    VeskEngineCore::DeleteChildGameObjects(_parts.grid);
    // Emptied together with the grid: the old entries refer to deleted tiles, and emplace() would
    // keep them in place of new tiles with the same ids.
    _skinViews.clear();
    // The first tile stands for wearing nothing. It is never locked, and is selected when no skin
    // is worn.
    AddTile(nullptr, currentSelectedSkinIds.empty(), false);
    // With skins 1, 2 and 3, of which 1 and 2 are owned and 2 is worn, tile 2 is selected and tile
    // 3 is locked.
    for (const Data::SkinData& skin : skins)
        AddTile(&skin, Contains(currentSelectedSkinIds, skin.Id), !Contains(ownedSkinIds, skin.Id));
}

void UISkinsInventoryView::SetSkinsSelected(const std::vector<int>& skinIds) {
    // This pass also clears the tile for wearing nothing, as -1 is not among the worn ids; the
    // next step selects it again if the list is empty.
    for (const auto& [skinId, tile] : _skinViews) tile->SetSelected(Contains(skinIds, skinId));
    if (const auto none = _skinViews.find(UISkinView::kNoSkinId); none != _skinViews.end())
        none->second->SetSelected(skinIds.empty());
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
    // No two skins share an id: the game's data models do not load a list in which two do.
    _skinViews.emplace(tile.SkinId(), tile);
}

void UISkinsInventoryView::ShowGrid(bool shown) {
    // The two always get opposite states, so the grid and the details are never switched on
    // together.
    _parts.grid->SetActive(shown);
    _parts.lockedItemDetailView->SetActive(!shown);
}

}  // namespace Brindlewick
