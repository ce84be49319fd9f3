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
namespace {

using namespace VeskEngineCore;

void ToggleEasyGrab() {
    DebugCheats::SetCheatModeEasyGrabbing(!DebugCheats::GetCheatModeEasyGrabbing());
}

void AddSC(int amount) {
    UserWallet::Instance()->AddCurrency(Data::AppConstants::SoftCurrency1Id, amount);
}

void GrantAllCostumes() {
    for (const Data::SkinData& skin : Data::AppDataModels::Instance()->SkinList().Items())
        Data::UserDataModels::Instance()->UserSkins().AddSkinToOwnedSkins(skin.Id);
}

void ClearUserData() {
    DataModelsDebug::ClearUserData();
    engine::RequestQuit();
}

}  // namespace

void UIDebugSettingsController::ConfigureView() {
    Assertions::Verify(AppConfig::Instance()->Environment() != AppConfig::Environment_t::Production,
                       "No debug-settings in Production builds");
    View().Configure({.toggleEasyGrabCallback = ToggleEasyGrab,
                      .add1SCCallback = [] { AddSC(1); },
                      .add10SCCallback = [] { AddSC(10); },
                      .add100SCCallback = [] { AddSC(100); },
                      .clearUserDataCallback = ClearUserData,
                      .grantAllCostumesCallback = GrantAllCostumes,
                      .closeCallback = _closeCallback},
                     DebugCheats::GetCheatModeEasyGrabbing());
}

}  // namespace GameScene
