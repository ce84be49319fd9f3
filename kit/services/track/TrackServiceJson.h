// TrackServiceJson: the track service's wire client. It turns calls and events into JSON bodies, posts them through
// the service client, and reads the replies. The batched service wraps it; only send keys and analytics flows reach
// it directly from there.
#pragma once

#include "kit/services/track/AppLoadIdProvider.h"
#include "kit/services/track/StandardProps.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Track {

/// The keys that a body may take from the session besides the standard properties.
enum class SessionKey { ClientId, OverrideSnid, Qid, FromPrimarySn, FromPrimaryQid, TargetPrimarySn, TargetPrimaryQid };

constexpr auto EnumNames(SessionKey) {
    using enum SessionKey;
    return base::NameTable<SessionKey>({{ClientId, "clientId"},
                                        {OverrideSnid, "overrideSnid"},
                                        {Qid, "qid"},
                                        {FromPrimarySn, "fromPrimarySn"},
                                        {FromPrimaryQid, "fromPrimaryQid"},
                                        {TargetPrimarySn, "targetPrimarySn"},
                                        {TargetPrimaryQid, "targetPrimaryQid"}});
}

/// The factory of the typed calls: each call's fields, written by its field writer, in a call object.
class JsonTrackCallFactory final : public TrackCallFactoryBase {
public:
    TrackCallPtr Create(const TrackCallArgs& call) const override;
    TrackCallPtr FromString(std::string_view source, std::string_view type, TrackCallTag tag) const override;
    TrackCallPtr FromString(std::string_view source, std::string_view type, const std::optional<std::string>& batchUuid,
                            std::int32_t batchIndex, TrackCallTag tag) const override;
};

/// Usable from any thread; holds no state between calls. Bodies are built on the calling thread, replies read on the
/// thread that ends the request. Stamps the events and calls it is given that have no batch id yet, so the caller
/// must not hand the same ones to two calls at once.
class TrackServiceJson final : public TrackServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackServiceJson";

    /// Without a strategy, the default one over `serviceClient`. Without a client, a provider or the hooks, a
    /// precondition fails and every later call fails the same way.
    TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                     std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                     std::shared_ptr<TrackHooks> trackHooks,
                     std::shared_ptr<const StandardPropsStrategyBase> standardPropsStrategy = nullptr,
                     std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider = nullptr);

    /// Nothing is queued here.
    void SendImmediately() override {}
    /// Posts to "/track/log" and the api's name; the reply "true" is a success.
    base::Task<Result<>> Log(TrackCallArgs call) override;

    base::Task<SendKeyResult> BuildSendKey(BuildSendKeyArgs request) override;
    base::Task<SendKeyResult> RebuildSendKey(RebuildSendKeyArgs request) override;
    base::Task<AnalyticsFlowResult> GetAnalyticsFlow(Text appId) override;
    base::Task<AnalyticsFlowResult> GetSandboxAndAnalyticsFlow(Text appId) override;

    base::Task<Result<>> LogConversionValue(std::int32_t value) override;
    base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Text attAuthStatus, Text attSurface) override;
    base::Task<Result<>> LogIosAdNetworkAttributionRegistration() override;

    base::Task<TrackMultiResult> LogMulti(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<TrackMultiResult> LogMultiCount(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<LogBatchOutcome> LogBatch(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<Result<TrackEventError>> LogEvent(TrackEventPtr trackEvent) override;
    /// Posts to "/track/events". A failure tells whether sending the same events again may succeed.
    base::Task<LogEventsOutcome> LogEvents(std::vector<TrackEventPtr> trackEvents) override;

    std::shared_ptr<const TrackCallFactoryBase> GetTrackCallFactory() const override { return _factory; }

    std::optional<std::int64_t> AppLoadId() override;
    std::optional<std::int64_t> CurrentAppLoadId() override;
    std::optional<std::int64_t> InitializeAppLoadId(std::string_view action, bool analyticsTriggered) override;
    std::optional<std::int64_t> RefreshAppLoadId(std::string_view action, bool analyticsTriggered) override;
    using TrackServiceBase::InitializeAppLoadId;
    using TrackServiceBase::RefreshAppLoadId;

private:
    template <typename TArgs>
    base::Task<Result<>> LogTyped(TArgs call);
    template <typename TArgs>
    bool WriteTail(JsonFragment& body, const TArgs& call) const;
    /// What the message calls and the send keys take from the session, in the order given. False without a session.
    bool WriteSessionKeys(JsonFragment& body, std::initializer_list<SessionKey> keys) const;
    /// "appLoadId", if there is one, and the object's end.
    std::string Finish(JsonFragment& body);
    base::Task<ServiceTextResult> Post(std::string_view path, std::string body) const;
    base::Task<SendKeyResult> PostSendKey(std::string_view path, std::string_view name, const auto& request);
    base::Task<AnalyticsFlowResult> PostAnalyticsFlow(std::string_view path, const Text& appId);
    base::Task<TrackMultiResult> PostMulti(std::string_view path, const std::vector<TrackCallPtr>& trackCalls,
                                           bool isCount);
    void RaiseGenerated(const TrackCallBase& call) const;

    std::shared_ptr<ServiceClientBase> _serviceClient;
    std::shared_ptr<TrackAppLoadIdProviderBase> _appLoadIdProvider;
    std::shared_ptr<TrackHooks> _trackHooks;
    std::shared_ptr<const StandardPropsStrategyBase> _standardProps;
    std::shared_ptr<TrackAppTransparencyProviderBase> _appTransparencyProvider;
    std::shared_ptr<const JsonTrackCallFactory> _factory;
};

}  // namespace Qorva::Track
