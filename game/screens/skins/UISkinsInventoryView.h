// UISkinsInventoryView: a grid with a tile for every skin, or in its place the details of one that is locked.
#pragma once

#include <map>
#include <vector>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/utils/Action.h"
#include "game/screens/skins/UISkinView.h"
#include "platform/engine/scene/Prefab.h"

namespace Brindlewick {

class UISkinsInventoryView final : public VeskEngineCore::DialogViewBase {
public:
    struct Parts {
        engine::Handle<engine::GameObject> grid;
        engine::Prefab uiSkinViewPrefab;
        engine::Handle<engine::GameObject> lockedItemDetailView;
        engine::Handle<engine::Image> lockedItemDetailSprite;
    };

    struct Callbacks {
        SkinCallback onSkinSelected;
        SkinCallback onShowLockedSkin;
        VeskEngineCore::Action onBack;
        VeskEngineCore::Action onShop;
    };

    explicit UISkinsInventoryView(Parts parts) : _parts(std::move(parts)) {}

    /// Builds the tiles anew, the one for wearing nothing first.
    void Configure(const std::vector<Data::SkinData>& skins, const std::vector<int>& ownedSkinIds,
                   const std::vector<int>& currentSelectedSkinIds, Callbacks callbacks);
    /// No ids select the tile for wearing nothing.
    void SetSkinsSelected(const std::vector<int>& skinIds);
    void ShowLockedSkinDetails(const Data::SkinData& skinData);

    // The tiles report here, and these pass it on.
    void HandleSkinSelected(int skinId) { VeskEngineCore::InvokeIfSet(_callbacks.onSkinSelected, skinId); }
    void HandleShowLockedItemClicked(int skinId) { VeskEngineCore::InvokeIfSet(_callbacks.onShowLockedSkin, skinId); }

    void OnBackButtonClicked() { VeskEngineCore::InvokeIfSet(_callbacks.onBack); }
    void OnShopButtonClicked() { VeskEngineCore::InvokeIfSet(_callbacks.onShop); }
    void OnLockedSkinDetailsClosed() { ShowGrid(true); }

private:
    void AddTile(const Data::SkinData* skin, bool isSelected, bool isLocked);
    void ShowGrid(bool shown);

    Parts _parts;
    Callbacks _callbacks;
    /// By skin id; the tile for wearing nothing under UISkinView::kNoSkinId.
    std::map<int, engine::Handle<UISkinView>> _skinViews;
};

}  // namespace Brindlewick
