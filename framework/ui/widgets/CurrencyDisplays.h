// Labels for an amount of a currency, with its icon: one for the player's balance, one for a fixed amount.
#pragma once

#include "platform/engine/ui/Graphics.h"

namespace VeskEngineCore {

class CurrencyData;

/// Either the icon or the label may be absent. A currency without data keeps the icon as it is, and is not divided.
class CurrencyDisplayBase : public engine::Component {
public:
    /// With this id nothing is shown.
    static constexpr int kNoCurrency = -1;

protected:
    CurrencyDisplayBase(engine::Handle<engine::Image> currencyIconImage, engine::Handle<engine::Label> text,
                        int currencyId)
        : _currencyId(currencyId), _currencyIconImage(std::move(currencyIconImage)), _text(std::move(text)) {}

    /// Looks the currency up, and gives the icon its picture.
    void SetCurrency(int currencyId);
    void Show(int amount) const;

    int _currencyId;

private:
    const CurrencyData* _currencyData = nullptr;
    engine::Handle<engine::Image> _currencyIconImage;
    engine::Handle<engine::Label> _text;
};

/// Follows the wallet.
class UICurrencyDisplay final : public CurrencyDisplayBase {
public:
    UICurrencyDisplay(engine::Handle<engine::Image> currencyIconImage,
                      engine::Handle<engine::Label> currencyBalanceText, int currencyId = kNoCurrency)
        : CurrencyDisplayBase(std::move(currencyIconImage), std::move(currencyBalanceText), currencyId) {}

    void SetCurrencyId(int currencyId);

private:
    void Awake() override { SetCurrencyId(_currencyId); }

    base::Subscription _balanceChanged;
};

class UICurrencyAmountDisplay final : public CurrencyDisplayBase {
public:
    UICurrencyAmountDisplay(engine::Handle<engine::Image> currencyIconImage, engine::Handle<engine::Label> amountText,
                            int currencyId = kNoCurrency, int amount = 0)
        : CurrencyDisplayBase(std::move(currencyIconImage), std::move(amountText), currencyId), _amount(amount) {}

    void SetCurrencyCost(int currencyId, int amount);

private:
    void Awake() override { SetCurrencyCost(_currencyId, _amount); }

    int _amount;
};

}  // namespace VeskEngineCore
