// UserWallet: reads and changes the player's balances, within what each currency allows.
#pragma once

#include "base/events/Event.h"
#include "framework/services/InstanceLocator.h"

namespace VeskEngineCore {

class CurrencyData;
class CurrencyDataListModel;
class UserWalletDataModel;

/// Except for GetCurrencyBalance(), an id that names no currency fails through Assertions::Verify(). Sums stop at the
/// ends of the 32-bit range.
class IUserWallet : public IInstance {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.IUserWallet";

    virtual int GetCurrencyBalance(int currencyId) const = 0;
    /// Lowers the balance to the currency's cap, and raises it to 0 unless the currency can be negative.
    virtual void SetCurrencyBalance(int currencyId, int balance) = 0;
    virtual void AddCurrency(int currencyId, int amountToAdd) = 0;
    /// False, and no change, when the balance is too low and the currency cannot be negative.
    virtual bool TrySpendCurrency(int currencyId, int amountToSpend) = 0;
    virtual bool CanAffordToSpend(int currencyId, int amount) const = 0;

    /// Raised with the currency's id, the old balance and the new one whenever a balance is set, even to what it was.
    base::Event<int, int, int> OnCurrencyBalanceChanged;
};

class UserWallet final : public IUserWallet {
public:
    static InstanceRef<IUserWallet> Instance() { return InstanceLocator::Instance<IUserWallet>(); }

    /// Registers itself. The models must outlive it.
    UserWallet(const CurrencyDataListModel& currencyDataListModel, UserWalletDataModel& userWalletDataModel);

    int GetCurrencyBalance(int currencyId) const override;
    void SetCurrencyBalance(int currencyId, int balance) override;
    void AddCurrency(int currencyId, int amountToAdd) override;
    bool TrySpendCurrency(int currencyId, int amountToSpend) override;
    bool CanAffordToSpend(int currencyId, int amount) const override;

private:
    const CurrencyData& RequireCurrency(int currencyId) const;

    const CurrencyDataListModel& _currencyDataListModel;
    UserWalletDataModel& _userWalletDataModel;
};

}  // namespace VeskEngineCore
