// TrackerStrategyBase: what the user-acquisition tracker asks of each attribution SDK that it reports to.
#pragma once

#include "base/events/Event.h"
#include "base/tasks/Task.h"
#include "base/time/TimeSpan.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/metrics/acquisition/UATypes.h"

namespace Qorva::UserAcquisition {

/// Main thread only. The tracker subscribes to the two events when it starts the strategy's session.
class TrackerStrategyBase : public Disposable {
public:
    using TrackEventHandler = base::Event<const TrackerStrategyBase&, const UATrackEventInfo&>;

    virtual bool IsTrackingEnabled() const { return trackingSessionStarted; }
    virtual void OnApplicationPaused() = 0;
    virtual void OnApplicationResumed() = 0;
    /// Starts the SDK with the settings. True once it runs.
    virtual bool StartTrackingSession(const SessionStartSettings& settings) = 0;
    /// True when the event was handed to the SDK, or kept for it.
    virtual bool TrackEvent(const std::string& eventName, const std::optional<std::string>& currencyCode,
                            double revenue, const std::optional<TransactionInfo>& transactionInfo,
                            const Parameters& parameters) = 0;
    /// Whether the strategy can send that event.
    virtual bool HasCustomEventDefinition(const std::optional<std::string>& eventName) const = 0;
    // For ad-network attribution on another platform; nothing calls them here.
    virtual void UpdateConversionValue(std::int32_t value) = 0;
    virtual void SkAdRegisterForAttribution() = 0;
    virtual void AppInstallTime(std::int64_t installTime) = 0;
    virtual void Disable() {}

    bool trackingSessionStarted = false;
    SessionStartSettings trackingSessionSettings;
    /// Raised as a tracked event goes to the SDK, and as the SDK confirms or fails it.
    TrackEventHandler OnTrackEventStarted;
    TrackEventHandler OnTrackEventEnded;
};

using StrategyArray = std::vector<std::shared_ptr<TrackerStrategyBase>>;

/// The source of the conversion value that another platform's ad-network attribution expects. Kept, never asked, here.
class SKAdConversionValueAdapterBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.SKAdConversionValueAdapterBase";

    enum class ConversionRequestResult : std::int32_t {
        Success = 0,
        NotAvailable = 1,
        ServiceError = 2,
        InternalError = 3,
        OtherError = 4,
    };

    struct ConversionResult {
        ConversionRequestResult Status = ConversionRequestResult::NotAvailable;
        std::int32_t ConversionValue = -1;
        bool operator==(const ConversionResult&) const = default;
    };

    struct ConversionConfiguration {
        bool UseQorvaCv = false;
        base::TimeSpan MaxCvUpdateTimeSec{};
        base::TimeSpan CvPollIntervalSec{};
        std::int32_t ReservedErrorValue = 0;
        bool operator==(const ConversionConfiguration&) const = default;
    };

    virtual ~SKAdConversionValueAdapterBase() = default;

    /// Absent when no configuration could be had.
    virtual base::Task<std::optional<ConversionConfiguration>> GetConfigurationAsync() = 0;
    /// Absent only when the operating system's version is unknown.
    virtual base::Task<std::optional<ConversionResult>> GetConversionValueAsync() = 0;
};

}  // namespace Qorva::UserAcquisition
