#include "framework/ui/widgets/CurrencyDisplays.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/services/wallet/CurrencyWalletModule.h"
#include "framework/utils/DeviceInfo.h"

namespace VeskEngineCore {

void CurrencyDisplayBase::Show(int amount) {
    const CurrencyData* currency = CurrencyWalletModule::Instance()->CurrencyList().GetItemById(_currencyId);
    if (!currency) DebugLog::LogWarning(base::Format("Couldn't find currency-data for currency id: {0}", _currencyId));

    if (currency && _currencyIconImage) _currencyIconImage->sprite = engine::Sprite::Load(currency->IconSpritePath());
    if (!_text) return;

    const double shown = static_cast<double>(amount) / (currency ? currency->DisplayDivideBy() : 1);
    const std::string digits = DeviceInfo::FormatNumber(shown, "#.##");
    _text->SetText(digits.empty() ? "0" : digits);
}

void UICurrencyDisplay::SetCurrencyId(int currencyId) {
    _currencyId = currencyId;
    _balanceChanged.Reset();
    if (currencyId < 0) return;

    IUserWallet& wallet = *UserWallet::Instance();
    Show(wallet.GetCurrencyBalance(currencyId));
    _balanceChanged = wallet.OnCurrencyBalanceChanged.Subscribe([this](int changedId, int, int newBalance) {
        if (changedId == _currencyId) Show(newBalance);
    });
}

void UICurrencyAmountDisplay::SetCurrencyCost(int currencyId, int amount) {
    _currencyId = currencyId;
    _amount = amount;
    if (currencyId >= 0) Show(amount);
}

}  // namespace VeskEngineCore
