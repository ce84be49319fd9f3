/*
 * Connects the developer's screen to the stores its cheats change: the easy-grab flag in
 * DebugCheats, the coins in the wallet, and the skins in the player's data. ConfigureView() binds
 * these methods into the view's configuration, and the view calls them when its controls are used.
 * The methods are public and keep no state of their own, so other code can call them without
 * opening the screen.
 */
#include "game/screens/settings/UIDebugSettingsController.h"

#include "framework/data/DataModelsDebug.h"
#include "framework/logging/Assertions.h"
#include "framework/services/AppConfig.h"
#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "game/shell/DebugCheats.h"
#include "platform/engine/Quit.h"

namespace GameScene {

using namespace VeskEngineCore;

bool UIDebugSettingsController::EasyGrab() const {
    return DebugCheats::GetCheatModeEasyGrabbing();
}

void UIDebugSettingsController::SetEasyGrab(bool on) {
    DebugCheats::SetCheatModeEasyGrabbing(on);
}

void UIDebugSettingsController::ToggleEasyGrab() {
    // Flips the stored flag and does not look at the on-screen toggle. The two agree only because
    // ConfigureView() starts the toggle from EasyGrab(); started from the opposite value, it would
    // stay opposite after each tap.
    SetEasyGrab(!EasyGrab());
}

void UIDebugSettingsController::AddSC(int amount) {
    UserWallet::Instance()->AddCurrency(Data::AppConstants::SoftCurrency1Id, amount);
}

void UIDebugSettingsController::GrantAllCostumes() {
    // Goes through the whole list without asking what is owned already, so skins the player has
    // are passed again.
    for (const Data::SkinData& skin : Data::AppDataModels::Instance()->SkinList().Items())
        Data::UserDataModels::Instance()->UserSkins().AddSkinToOwnedSkins(skin.Id);
}

void UIDebugSettingsController::ClearUserData() {
    DataModelsDebug::ClearUserData();
    // The wipe must come before the quit is requested. It reports no result here, so the app quits
    // even where nothing was deleted.
    engine::RequestQuit();
}

void UIDebugSettingsController::ConfigureView() {
    // Checked before anything is wired to the view.
    Assertions::Verify(AppConfig::Instance()->Environment() != AppConfig::Environment_t::Production,
                       "No debug-settings in Production builds");
    // AddSC() needs an amount but the view's callbacks take none, so each lambda holds a copy of
    // this bound call and supplies its own: 1, 10 or 100.
    const auto addSC = Bind(&UIDebugSettingsController::AddSC);
    View().Configure({.toggleEasyGrabCallback = Bind(&UIDebugSettingsController::ToggleEasyGrab),
                      .add1SCCallback = [addSC] { addSC(1); },
                      .add10SCCallback = [addSC] { addSC(10); },
                      .add100SCCallback = [addSC] { addSC(100); },
                      .clearUserDataCallback = Bind(&UIDebugSettingsController::ClearUserData),
                      .grantAllCostumesCallback = Bind(&UIDebugSettingsController::GrantAllCostumes),
                      .closeCallback = _closeCallback},
                     EasyGrab());
}

}  // namespace GameScene
