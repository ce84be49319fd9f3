// SharedState: what the analytics service and its telemetry share: the settings, the track service, the stored
// settings, device values read once, the session, the current game phase and user data, and the clock. The analytics
// module builds one per container.
#pragma once

#include <functional>
#include <span>

#include "base/tasks/Task.h"
#include "base/text/Format.h"
#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/foundation/results/Result.h"
#include "kit/metrics/analytics/AnalyticsSettings.h"
#include "kit/metrics/analytics/LogServiceAdapter.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Analytics {

/// Used from the main thread only; it takes no lock.
class SharedState : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.Analytics.SharedState";

    /// With any of the three missing, a precondition fails for each, and nothing is kept.
    SharedState(std::shared_ptr<const AnalyticsSettings> settings,
                std::shared_ptr<Track::TrackServiceBase> trackService, std::shared_ptr<PreferencesBase> preferences);

    /// Watches a track call's task on whatever thread ends it: a fault is logged as an error and a cancellation as a
    /// warning, both naming (action, parameter); `onSuccess` runs when the result is a success. A failed result is
    /// left alone.
    static void Callback(const base::Task<Result<>>& task, std::string actionName, std::string parameter,
                         std::function<void()> onSuccess = {});

    base::DateTime UtcNow() const { return utcNowFunction ? utcNowFunction() : DefaultUtcNow(); }
    /// Logs "{0}() has been called before OnAppStarted()." when the app has not started, unless errors are off.
    bool CheckStarted(std::string_view methodName) const;
    const std::shared_ptr<Adapters::LogServiceBase>& LogServiceFacade() const;
    /// "InCoreLoop", or "InCoreLoop-boss" with user data.
    static std::string GetCurrentGamePhase(GamePhase phase, std::string_view userData);
    /// Every common field but the category, from the current phase and user data or from the given ones.
    void FillBuilder(Adapters::LogBuilderBase& builder) const {
        FillBuilder(builder, currentGamePhase, currentUserData);
    }
    void FillBuilder(Adapters::LogBuilderBase& builder, GamePhase gamePhase, std::string_view userData) const;
    /// Error lines of the shared state, unless errors are off. The second form fills the text's {0}, {1}, … with
    /// `parameters`.
    void LogError(std::string_view text) const;
    void LogError(std::string_view text, std::span<const base::FormatArgument> parameters) const;

    bool enableLoggerError = true;
    std::shared_ptr<const AnalyticsSettings> settings;
    /// Replaceable; empty means the kit's clock.
    std::function<base::DateTime()> utcNowFunction;
    std::shared_ptr<Track::TrackServiceBase> trackService;
    std::shared_ptr<PreferencesBase> preferences;
    std::string cachedDeviceModel;
    Qorva::ClientId cachedClientId = Qorva::ClientId::Unknown;
    double cachedDeviceMemoryMB = 0;
    std::string cachedCarrierName;
    bool isOffline = false;
    std::optional<std::string> sessionId;
    bool hasStarted = false;
    GamePhase currentGamePhase = GamePhase::InGame;
    std::string currentUserData;

private:
    static base::DateTime DefaultUtcNow();
};

}  // namespace Qorva::Analytics
