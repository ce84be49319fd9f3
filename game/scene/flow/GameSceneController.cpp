/*
 * Leads the player from menu to round to game over and back, and rebuilds the world for each game.
 * Button handlers swap dialogs and set the state on the context, whose event returns to
 * HandleGameStateChanged for the animation, sound, in-game UI and cameras that go with it.
 * StartNewGame builds context, menu, climber and world in that order, since the later steps use
 * what the earlier ones made. Two endless routines add rocks and clouds, but only while the state
 * is Climbing. Callbacks handed to dialogs and delays are wrapped by WhileAlive.
 */
#include "game/scene/flow/GameSceneController.h"

#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/utils/CopyTransforms.h"
#include "framework/utils/CoroutineHelper.h"
#include "framework/utils/GameObjectExtensions.h"
#include "game/data/AppDataModels.h"
#include "game/data/FakeLeaderBoardLogic.h"
#include "game/data/UserDataModels.h"
#include "game/scene/Feedback.h"
#include "game/scene/climber/TumbakStateBase.h"
#include "game/scene/rocks/RockFactory.h"
#include "game/screens/gameover/UIGameOverScreenController.h"
#include "game/screens/hud/UIInGameController.h"
#include "game/screens/menu/UIMainMenuController.h"
#include "game/screens/shop/UIAllLootDoneController.h"
#include "game/screens/shop/UILootBoxConfirmationController.h"
#include "game/screens/skins/UISkinsInventoryController.h"
#include "game/shell/AppStats.h"
#include "platform/engine/Random.h"

namespace GameScene {

using namespace Brindlewick;
using namespace VeskEngineCore;
using Self = GameSceneController;

namespace {

constexpr char kLoadGameOperation[] = "load-game";
constexpr float kGameOverDelaySeconds = 0.6f;
/// For the camera to come back from the skins screen.
constexpr float kSkinsExitSeconds = 0.5f;
constexpr float kRockUpkeepSeconds = 3;
constexpr int kLiveCameraPriority = 100;

Data::UserDataModel& Player() {
    return Data::UserDataModels::Instance()->UserData();
}

template <typename TController>
void Hide(std::shared_ptr<TController>& field) {
    // The field is emptied before the dialog is removed, so code that runs during the removal
    // already sees no dialog there. The local pointer keeps the dialog alive until the call
    // returns. An empty field is left as it is.
    if (const auto dialog = std::exchange(field, nullptr)) dialog->RemoveDialog();
}

/// In place of the dialog that the field holds. No path of the round flow shows a dialog while its field still holds
/// one, but if a later one did, the earlier dialog would stay on screen with nothing left to remove it; so it is
/// removed first.
template <typename TController, typename TField, typename... Args>
void Show(std::shared_ptr<TField>& field, Args&&... args) {
    Hide(field);
    field = VeskEngineCore::DialogController::Create<TController>(std::forward<Args>(args)...);
    field->PresentDialog();
}

}  // namespace

void GameSceneController::Start() {
    StartNewGame();
    // The routines are started here and not in StartNewGame, which runs again after each lost
    // round and would add another pair. They read the members afresh on each pass, so they carry
    // on with the new context, climber and rock factory.
    StartRoutine(SupplyRocks());
    StartRoutine(SupplyClouds());
}

base::Routine GameSceneController::SupplyRocks() {
    while (true) {
        if (_currentTumbakView && _context->GameState() == GameState_t::Climbing)
            _rockFactory->AddOrRemoveRocks(_currentTumbakView->GetTransform().Position());
        co_yield base::WaitForSeconds(kRockUpkeepSeconds);
    }
}

base::Routine GameSceneController::SupplyClouds() {
    while (true) {
        if (_context->GameState() == GameState_t::Climbing) _cloudFactory.CreateClouds();
        co_yield base::WaitForSeconds(engine::Random::Range(1.0f, 5.0f));
    }
}

void GameSceneController::StartNewGame() {
    OperationTimer& timer = PerformanceMonitor::Instance().GetOperationTimer();
    timer.StartOperation(kLoadGameOperation);
    CreateContext();
    // The cameras are set directly because CreateContext sets no game state, so nothing here goes
    // through HandleGameStateChanged.
    ManageVCamerasForGameState(GameState_t::MainMenu);
    // The menu has to exist before the climber, because CreateTumbak passes _uiMainMenuController
    // to the factory.
    ShowMainMenu();
    CreateTumbak();
    CreateWorld();
    Data::FakeLeaderBoardLogic::UpdateFakeLeaderBoardScores();
    AppStats::LogLevelLoad(static_cast<int>(timer.EndOperationAndGetMillisecs(kLoadGameOperation)),
                           Player().NumRoundsPlayed());
}

void GameSceneController::CreateContext() {
    // The old context is read before Create so that its game mode carries over to the next game.
    // With no earlier context the mode is Classic.
    const auto previous = GameContext::Instance();
    _context = GameContext::Create();
    _context->SetGameMode(previous ? previous->GameMode() : GameMode_t::Classic);
    _stateChanges =
        _context->OnGameStateChanged.Subscribe([this](GameState_t state) { HandleGameStateChanged(state); });
}

void GameSceneController::CreateTumbak() {
    if (_currentTumbakView) engine::Destroy(_currentTumbakView->GetGameObject());
    _currentTumbakView = TumbakFactory::CreateTumbak(*_parts.tumbakAnchor, _uiMainMenuController);
    for (const int skinId : Data::UserDataModels::Instance()->UserSkins().CurrentAppliedSkins())
        _currentTumbakView->ApplySkin(Data::AppDataModels::Instance()->SkinList().GetItemById(skinId));

    // This component holds the climber at the menu anchor in both position and rotation. It stays
    // until the state becomes Climbing, when HandleGameStateChanged destroys it.
    auto& menuPose = GetOrAddComponent<CopyTransforms>(_currentTumbakView->GetGameObject());
    menuPose.Source = _parts.mainMenuTumbakAnchor;
    menuPose.Target = _currentTumbakView->GetGameObject();
    menuPose.CopyPosition = menuPose.CopyRotation = true;
}

void GameSceneController::CreateWorld() {
    TumbakView& tumbak = *_currentTumbakView;
    // The rock factory is given the distance between the hands, measured on the climber just
    // created, so CreateTumbak must run before this.
    const float handSpan = glm::distance(tumbak.LeftHandAnchor().Position(), tumbak.RightHandAnchor().Position());
    _rockFactory = std::make_shared<RockFactory>(handSpan, *_parts.rocksAnchor);
    _rockFactory->CreateRocks();
    _context->SetRockFactory(_rockFactory);

    _parts.predictiveTumbakPointer->Initialize(_context, tumbak.GetTransform().Position());
    _parts.environmentBackgroundGradient->Initialize(tumbak.GetGameObject());
    // The climbing camera follows the pointer object and not the climber itself.
    _parts.tumbakClimbingVCamera->follow = _parts.predictiveTumbakPointer->GetGameObject();
}

void GameSceneController::HandlePlayButtonClicked() {
    HideMainMenu();
    // Setting the state runs HandleGameStateChanged, which shows the in-game UI and frees the
    // climber from its menu pose.
    _context->SetGameState(GameState_t::Climbing);
    AppStats::LogLevelStart(Player().NumRoundsPlayed());
}

void GameSceneController::HandleShopButtonClicked() {
    HideMainMenu();
    const auto& tuning = *Data::AppDataModels::Instance();
    // As many owned skins as listed ones means there is nothing left to win, so no box is offered
    // and closing the notice leads back to the menu.
    if (tuning.SkinList().Items().size() == Data::UserDataModels::Instance()->UserSkins().OwnedSkins().size()) {
        VeskEngineCore::DialogController::Create<UIAllLootDoneController>(WhileAlive(&Self::ShowMainMenu))
            ->PresentDialog();
        return;
    }
    // The price is that of the next box: a player who has opened 3 pays for number 4. The count
    // itself goes up in LootBox::Awake.
    const int cost = tuning.LootBoxData().GetCostForLootBoxNumber(Player().NumLootBoxesOpened() + 1);
    Show<UILootBoxConfirmationController>(_uiLootBoxController, cost, WhileAlive(&Self::HandlePurchaseLootBox),
                                          WhileAlive(&Self::HandleDeclineLootBox));
}

void GameSceneController::HandlePurchaseLootBox() {
    Hide(_uiLootBoxController);
    // Only the renderers are switched off, so the climber and the rocks stay in place behind the
    // box. HandleLootBoxSequenceComplete switches them on again.
    DisableRenderers(*_parts.tumbakAnchor);
    DisableRenderers(*_parts.rocksAnchor);
    _currentLootBox = GetRequiredComponent<LootBox>(_parts.lootBoxPrefab.Instantiate());
    _currentLootBox->Initialize(WhileAlive(&Self::HandleLootBoxSequenceComplete), WhileAlive([](Self& self) {
                                    // The box is cleared away first, which also brings back the
                                    // main menu. HandleSkinsButtonClicked then hides that menu and
                                    // opens the skins screen from the same state as a click on the
                                    // menu would.
                                    self.HandleLootBoxSequenceComplete();
                                    self.HandleSkinsButtonClicked();
                                }));
}

void GameSceneController::HandleDeclineLootBox() {
    Hide(_uiLootBoxController);
    ShowMainMenu();
}

void GameSceneController::HandleLootBoxSequenceComplete() {
    // Once the box is destroyed the handle tests false, so a repeated call neither destroys it
    // twice nor shows the menu again. DestroyImmediate makes that true before the next lines run.
    if (!_currentLootBox) return;
    engine::DestroyImmediate(_currentLootBox->GetGameObject());
    EnableRenderers(*_parts.tumbakAnchor);
    EnableRenderers(*_parts.rocksAnchor);
    ShowMainMenu();
}

void GameSceneController::HandleSkinsButtonClicked() {
    _context->SetGameState(GameState_t::SkinsScreen);
    HideMainMenu();
    _parts.environmentObjects->SetActive(false);
    DisableRenderers(*_parts.rocksAnchor);

    // This is a copy, not a reference, so it still holds the skins worn on entry after the player
    // has changed them. Both ways out of the screen compare against it.
    const auto worn = _currentTumbakView->CurrentSkinDatas();
    const Action back = WhileAlive([worn](Self& self) { self.LeaveSkinsScreen(worn); });
    const Action shop = WhileAlive([worn](Self& self) {
        self.LeaveSkinsScreen(worn);
        self.OpenShopOverThisMainMenu();
    });
    Show<UISkinsInventoryController>(_uiSkinsInventoryController, _currentTumbakView, back, shop);
}

void GameSceneController::LeaveSkinsScreen(const std::vector<const Data::SkinData*>& wornOnEntry) {
    // Only skins that were not worn on entry are logged: going in with A and B and leaving with B
    // and C logs C alone. Skins are compared by the address of their record.
    for (const Data::SkinData* skin : _currentTumbakView->CurrentSkinDatas())
        if (std::ranges::count(wornOnEntry, skin) == 0) AppStats::LogSkinApplied(skin->Id);
    HandleSkinsInventoryClosed();
}

// Call this after LeaveSkinsScreen, which shows the menu captured here. Called earlier, it would
// capture the wrong menu and the shop would not open.
void GameSceneController::OpenShopOverThisMainMenu() {
    // It yields to whatever the player chose in the meantime: another screen, or a dialog over this menu.
    CoroutineHelper::Instance().DoAfterDelay(kSkinsExitSeconds, WhileAlive([menu = _uiMainMenuController](Self& self) {
                                                 // The captured shared pointer keeps that menu alive
                                                 // during the delay, so a later menu cannot take its
                                                 // address and pass for it.
                                                 if (self._uiMainMenuController == menu && !menu->HasOpenedADialog())
                                                     self.HandleShopButtonClicked();
                                             }));
}

void GameSceneController::HandleSkinsInventoryClosed() {
    _context->SetGameState(GameState_t::MainMenu);
    CoroutineHelper::Instance().DoAfterDelay(kSkinsExitSeconds, WhileAlive([](Self& self) {
                                                 // The state is checked when the delay ends, because
                                                 // the player may have reopened the skins screen
                                                 // within the half second, and the scenery must stay
                                                 // off there.
                                                 if (self._context->GameState() != GameState_t::SkinsScreen)
                                                     self._parts.environmentObjects->SetActive(true);
                                             }));
    Hide(_uiSkinsInventoryController);
    ShowMainMenu();
    EnableRenderers(*_parts.rocksAnchor);
}

void GameSceneController::HandleGameStateChanged(GameState_t newState) {
    switch (newState) {
        case GameState_t::MainMenu: _currentTumbakView->ShowIdleAnimation(); break;
        case GameState_t::SkinsScreen: _currentTumbakView->ShowWardrobeAnimation(); break;
        case GameState_t::WinScreen: break;
        case GameState_t::Climbing:
            PlaySound(Sounds::kStart);
            ShowInGameUI();
            // Without this the component would keep copying the menu anchor's pose onto the
            // climber, and the climb could not move it.
            engine::Destroy(
                engine::Handle<engine::Component>(_currentTumbakView->GetGameObject().GetComponent<CopyTransforms>()));
            break;
        case GameState_t::LoseScreen:
            // The round is recorded before anything can start a new game, since StartNewGame
            // replaces the context that holds the score.
            RecordLostRound();
            HideInGameUI();
            CoroutineHelper::Instance().DoAfterDelay(
                kGameOverDelaySeconds, WhileAlive([](Self& self) {
                    // The dialog's callback is StartNewGame, which closes the loop from a lost
                    // round back to the main menu.
                    VeskEngineCore::DialogController::Create<UIGameOverScreenController>(
                        self.WhileAlive(&Self::StartNewGame))
                        ->PresentDialog();
                }));
            break;
    }
    ManageVCamerasForGameState(newState);
}

void GameSceneController::RecordLostRound() const {
    Data::UserDataModel& player = Player();
    const int score = _context->Score(), round = player.NumRoundsPlayed();
    // Equalling the record counts too: a score of 20 against a record of 20 is stored and logged
    // again.
    if (score >= player.HighScore()) {
        player.SetHighScore(score);
        AppStats::LogHighScore(score, round);
    }
    player.SetNumRocksScaled(player.NumRocksScaled() + _context->NumRocksScaled());
    player.SetTotalHeightClimbed(player.TotalHeightClimbed() + _context->MaxHeightReached());
    // The cast drops the fraction, so a round of 12,900 milliseconds adds 12 seconds to the total.
    const auto seconds = static_cast<std::int64_t>(static_cast<float>(_context->TimeSpentMSecs()) / 1000);
    player.SetTotalTimePlayedSeconds(player.TotalTimePlayedSeconds() + seconds);
    AppStats::LogEngagement(static_cast<int>(player.TotalTimePlayedSeconds()), round);
    AppStats::LogLevelFailed(score, round, _context->NumRocksScaled());
    // The count goes up last, so the logs above carry the same round number that LogLevelStart
    // sent when the round began.
    player.SetNumRoundsPlayed(round + 1);
}

void GameSceneController::ShowMainMenu() {
    Show<UIMainMenuController>(_uiMainMenuController, WhileAlive(&Self::HandlePlayButtonClicked),
                               WhileAlive(&Self::HandleShopButtonClicked), WhileAlive(&Self::HandleSkinsButtonClicked));
}

void GameSceneController::HideMainMenu() {
    Hide(_uiMainMenuController);
}

void GameSceneController::ShowInGameUI() {
    Show<UIInGameController>(_uiInGameController);
}

void GameSceneController::HideInGameUI() {
    Hide(_uiInGameController);
}

void GameSceneController::ManageVCamerasForGameState(GameState_t state) {
    using enum GameState_t;
    // A state outside this range leaves the priorities as they are. For the others exactly one
    // camera gets the live priority and the other two get 0, with the main menu camera taking each
    // state that is neither Climbing nor SkinsScreen.
    if (state < MainMenu || state > SkinsScreen) return;
    _parts.tumbakClimbingVCamera->priority = state == Climbing ? kLiveCameraPriority : 0;
    _parts.skinsMenuVCamera->priority = state == SkinsScreen ? kLiveCameraPriority : 0;
    _parts.mainMenuVCamera->priority = state != Climbing && state != SkinsScreen ? kLiveCameraPriority : 0;
}

Action GameSceneController::WhileAlive(std::function<void(GameSceneController&)> handler) {
    // A handle is captured in place of a bare this, so the callback can tell whether the component
    // still exists. The std::function also accepts member pointers such as &Self::ShowMainMenu and
    // calls them on the reference.
    return [self = engine::Handle(this), handler = std::move(handler)] {
        if (self) handler(*self);
    };
}

}  // namespace GameScene
