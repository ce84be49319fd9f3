// AdjustTrackerStrategy: the tracking strategy through which the user-acquisition tracker reaches the attribution
// provider's SDK. It starts the SDK with the session parameters "QID" and "AppLoadID", turns each tracked event into
// an SDK event with its token, keeps the events tracked before the start in a bounded queue, reports the device to
// the SDK at the start and to the track service once the SDK has confirmed an event, and pairs every confirmation
// or failure with the tracker event that caused it.
#pragma once

#include <deque>

#include "base/types/SharedObject.h"
#include "kit/metrics/acquisition/AdjustSettings.h"
#include "kit/metrics/acquisition/ExternalTrackService.h"
#include "kit/metrics/acquisition/TrackerStrategyBase.h"

namespace Qorva::UserAcquisition {

/// Main thread only, and so are the SDK's callbacks. Without a track facade nothing is mirrored or associated, and
/// the session's app-load id is the smallest 64-bit value.
class AdjustTrackerStrategy : public TrackerStrategyBase, public base::SharedObject<AdjustTrackerStrategy> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.AdjustTrackerStrategy";
    static constexpr std::string_view AdjustObjectName = "Adjust";

    using AdjustEventSuccessful = base::Event<const providers::AttributionEventSuccess&>;
    using AdjustEventUnsuccessful = base::Event<const providers::AttributionEventFailure&>;
    using AdjustAttributionChanged = base::Event<const providers::AttributionData&>;

    /// Without a wrapper, the settings' override, else one over the SDK. Without settings no session starts.
    AdjustTrackerStrategy(std::shared_ptr<ExternalFacades::TrackServiceBase> trackService,
                          std::shared_ptr<const AdjustSettings> settings, std::shared_ptr<AdjustWrapperBase> wrapper);

    void OnApplicationPaused() override {}
    void OnApplicationResumed() override {}
    /// False without an app token or without a required event's token; each is logged. A level or an environment
    /// that the SDK does not know throws base::NotImplementedException, once the scene object is made. A later call
    /// tries again.
    bool StartTrackingSession(const SessionStartSettings& settings) override;
    bool TrackEvent(const std::string& eventName, const std::optional<std::string>& currencyCode, double revenue,
                    const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters) override;
    bool HasCustomEventDefinition(const std::optional<std::string>& eventName) const override;
    void UpdateConversionValue(std::int32_t) override {}
    void SkAdRegisterForAttribution() override {}
    void AppInstallTime(std::int64_t installTime) override { AppInstallTimeOptional = installTime; }

    /// Sets the SDK's session parameter "AppLoadID". Nothing once disposed.
    void UpdateAppLoadId(std::int64_t appLoadId);

    // The SDK's callbacks. Absent data is reported as such, with the failure's own texts.
    void HandleEventSuccess(const std::optional<providers::AttributionEventSuccess>& data);
    void HandleEventFailure(const std::optional<providers::AttributionEventFailure>& data);
    void HandleAttributionChanged(const providers::AttributionData& data);
    /// The SDK's deferred deep link goes to OpenDeepLinkUrl.
    static void HandleDeferredDeepLink(const std::string& url);
    /// Process-wide.
    static const base::Event<const std::string&>& OpenDeepLinkUrl();

    const AdjustEventSuccessful& OnEventSuccess() const { return _onEventSuccess; }
    const AdjustEventUnsuccessful& OnEventFailure() const { return _onEventFailure; }
    const AdjustAttributionChanged& OnAttributionChange() const { return _onAttributionChange; }

    bool DisableAdjustSkAdNetwork = true;
    std::optional<std::int64_t> AppInstallTimeOptional;

protected:
    /// The class's own name, without its namespace, as the trace of each event gives it.
    virtual std::string_view ClassName() const { return "AdjustTrackerStrategy"; }

private:
    void OnDispose() override;
    bool Initialize(const SessionStartSettings& settings);
    bool HasRequiredTokens() const;
    void SendDeviceRecord();
    void Mirror(const std::string& eventName, const Token& token, const std::optional<std::string>& currencyCode,
                double revenue, const std::optional<TransactionInfo>& transactionInfo, const Parameters& parameters);
    void EndTrackerEvent(const std::string& token, const std::string& message, bool success);

    std::shared_ptr<const AdjustSettings> _adjustSettings;
    std::shared_ptr<AdjustWrapperBase> _adjustWrapper;
    std::shared_ptr<ExternalFacades::TrackServiceBase> _trackService;
    engine::Handle<engine::GameObject> _adjustObject;
    base::OrderedMap<std::string, std::deque<std::string>> _eventTokens;
    std::deque<UAEventParams> _untrackedEventQueue;
    base::Subscription _deviceAssociation;
    AdjustEventSuccessful _onEventSuccess;
    AdjustEventUnsuccessful _onEventFailure;
    AdjustAttributionChanged _onAttributionChange;
};

/// A strategy made from options, without the container. Its process-wide events hear the callbacks of every strategy.
class AdjustTracker final : public AdjustTrackerStrategy {
public:
    explicit AdjustTracker(const AdjustOptions& options);

    /// The settings that options give: the eight events besides purchase verification, and no app secret.
    static std::shared_ptr<AdjustSettings> ConvertOptionsToSettings(const AdjustOptions& options);

    static const AdjustEventSuccessful& ClassWideEventSuccess();
    static const AdjustEventUnsuccessful& ClassWideEventFailure();
    static const AdjustAttributionChanged& ClassWideAttributionChange();

    static void RaiseAdjustEventSuccess(const providers::AttributionEventSuccess& data);
    static void RaiseAdjustEventFailure(const providers::AttributionEventFailure& data);
    static void RaiseAdjustAttributionChanged(const providers::AttributionData& data);

protected:
    std::string_view ClassName() const override { return "AdjustTracker"; }
};

/// Over the shared SDK.
class AdjustWrapper final : public AdjustWrapperBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.AdjustWrapper";

    std::string ToString() const override { return std::string(kTypeName); }
    engine::Handle<engine::GameObject> CreateAdjustSceneObject() override;
    void AddPurchaseComponent(engine::Handle<engine::GameObject>) override {}
    void Initialize(providers::AttributionConfig config) override;
    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override;
    void SetEnabled(bool enabled) override;
    void TrackEvent(providers::AttributionEvent event) override;
};

/// Keeps what the strategy gives it instead of reaching the SDK, and plays the SDK's callbacks back on demand: for an
/// app or a test that must not start the SDK. Main thread only.
class MockAdjustWrapper final : public AdjustWrapperBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.MockAdjustWrapper";

    std::string ToString() const override { return std::string(kTypeName); }
    /// A scene object of that name, which is not kept across loads.
    engine::Handle<engine::GameObject> CreateAdjustSceneObject() override;
    void AddPurchaseComponent(engine::Handle<engine::GameObject>) override {}
    void Initialize(providers::AttributionConfig config) override;
    void AddSessionCallbackParameter(const std::string&, const std::string&) override {
        TestAddedSessionCallbackParameter = true;
    }
    void SetEnabled(bool) override {}
    void TrackEvent(providers::AttributionEvent event) override { AdjustEvents.push_back(std::move(event)); }

    // Through the callbacks of the last configuration; nothing before Initialize() or for a callback it lacks.
    void FireEventSuccessDelegate(const providers::AttributionEventSuccess& data) const;
    void FireEventFailureDelegate(const providers::AttributionEventFailure& data) const;
    void FireAttributionChangedDelegate(const providers::AttributionData& data) const;

    bool TestAdjustAwake = false;
    bool TestAdjustStarted = false;
    bool TestAddedSessionCallbackParameter = false;
    /// The last configuration given to Initialize().
    std::optional<providers::AttributionConfig> TestAdjustConfig;
    std::vector<providers::AttributionEvent> AdjustEvents;
};

}  // namespace Qorva::UserAcquisition
