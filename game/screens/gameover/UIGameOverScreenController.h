// UIGameOverScreenController: shows the results of the current round. Its OK button banks the round's coins, returns
// to the main menu's state and removes the screen.
#pragma once

#include "game/screens/gameover/UIGameOverScreenView.h"

namespace GameScene {

class UIGameOverScreenController final : public VeskEngineCore::DialogControllerBase<UIGameOverScreenView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UIGameOverScreenView";

    UIGameOverScreenController(Token token, VeskEngineCore::Action onCloseCallback)
        : DialogControllerBase(token), _onCloseCallback(std::move(onCloseCallback)) {}

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    void HandleOkButtonClicked();

    VeskEngineCore::Action _onCloseCallback;
};

}  // namespace GameScene
