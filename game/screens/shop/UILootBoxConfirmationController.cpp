/*
 * Offers a loot box at a fixed cost and takes the payment. The view receives the price, whether
 * the wallet covers it, and the two answers: no goes straight to the caller, while yes comes to
 * HandleYesButton(), which spends the cost before telling the caller.
 */
#include "game/screens/shop/UILootBoxConfirmationController.h"

#include "framework/logging/DebugLog.h"
#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/shell/AppStats.h"

namespace Brindlewick {

using Data::AppConstants::SoftCurrency1Id;
using VeskEngineCore::UserWallet;

void UILootBoxConfirmationController::ConfigureView() {
    View().Configure(_cost, CanAfford(), Bind(&UILootBoxConfirmationController::HandleYesButton), _noButtonCallback);
}

bool UILootBoxConfirmationController::CanAfford() const {
    return UserWallet::Instance()->CanAffordToSpend(SoftCurrency1Id, _cost);
}

void UILootBoxConfirmationController::HandleYesButton() {
    // Asked again because the view's answer dates from ConfigureView(), and the balance may have
    // changed since. On failure neither callback runs, so the offer stays open.
    if (!CanAfford() || !UserWallet::Instance()->TrySpendCurrency(SoftCurrency1Id, _cost)) {
        VeskEngineCore::DebugLog::LogWarning("Something went wrong trying to spend currency");
        return;
    }
    VeskEngineCore::InvokeIfSet(_yesButtonCallback);
    AppStats::LogLootBoxPurchase(_cost);
}

}  // namespace Brindlewick
