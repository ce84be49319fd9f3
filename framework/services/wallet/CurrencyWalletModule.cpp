/*
 * Builds the wallet over the two containers' models; the wallet's constructor then registers it.
 */
#include "framework/services/wallet/CurrencyWalletModule.h"

namespace VeskEngineCore {

base::Task<> CurrencyWalletModule::InitializeAsync() {
    Register();
    _wallet.emplace(CurrencyList(), _userWalletDataContainer->Model());
    return base::CompletedTask();
}

}  // namespace VeskEngineCore
