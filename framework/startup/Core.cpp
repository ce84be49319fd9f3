/*
 * Brings the app up in two timed phases: the start-up steps as one serial group, and then the app
 * loader. When both are through, it makes sure there is an event system, removes the loading
 * indicator and the failure message, and sends the counts. An exception that escapes the sequence
 * reaches the callback in Start(), which hands it to HandleFailure(). A step whose task faults
 * does not get that far, since the group drops its error.
 */
#include "framework/startup/Core.h"

#include "framework/diagnostics/PerformanceMonitor.h"
#include "framework/logging/DebugLog.h"
#include "framework/utils/DeviceInfo.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/EventSystem.h"

namespace VeskEngineCore {
namespace {

void LogDuration(std::string_view phase, double milliseconds) {
    DebugLog::LogInfo(LogChannels::START_UP,
                      base::Format("{0} complete in {1} ms", phase, DeviceInfo::FormatNumber(milliseconds, "##.##")));
}

}  // namespace

Core::Core(Parts parts) : _parts(std::move(parts)), _steps(kInitializationSequenceName, {}, LogChannels::START_UP) {}

void Core::Start() {
    DebugLog::SetGlobalPrefix("VESK: ");
    Await(InitializationSequence()).OnDone([this](const base::Task<>& sequence) {
        try {
            // Result() rethrows what the sequence failed with; without this call HandleFailure()
            // would not run.
            sequence.Result();
        } catch (...) {
            HandleFailure(std::current_exception());
        }
    });
}

base::Task<> Core::InitializationSequence() {
    AddSteps();
    const auto initialization = RunTimed(kInitializationSequenceName, &_steps);
    LogDuration("Initialization", co_await initialization);

    const auto appLoad = RunTimed(kAppLoadSequenceName, &*_parts.appLoader);
    // Unlike a step's, a fault of the loader is rethrown here and fails the start-up.
    const double appLoadMilliseconds = co_await appLoad;
    LogDuration("AppLoad", appLoadMilliseconds);

    EnsureEventSystem();
    engine::Destroy(_parts.appLoadingIndicator);
    engine::Destroy(std::exchange(_parts.failureMessage, nullptr));  // Whatever fails from here on, the game is up.
    SendStartUpCounts(appLoadMilliseconds);
}

void Core::AddSteps() {
    Assertions::VerifyNotNull(_parts.sharedInit, "SharedInit");
    std::vector<IInitializable*> steps{_parts.sharedInit.Get(), _parts.dataModelsLoader.Get()};
    if (_parts.userDataModelsLoader) {
        if (!_parts.bootstrapUserDataCopier) DebugLog::LogWarning("BootstrapUserDataCopier not provided");
        steps.insert(steps.end(), {_parts.bootstrapUserDataCopier.Get(), _parts.userDataModelsLoader.Get()});
    }
    steps.insert(steps.end(), {_parts.appConfig.Get(), _parts.currencyWalletModule.Get(), _parts.parloModule.Get(),
                               _parts.appTrackingTransparencyModule.Get()});
    Assertions::VerifyNotNull(_parts.appInit, "AppInit");
    steps.push_back(_parts.appInit.Get());

    // Unset parts are dropped here, since AddInitializable() would log a warning for each.
    for (IInitializable* step : steps)
        if (step) _steps.AddInitializable(step);
}

// The name is taken by value because the coroutine needs it again after the await, when a caller's
// string may be gone.
base::Task<double> Core::RunTimed(std::string operationName, IInitializable* step) {
    PerformanceMonitor::Instance().GetOperationTimer().StartOperation(operationName);
    co_await Await(step->InitializeAsync());
    co_return PerformanceMonitor::Instance().GetOperationTimer().EndOperationAndGetMillisecs(operationName);
}

void Core::EnsureEventSystem() {
    // Looked for once the scenes are in, so that one they bring is used and a second is not added.
    if (!engine::Scenes::FindComponent<engine::EventSystem>()) {
        engine::GameObject& events = GetGameObject().AddChild("EventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::StandaloneInputModule>();
    }
}

void Core::SendStartUpCounts(double appLoadMilliseconds) const {
    const std::string appId = AppConfig::Instance()->AppId();
    IParloBridge* bridge = _parts.parloModule ? _parts.parloModule->Bridge() : nullptr;
    if (!bridge) return;

    bridge->LogCount({.counter = "loadingInit",
                      .kingdom = "sku",
                      .phylum = bridge->OperatingSystem(),
                      .className = bridge->DeviceModel(),
                      .family = appId});
    // The load time goes out in seconds: 2500 ms become 2.5.
    bridge->LogCount(
        {.counter = "loadingInit",
         .kingdom = "complete",
         .phylum = DeviceInfo::FormatNumber(static_cast<float>(engine::Time::RealtimeSinceStartup()), "F2"),
         .className = DeviceInfo::FormatNumber(appLoadMilliseconds / 1000, "F2")});
}

void Core::HandleFailure(const std::exception_ptr& error) {
    DebugLog::LogError(LogChannels::START_UP, "Start-up failed: " + base::Describe(error));
    engine::Destroy(_parts.appLoadingIndicator);
    // The sequence clears this handle once the scenes are in, so a later failure is logged without
    // showing the message.
    if (_parts.failureMessage) _parts.failureMessage->SetActive(true);
}

}  // namespace VeskEngineCore
