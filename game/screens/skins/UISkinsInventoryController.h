// UISkinsInventoryController: the skins screen. A tap on a tile dresses the climber in the scene, and is saved.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/scene/climber/TumbakView.h"
#include "game/screens/skins/UISkinsInventoryView.h"

namespace Brindlewick {

class UISkinsInventoryController final : public VeskEngineCore::DialogControllerBase<UISkinsInventoryView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UISkinsInventoryView";

    UISkinsInventoryController(Token token, engine::Handle<GameScene::TumbakView> tumbakView,
                               VeskEngineCore::Action onBackButtonCallback,
                               VeskEngineCore::Action onShopButtonCallback);

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    /// Puts the skin on, or takes it off if it is worn. An id that is no skin's takes everything off.
    void HandleSkinSelected(int skinId);
    void HandleShowLockedSkin(int skinId);
    std::vector<int> GetSkinIdsAppliedOnTumbak() const;

    engine::Handle<GameScene::TumbakView> _tumbakView;
    VeskEngineCore::Action _backButtonCallback;
    VeskEngineCore::Action _shopButtonCallback;
};

}  // namespace Brindlewick
