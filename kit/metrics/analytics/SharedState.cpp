/*
 * Keeps the state common to analytics reports and copies it into log builders. The constructor
 * takes its three dependencies together and reads the device values once; FillBuilder() later
 * joins them with the session, the phase and a fresh memory figure. The enableLoggerError flag
 * silences CheckStarted() and LogError(), but not Callback(), which is static and logs regardless.
 */
#include "kit/metrics/analytics/SharedState.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"

namespace Qorva::Analytics {

SharedState::SharedState(std::shared_ptr<const AnalyticsSettings> settings,
                         std::shared_ptr<Track::TrackServiceBase> trackService,
                         std::shared_ptr<PreferencesBase> preferences) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(trackService, "trackService");
    checks.NotNull(preferences, "preferences");
    // After a failed check all three pointers stay null, which is why the methods below test
    // settings before reading it.
    if (!checks.IsSuccessful()) return;
    this->settings = std::move(settings);
    this->trackService = std::move(trackService);
    this->preferences = std::move(preferences);
    cachedDeviceModel = DeviceInformation::DeviceModel();
    cachedClientId = DeviceInformation::GetClientId();
    cachedDeviceMemoryMB = DeviceInformation::DeviceMemoryMB();
    cachedCarrierName = DeviceInformation::CarrierName();
}

void SharedState::Callback(const base::Task<Result<>>& task, std::string actionName, std::string parameter,
                           std::function<void()> onSuccess) {
    // The strings and onSuccess are moved into the handler because the task may end after the
    // caller has returned. The result is read only once a fault and a cancellation are ruled out.
    task.OnDone([actionName = std::move(actionName), parameter = std::move(parameter),
                 onSuccess = std::move(onSuccess)](const base::Task<Result<>>& ended) {
        if (ended.IsFaulted()) {
            Log<SharedState>::Error(ended.Error(), "Task for '{0}:{1}' is faulted", actionName, parameter);
        } else if (ended.IsCanceled()) {
            Log<SharedState>::Warn("Task for '{0}:{1}' is canceled.", actionName, parameter);
        } else if (ended.Result().IsSuccessful() && onSuccess) {
            onSuccess();
        }
    });
}

base::DateTime SharedState::DefaultUtcNow() {
    return TimeUtil::CurrentDateTime();
}

bool SharedState::CheckStarted(std::string_view methodName) const {
    if (hasStarted) return true;
    if (enableLoggerError) Log<SharedState>::Error("{0}() has been called before OnAppStarted().", methodName);
    return false;
}

const std::shared_ptr<Adapters::LogServiceBase>& SharedState::LogServiceFacade() const {
    // The method returns a reference, so the null pointer it gives without settings must outlive
    // the call.
    static const std::shared_ptr<Adapters::LogServiceBase> kNone;
    return settings ? settings->logServiceFacade : kNone;
}

std::string SharedState::GetCurrentGamePhase(GamePhase phase, std::string_view userData) {
    std::string text = base::NameOf(phase);
    if (!userData.empty()) text.append("-").append(userData);
    return text;
}

void SharedState::FillBuilder(Adapters::LogBuilderBase& builder, GamePhase gamePhase, std::string_view userData) const {
    builder.gamePhase = GetCurrentGamePhase(gamePhase, userData);
    // Without settings the version is empty, and a metric built from this builder then fails its
    // appVersion check.
    builder.appVersion = settings ? settings->appVersion : std::string();
    builder.memoryUsageMB = DeviceInformation::CurrentMemoryMB();
    builder.sessionId = sessionId;
    builder.deviceModel = cachedDeviceModel;
    builder.clientId = cachedClientId;
    builder.deviceMemoryMB = cachedDeviceMemoryMB;
    builder.carrierName = cachedCarrierName;
}

void SharedState::LogError(std::string_view text) const {
    if (enableLoggerError) Log<SharedState>::Error("{0}", text);
}

void SharedState::LogError(std::string_view text, std::span<const base::FormatArgument> parameters) const {
    // The finished text goes in as an argument, so braces that came from a parameter are not read
    // as placeholders.
    if (enableLoggerError) Log<SharedState>::Error("{0}", base::FormatList(text, parameters));
}

}  // namespace Qorva::Analytics
