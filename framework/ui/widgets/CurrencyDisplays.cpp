/*
 * Shows currency amounts in a label. SetCurrency looks up the data whose divisor Show needs, so it
 * has to come first. The balance display subscribes to the wallet and repaints on a change, while
 * the amount display shows the number it was given.
 */
#include "framework/ui/widgets/CurrencyDisplays.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/services/wallet/CurrencyWalletModule.h"
#include "framework/utils/DeviceInfo.h"

namespace VeskEngineCore {

void CurrencyDisplayBase::SetCurrency(int currencyId) {
    _currencyId = currencyId;
    _currencyData = CurrencyWalletModule::Instance()->CurrencyList().GetItemById(currencyId);
    if (!_currencyData)
        DebugLog::LogWarning(base::Format("Couldn't find currency-data for currency id: {0}", currencyId));
    else if (_currencyIconImage)
        _currencyIconImage->sprite = engine::Sprite::Load(_currencyData->IconSpritePath());
}

void CurrencyDisplayBase::Show(int amount) const {
    if (!_text) return;
    // An amount too small for two decimals shows as the format writes it, with no digits.
    const double shown = static_cast<double>(amount) / (_currencyData ? _currencyData->DisplayDivideBy() : 1);
    // With a divisor of 100, an amount of 1250 becomes 12.5. Zero is written by hand, because the
    // pattern gives no digit for it.
    _text->SetText(amount == 0 ? "0" : DeviceInfo::FormatNumber(shown, "#.##"));
}

void UICurrencyDisplay::SetCurrencyId(int currencyId) {
    _currencyId = currencyId;
    // Done before the id is tested, so that a display set to no currency stops following the old
    // one.
    _balanceChanged.Reset();
    if (currencyId < 0) return;

    SetCurrency(currencyId);
    IUserWallet& wallet = *UserWallet::Instance();
    Show(wallet.GetCurrencyBalance(currencyId));
    _balanceChanged = wallet.OnCurrencyBalanceChanged.Subscribe([this](int changedId, int, int newBalance) {
        if (changedId == _currencyId) Show(newBalance);
    });
}

void UICurrencyAmountDisplay::SetCurrencyCost(int currencyId, int amount) {
    // Awake shows the stored pair again, so a call before waking is not lost.
    _currencyId = currencyId;
    _amount = amount;
    if (currencyId < 0) return;
    SetCurrency(currencyId);
    Show(amount);
}

}  // namespace VeskEngineCore
