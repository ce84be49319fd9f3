// CurrencyWalletModule: the start-up step that builds the wallet, and then owns it.
#pragma once

#include <optional>

#include "framework/logging/Assertions.h"
#include "framework/services/ServiceStep.h"
#include "framework/services/wallet/CurrencyData.h"
#include "framework/services/wallet/UserWallet.h"
#include "framework/services/wallet/UserWalletDataModel.h"

namespace VeskEngineCore {

class CurrencyWalletModule final : public ServiceStep<CurrencyWalletModule> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.CurrencyWalletModule";

    /// Both containers must be loaded before this step runs, and live as long as the module.
    CurrencyWalletModule(engine::Handle<CurrencyDataListContainer> currencyDataListContainer,
                         engine::Handle<UserWalletDataModelContainer> userWalletDataContainer)
        : _currencyDataListContainer(std::move(currencyDataListContainer)),
          _userWalletDataContainer(std::move(userWalletDataContainer)) {}

    base::Task<> InitializeAsync() override;

    const CurrencyDataListModel& CurrencyList() const { return _currencyDataListContainer->Model(); }

private:
    NotNull<engine::Handle<CurrencyDataListContainer>> _currencyDataListContainer;
    NotNull<engine::Handle<UserWalletDataModelContainer>> _userWalletDataContainer;
    std::optional<UserWallet> _wallet;
};

}  // namespace VeskEngineCore
