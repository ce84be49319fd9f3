// Core: the component of the start-up scene that brings the app up: the start-up steps, and then the app's scenes.
#pragma once

#include "framework/data/DataModelsLoader.h"
#include "framework/data/UserDataModelsLoader.h"
#include "framework/services/AppConfig.h"
#include "framework/services/AppTrackingTransparency.h"
#include "framework/services/ParloModule.h"
#include "framework/services/wallet/CurrencyWalletModule.h"
#include "framework/startup/AppInitBase.h"
#include "framework/startup/AppLoaderBase.h"
#include "framework/startup/SharedInit.h"

namespace VeskEngineCore {

/// The scene must have a PerformanceMonitor, and keep it, Core and all the parts across scene loads.
class Core final : public engine::Component {
public:
    static constexpr char kInitializationSequenceName[] = "StartUp Init";
    static constexpr char kAppLoadSequenceName[] = "StartUp AppLoad";

    /// The steps run in this order. One that is not set is left out.
    struct Parts {
        NotNull<engine::Handle<SharedInit>> sharedInit;
        engine::Handle<DataModelsLoader> dataModelsLoader;
        /// Runs only when there is a loader for its files.
        engine::Handle<BootstrapUserDataCopier> bootstrapUserDataCopier;
        engine::Handle<UserDataModelsLoader> userDataModelsLoader;
        engine::Handle<AppConfig> appConfig;
        engine::Handle<CurrencyWalletModule> currencyWalletModule;
        engine::Handle<ParloModule> parloModule;
        engine::Handle<AppTrackingTransparency> appTrackingTransparencyModule;
        NotNull<engine::Handle<AppInitBase>> appInit;
        NotNull<engine::Handle<AppLoaderBase>> appLoader;

        /// Destroyed when the start-up has ended, in whatever way.
        engine::Handle<engine::GameObject> appLoadingIndicator;
        /// An inactive object, which is shown in the indicator's place when the start-up fails.
        engine::Handle<engine::GameObject> failureMessage;
    };

    explicit Core(Parts parts);

private:
    void Start() override;

    base::Task<> InitializationSequence();
    void AddSteps();
    /// Gives the milliseconds that the step took.
    base::Task<double> RunTimed(std::string operationName, IInitializable* step);
    void EnsureEventSystem();
    void SendStartUpCounts(double appLoadMilliseconds) const;
    void HandleFailure(const std::exception_ptr& error);

    Parts _parts;
    InitializableSerialGroup _steps;
};

}  // namespace VeskEngineCore
