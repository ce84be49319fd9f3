// UILootBoxConfirmationView: the offer of a loot box, with its price and a flicker of what may be in it.
#pragma once

#include <vector>

#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/utils/Action.h"
#include "platform/engine/ui/Graphics.h"

namespace Brindlewick {

class UILootBoxConfirmationView final : public VeskEngineCore::DialogViewBase {
public:
    struct Parts {
        engine::Handle<engine::Label> cost;
        engine::Handle<engine::GameObject> enabledBuyButton;
        engine::Handle<engine::GameObject> disabledBuyButton;
        /// Shown one at a time.
        std::vector<engine::Handle<engine::GameObject>> rewardImages;
    };

    explicit UILootBoxConfirmationView(Parts parts) : _parts(std::move(parts)) {}

    void Configure(int cost, bool canAfford, VeskEngineCore::Action yesButtonCallback,
                   VeskEngineCore::Action noButtonCallback);

    void OnYesButtonClicked() { VeskEngineCore::InvokeIfSet(_yesButtonCallback); }
    void OnNoButtonClicked() { VeskEngineCore::InvokeIfSet(_noButtonCallback); }

private:
    base::Routine CycleRewardImages();

    Parts _parts;
    VeskEngineCore::Action _yesButtonCallback;
    VeskEngineCore::Action _noButtonCallback;
};

}  // namespace Brindlewick
