// UILootBoxConfirmationController: sells a loot box. The yes callback runs when the cost has been paid. It is up to
// either callback to remove the dialog.
#pragma once

#include "framework/ui/dialogs/DialogControllerBase.h"
#include "game/screens/shop/UILootBoxConfirmationView.h"

namespace Brindlewick {

class UILootBoxConfirmationController final : public VeskEngineCore::DialogControllerBase<UILootBoxConfirmationView> {
public:
    static constexpr char kPrefabPath[] = "Prefabs/UI/UILootBoxConfirmationView";

    UILootBoxConfirmationController(Token token, int cost, VeskEngineCore::Action yesButtonCallback,
                                    VeskEngineCore::Action noButtonCallback)
        : DialogControllerBase(token),
          _cost(cost),
          _yesButtonCallback(std::move(yesButtonCallback)),
          _noButtonCallback(std::move(noButtonCallback)) {}

private:
    std::string GetDialogViewPrefabPath() const override { return kPrefabPath; }
    void ConfigureView() override;

    bool CanAfford() const;
    void HandleYesButton();

    int _cost;
    VeskEngineCore::Action _yesButtonCallback;
    VeskEngineCore::Action _noButtonCallback;
};

}  // namespace Brindlewick
