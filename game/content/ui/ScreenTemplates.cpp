/*
 * Ties the prefab path of each screen's controller to the function that builds that screen, and
 * makes the two splash screens of the start-up. Registration hands over function pointers and
 * builds nothing, so a screen's widgets are made only when its prefab is put to use. It has to run
 * before a controller asks for its path. The splash screens do not go through the registry: they
 * are built at once on the canvas that the caller gives, and the caller gets the object to show,
 * hide or remove.
 */
#include "game/content/ui/ScreenTemplates.h"

#include "game/content/ui/ScreenBuilders.h"
#include "game/screens/gameover/UIGameOverScreenController.h"
#include "game/screens/hud/UIInGameController.h"
#include "game/screens/hud/UINewHighScoreToasterController.h"
#include "game/screens/hud/UIScoreStreakNotificationController.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardController.h"
#include "game/screens/leaderboard/UIFakeLeaderBoardDialogController.h"
#include "game/screens/menu/UIMainMenuController.h"
#include "game/screens/settings/UIAppSettingsController.h"
#include "game/screens/settings/UIDebugSettingsController.h"
#include "game/screens/shop/UIAllLootDoneController.h"
#include "game/screens/shop/UILootBoxConfirmationController.h"
#include "game/screens/skins/UISkinsInventoryController.h"
#include "platform/engine/scene/Resources.h"

namespace Brindlewick {
namespace {

using namespace engine;
using namespace GameScene;

// A new screen needs a row here, or RegisterScreenTemplates will not register it. The paths come
// from the controllers' own constants, so a path changed there needs no change here.
constexpr std::pair<const char*, void (*)(GameObject&)> kTemplates[] = {
    {UIMainMenuController::kPrefabPath, BuildMainMenu},
    {UIInGameController::kPrefabPath, BuildHud},
    {UINewHighScoreToasterController::kPrefabPath, BuildNewHighScoreToaster},
    {UIScoreStreakNotificationController::kPrefabPath, BuildStreakNotice},
    {UIGameOverScreenController::kPrefabPath, BuildGameOver},
    {UIFakeLeaderBoardController::kPrefabPath, BuildLeaderBoard},
    {UIFakeLeaderBoardDialogController::kPrefabPath, BuildLeaderBoardDialog},
    {UISkinsInventoryController::kPrefabPath, BuildSkinsInventory},
    {UILootBoxConfirmationController::kPrefabPath, BuildLootBoxConfirmation},
    {UIAllLootDoneController::kPrefabPath, BuildAllLootDone},
    {UIAppSettingsController::kPrefabPath, BuildSettings},
    {UIDebugSettingsController::kPrefabPath, BuildDebugSettings}};

// The logo has the same place and size as in BuildMainMenu, so it stays where it is when the menu
// follows. Change both together.
GameObject& AddSplash(Node canvas, std::string name) {
    GameObject& splash = AddFill(canvas, std::move(name), Palette::kSky).GetGameObject();
    AddImage(splash, "Art/UI/Logo", OnScreen({450, 410}, {836, 408}));
    return splash;
}

}  // namespace

void RegisterScreenTemplates() {
    for (const auto& [path, build] : kTemplates) Resources::RegisterPrefab(path, build);
}

GameObject& AddLoadingIndicator(Node canvas) {
    GameObject& splash = AddSplash(canvas, "LoadingIndicator");
    Spin(AddImage(splash, "Art/UI/Spinner", OnScreen({450, 1000}, {160, 160})), 1);
    return splash;
}

GameObject& AddStartupFailureMessage(Node canvas) {
    GameObject& splash = AddSplash(canvas, "StartupFailure");
    splash.SetActive(false);
    // The key is the English text, because the texts may be just what could not be loaded.
    AddText(splash, "Sorry, Tumbak could not start.", Paragraph(56), OnScreen({450, 1000}, {720, 300}));
    return splash;
}

}  // namespace Brindlewick
