/*
 * Shows the price, the buy button that fits the player's balance, and a changing picture of the
 * possible rewards. Configure() sets all this up and starts the routine that switches the
 * pictures.
 */
#include "game/screens/shop/UILootBoxConfirmationView.h"

#include "platform/engine/Random.h"

namespace Brindlewick {

void UILootBoxConfirmationView::Configure(int cost, bool canAfford, VeskEngineCore::Action yesButtonCallback,
                                          VeskEngineCore::Action noButtonCallback) {
    _parts.cost->SetText("x " + std::to_string(cost));
    _parts.enabledBuyButton->SetActive(canAfford);
    _parts.disabledBuyButton->SetActive(!canAfford);
    _yesButtonCallback = std::move(yesButtonCallback);
    _noButtonCallback = std::move(noButtonCallback);

    // Stops the routine of an earlier Configure(); otherwise two would switch the same pictures
    // against each other.
    StopAllRoutines();
    StartRoutine(CycleRewardImages());
}

base::Routine UILootBoxConfirmationView::CycleRewardImages() {
    constexpr float kFirstWaitSeconds = 1;
    constexpr float kSecondsPerImage = 0.2f;

    co_yield base::WaitForSeconds(kFirstWaitSeconds);
    // Has no end of its own; it runs until it is stopped from outside.
    while (true) {
        const int count = static_cast<int>(_parts.rewardImages.size());
        // Each draw ignores the last one, so an image can come up twice running and then stays for
        // 0.4 seconds instead of 0.2.
        const int shown = engine::Random::Range(0, count);
        for (int index = 0; index < count; ++index) _parts.rewardImages[index]->SetActive(index == shown);
        co_yield base::WaitForSeconds(kSecondsPerImage);
    }
}

}  // namespace Brindlewick
