// TrackServiceBase: the track service as the game, the facade and the metrics layer see it. Two classes implement
// it: the wire client, which sends each call at once, and the batched service, which queues every call as a track
// event and sends batches; the container hands out the batched one.
//
//     track->LogCount({.counter = "round_lost", .value = height});
//     track->LogEvent(TrackEventBuilder("count.round", "1.0.0").Datum("height", height).Build());
#pragma once

#include "base/tasks/Task.h"
#include "kit/services/track/TrackCallArgs.h"
#include "kit/services/track/TrackResults.h"

namespace Qorva::Track {

/// Makes the call objects of typed calls, and rebuilds them from stored text. Stateless; usable from any thread.
class TrackCallFactoryBase {
public:
    virtual ~TrackCallFactoryBase() = default;

    /// Null when the call's checks fail; they are logged.
    virtual TrackCallPtr Create(const TrackCallArgs& call) const = 0;
    /// `source` is the call's fields, as stored: JSON object members without their braces. Text that is no members
    /// throws, so that whoever reads it back can say which line it was: base::ArgumentException for what the writer's
    /// check refuses, a token that is no JSON or that stands where none may (`1x`, `"a":1 2`, `"a":1,`, `"a"::1`),
    /// and base::FormatException for what that check passes but members may not hold (`"a"`, `"a":`, `"a":"b":"c"`,
    /// `"a":{1}`). Null, after the failed check, for a call that its checks refuse: an empty type, or text that the
    /// writer takes but that does not begin with a key, such as a whole object.
    virtual TrackCallPtr FromString(std::string_view source, std::string_view type,
                                    TrackCallTag tag = TrackCallTag::None) const = 0;
    virtual TrackCallPtr FromString(std::string_view source, std::string_view type,
                                    const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                                    TrackCallTag tag = TrackCallTag::None) const = 0;

    // The forms below name the calls one by one.
    TrackCallPtr CreateCountTrack(CountArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateCountDetailTrack(CountDetailArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreatePerfTrack(PerfArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateLanguageTrack(LanguageArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateNumFriendsTrack(NumFriendsArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateAppFriendTrack(AppFriendArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateDemographicTrack(DemographicArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateAuthTrack(AuthArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateAssociateTrack(AssociateArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateEncryptAssociateTrack(EncryptAssociateArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateVisitTrack(VisitArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateVisitSendKeyTrack(VisitSendKeyArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateSessionTrack(SessionArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateInstallTrack(InstallArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateInstallSendKeyTrack(InstallSendKeyArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreatePreInstallTrack(PreInstallArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreatePreinstallSendkeyTrack(PreinstallSendkeyArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateUninstallTrack(UninstallArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateSocialTrack(SocialArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateSocialNetworkTransitionTrack(SocialNetworkTransitionArgs call) const {
        return Create(std::move(call));
    }
    TrackCallPtr CreateMilestoneTrack(MilestoneArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateLevelTrack(LevelArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateGoodsPurchaseTrack(GoodsPurchaseArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateGoodsUseTrack(GoodsUseArgs call) const { return Create(std::move(call)); }
    /// The amounts as real numbers.
    TrackCallPtr CreateEconomyTrack(const IntegerEconomyArgs& call) const { return Create(call.WithRealAmounts()); }
    TrackCallPtr CreateEconomyTrack(EconomyArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreatePaymentTrack(PaymentArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateUserAgentTrack(UserAgentArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateMessageTrack(MessageArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateMessageClickSendKeyTrack(MessageClickSendKeyArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateMessageClickTrack(MessageClickArgs call) const { return Create(std::move(call)); }
    TrackCallPtr CreateMessageSendKeyTrack(MessageSendKeyArgs call) const { return Create(std::move(call)); }
};

/// Usable from any thread, and never throws: every operation gives an ended task, or one that ends with the request.
class TrackServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackServiceBase";

    virtual ~TrackServiceBase() = default;

    /// Set by a wire client whose standard properties name the session's own network and Qid.
    bool IsThisDraft4Strategy() const { return _isThisDraft4Strategy; }

    /// Sends what is queued, now.
    virtual void SendImmediately() = 0;

    /// Any typed call. The forms below name them one by one.
    virtual base::Task<Result<>> Log(TrackCallArgs call) = 0;

    base::Task<Result<>> LogCount(CountArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogCountDetail(CountDetailArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogPerf(PerfArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogLanguage(LanguageArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogNumFriends(NumFriendsArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogAppFriend(AppFriendArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogDemographic(DemographicArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogAuth(AuthArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogVisit(VisitArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogVisitSendKey(VisitSendKeyArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogSession(SessionArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogInstall(InstallArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogInstallSendKey(InstallSendKeyArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogPreInstall(PreInstallArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogPreinstallSendkey(PreinstallSendkeyArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogUninstall(UninstallArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogAssociate(AssociateArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogEncryptAssociate(EncryptAssociateArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogSocialNetworkTransition(SocialNetworkTransitionArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogMilestone(MilestoneArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogLevel(LevelArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogMessageSendKey(MessageSendKeyArgs call) { return Log(std::move(call)); }
    /// Waits, in the batched service, until the service client is ready.
    base::Task<Result<>> LogMessage(MessageArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogMessageClickSendKey(MessageClickSendKeyArgs call) { return Log(std::move(call)); }
    /// Waits, in the batched service, until the service client is ready.
    base::Task<Result<>> LogMessageClick(MessageClickArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogSocial(SocialArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogGoodsPurchase(GoodsPurchaseArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogGoodsUse(GoodsUseArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogEconomy(EconomyArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogEconomy(const IntegerEconomyArgs& call) { return Log(call.WithRealAmounts()); }
    base::Task<Result<>> LogPayment(PaymentArgs call) { return Log(std::move(call)); }
    base::Task<Result<>> LogUserAgent(UserAgentArgs call) { return Log(std::move(call)); }

    // Answered by the server at once.
    virtual base::Task<SendKeyResult> BuildSendKey(BuildSendKeyArgs request) = 0;
    virtual base::Task<SendKeyResult> RebuildSendKey(RebuildSendKeyArgs request) = 0;
    virtual base::Task<AnalyticsFlowResult> GetAnalyticsFlow(Text appId) = 0;
    virtual base::Task<AnalyticsFlowResult> GetSandboxAndAnalyticsFlow(Text appId) = 0;

    // Of other platforms: here they succeed and send nothing.
    virtual base::Task<Result<>> LogConversionValue(std::int32_t value) = 0;
    virtual base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Text attAuthStatus, Text attSurface) = 0;
    base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Text attSurface) {
        return LogIosAppTrackingTransparencyConsent(std::nullopt, std::move(attSurface));
    }
    virtual base::Task<Result<>> LogIosAdNetworkAttributionRegistration() = 0;

    // Several calls or events at once. The batched service queues them; the wire client posts each list as one body.
    // The calls must be the factory's.
    virtual base::Task<TrackMultiResult> LogMulti(std::vector<TrackCallPtr> trackCalls) = 0;
    virtual base::Task<TrackMultiResult> LogMultiCount(std::vector<TrackCallPtr> trackCalls) = 0;
    virtual base::Task<LogBatchOutcome> LogBatch(std::vector<TrackCallPtr> trackCalls) = 0;
    virtual base::Task<Result<TrackEventError>> LogEvent(TrackEventPtr trackEvent) = 0;
    virtual base::Task<LogEventsOutcome> LogEvents(std::vector<TrackEventPtr> trackEvents) = 0;

    /// Null once the batched service is disposed.
    virtual std::shared_ptr<const TrackCallFactoryBase> GetTrackCallFactory() const = 0;

    // The app-load identity: the cold id of this process, and the id now in force. Asking for either makes the cold
    // id if there is none yet, which sends the start-up burst through this service. Absent once disposed.
    virtual std::optional<std::int64_t> AppLoadId() = 0;
    virtual std::optional<std::int64_t> CurrentAppLoadId() = 0;
    /// `action` names what asked; `analyticsTriggered` whether the analytics layer did.
    virtual std::optional<std::int64_t> InitializeAppLoadId(std::string_view action, bool analyticsTriggered) = 0;
    virtual std::optional<std::int64_t> RefreshAppLoadId(std::string_view action, bool analyticsTriggered) = 0;
    std::optional<std::int64_t> InitializeAppLoadId() { return InitializeAppLoadId(kDeprecatedApiAction, false); }
    std::optional<std::int64_t> RefreshAppLoadId() { return RefreshAppLoadId(kDeprecatedApiAction, false); }

protected:
    static constexpr std::string_view kDeprecatedApiAction = "DeprecatedAPI";

    void SetIsThisDraft4Strategy(bool value) { _isThisDraft4Strategy = value; }

private:
    bool _isThisDraft4Strategy = false;
};

}  // namespace Qorva::Track
