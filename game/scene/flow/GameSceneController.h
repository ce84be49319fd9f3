// GameSceneController: runs the game scene. It sets up each game, and leads from screen to screen.
#pragma once

#include "game/scene/GameContext.h"
#include "game/scene/climber/PredictiveTumbakPointer.h"
#include "game/scene/climber/TumbakView.h"
#include "game/scene/environment/Cloud.h"
#include "game/scene/environment/EnvironmentBackgroundGradient.h"
#include "game/scene/loot/LootBox.h"
#include "platform/engine/render/Camera.h"

namespace VeskEngineCore {
class DialogController;
}

namespace Brindlewick {
class UIMainMenuController;
}

namespace GameScene {

class GameSceneController final : public engine::Component {
public:
    struct Parts {
        /// The parent of each climber.
        engine::Handle<engine::GameObject> tumbakAnchor;
        /// The parent of the rocks, at the place of the first.
        engine::Handle<engine::GameObject> rocksAnchor;
        /// Where the climber stands until the round begins.
        engine::Handle<engine::GameObject> mainMenuTumbakAnchor;
        engine::Handle<PredictiveTumbakPointer> predictiveTumbakPointer;
        engine::Handle<engine::VirtualCamera> mainMenuVCamera;
        engine::Handle<engine::VirtualCamera> skinsMenuVCamera;
        engine::Handle<engine::VirtualCamera> tumbakClimbingVCamera;
        engine::Handle<EnvironmentBackgroundGradient> environmentBackgroundGradient;
        /// The scenery, which is off while the skins screen is open.
        engine::Handle<engine::GameObject> environmentObjects;
        engine::Prefab lootBoxPrefab;
    };

    explicit GameSceneController(Parts parts) : _parts(std::move(parts)) {}

    /// Replaces the context, the climber and the rocks, and shows the main menu.
    void StartNewGame();

    void HandlePlayButtonClicked();
    void HandleShopButtonClicked();
    void HandleSkinsButtonClicked();
    void HandlePurchaseLootBox();
    void HandleDeclineLootBox();
    void HandleLootBoxSequenceComplete();
    void HandleSkinsInventoryClosed();
    void HandleGameStateChanged(GameState_t newState);

    void ShowMainMenu();
    void HideMainMenu();
    void ShowInGameUI();
    void HideInGameUI();
    void ManageVCamerasForGameState(GameState_t state);

private:
    using Dialog = std::shared_ptr<VeskEngineCore::DialogController>;

    void Start() override;
    base::Routine SupplyRocks();
    base::Routine SupplyClouds();

    void CreateContext();
    void CreateTumbak();
    void CreateWorld();
    void RecordLostRound() const;
    void LeaveSkinsScreen(const std::vector<const Data::SkinData*>& wornOnEntry);
    void OpenShopOverThisMainMenu();

    /// A callback that does nothing once this component is gone: dialogs and delays outlive the scene.
    VeskEngineCore::Action WhileAlive(std::function<void(GameSceneController&)> handler);

    Parts _parts;
    std::shared_ptr<GameContext> _context;
    base::Subscription _stateChanges;
    engine::Handle<TumbakView> _currentTumbakView;
    std::shared_ptr<RockFactory> _rockFactory;
    CloudFactory _cloudFactory;
    // Each is null while its screen is not shown.
    std::shared_ptr<Brindlewick::UIMainMenuController> _uiMainMenuController;
    Dialog _uiInGameController;
    Dialog _uiLootBoxController;
    Dialog _uiSkinsInventoryController;
    engine::Handle<LootBox> _currentLootBox;
};

}  // namespace GameScene
