/*
 * Keeps balances in the player's data model and checks them against the currency list. Adding and
 * spending both work out a new balance and hand it to SetCurrencyBalance(), the one place that
 * restricts, stores and announces it. The constructor makes the wallet reachable through the
 * locator.
 */
#include "framework/services/wallet/UserWallet.h"

#include "base/text/Format.h"
#include "base/values/Saturate.h"
#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "framework/services/wallet/CurrencyData.h"
#include "framework/services/wallet/UserWalletDataModel.h"

namespace VeskEngineCore {
namespace {

// With a cap of 100, 150 becomes 100. A balance of -20 becomes 0 unless the currency can be
// negative.
int Restrict(const CurrencyData& currency, int balance) {
    if (balance > currency.MaxCap()) {
        DebugLog::LogWarning(base::Format("Restricting currency {0} to max-cap", currency.Id));
        balance = currency.MaxCap();
    }
    if (balance < 0 && !currency.CanBeNegative()) {
        DebugLog::LogWarning(base::Format("Restricting currency {0} to be non-negative", currency.Id));
        balance = 0;
    }
    return balance;
}

}  // namespace

UserWallet::UserWallet(const CurrencyDataListModel& currencyDataListModel, UserWalletDataModel& userWalletDataModel)
    : _currencyDataListModel(currencyDataListModel), _userWalletDataModel(userWalletDataModel) {
    InstanceLocator::RegisterInstance<IUserWallet>(*this);
}

int UserWallet::GetCurrencyBalance(int currencyId) const {
    const UserWalletItem* item = _userWalletDataModel.GetItemById(currencyId);
    return item ? item->Count : 0;
}

void UserWallet::SetCurrencyBalance(int currencyId, int balance) {
    // The id is checked before an entry is made, so that an unknown one adds nothing to the
    // player's data.
    balance = Restrict(RequireCurrency(currencyId), balance);
    if (!_userWalletDataModel.GetItemById(currencyId)) _userWalletDataModel.AddItem({{currencyId}});

    // Stored before the event is raised, so a listener that reads the balance gets the new one.
    const int oldBalance = std::exchange(_userWalletDataModel.EditItem(currencyId)->Count, balance);
    OnCurrencyBalanceChanged.Raise(currencyId, oldBalance, balance);
}

void UserWallet::AddCurrency(int currencyId, int amountToAdd) {
    SetCurrencyBalance(currencyId, base::SaturatingAdd(GetCurrencyBalance(currencyId), amountToAdd));
}

bool UserWallet::TrySpendCurrency(int currencyId, int amountToSpend) {
    if (!RequireCurrency(currencyId).CanBeNegative() && !CanAffordToSpend(currencyId, amountToSpend)) return false;

    // 64 bits hold what int cannot: -2000000000 less 1000000000 is -3000000000, which the cast
    // stops at -2147483648.
    const std::int64_t rest = std::int64_t{GetCurrencyBalance(currencyId)} - amountToSpend;
    SetCurrencyBalance(currencyId, base::SaturatingCast<int>(rest));
    return true;
}

bool UserWallet::CanAffordToSpend(int currencyId, int amount) const {
    // Goes through RequireCurrency() so that an unknown id fails instead of reading as 0.
    return GetCurrencyBalance(RequireCurrency(currencyId).Id) >= amount;
}

const CurrencyData& UserWallet::RequireCurrency(int currencyId) const {
    const CurrencyData* currency = _currencyDataListModel.GetItemById(currencyId);
    Assertions::Verify(currency != nullptr, base::Format("currencyData != null for currency id: {0}", currencyId));
    return *currency;
}

}  // namespace VeskEngineCore
