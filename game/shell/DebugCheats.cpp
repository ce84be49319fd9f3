#include "game/shell/DebugCheats.h"

#include "framework/services/AppConfig.h"
#include "platform/engine/Application.h"

namespace GameScene::DebugCheats {
namespace {

constexpr std::string_view kStoreKeyEasyGrabbing = "cheat-mode-easy-grabbing";

}  // namespace

bool GetCheatModeEasyGrabbing() {
    return VeskEngineCore::AppConfig::Instance()->Environment() != VeskEngineCore::AppEnvironment::Production &&
           engine::Application::Preferences().GetInt(kStoreKeyEasyGrabbing) == 1;
}

void SetCheatModeEasyGrabbing(bool cheatModeOn) {
    engine::Application::Preferences().SetInt(kStoreKeyEasyGrabbing, cheatModeOn ? 1 : 0);
}

}  // namespace GameScene::DebugCheats
