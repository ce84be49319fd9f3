/*
 * Tests AdjustTrackerStrategy, with the settings and options that configure it, from queueing to
 * teardown. Events tracked before a session starts wait in a queue, and the start replays them,
 * adds the device event and sets the session parameters. Confirmations then come back through the
 * SDK double or through a MockAdjustWrapper, are paired with pending events and associate the
 * device. RecordingFacade shows what is passed to the track service. Most tests build a strategy,
 * start it with Session() and call Step() when confirmations should arrive.
 */
#include <algorithm>

#include "kit/logger/Config.h"
#include "kit/metrics/acquisition/AdjustTrackerStrategy.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/metrics/acquisition/AcquisitionTest.h"

namespace Qorva::UserAcquisition {

namespace {

using ExternalFacades::Text;

/// Remembers the associations and mirror records it is given.
class RecordingFacade final : public ExternalFacades::TrackServiceBase {
public:
    // The trace of the strategy's constructor contains this text, so changing it breaks the test
    // that compares the trace.
    std::string ToString() const override { return "RecordingFacade"; }
    void LogAssociate(const Text& key, const Text& value1, const Text&, const Text&, const Text&, const Text&,
                      const Text&, const Text& value4) override {
        // Keeps the key, the first value and the last one, with an absent text as an empty part.
        // The tests match the key at the front and the device's adid at the end.
        associations.push_back(key.value_or("") + "/" + value1.value_or("") + "/" + value4.value_or(""));
    }
    using ExternalFacades::TrackServiceBase::LogAssociate;
    void LogConversionValue(std::int32_t) override {}
    void LogIosAdNetworkAttributionRegistration() override {}
    void LogIosAppTrackingTransparencyConsent(const Text&, const Text&) override {}
    void LogIosAppTrackingTransparencyConsent(const Text&) override {}
    // This fixed number comes back as the AppLoadID session parameter, "77".
    std::int64_t CurrentAppLoadId() const override { return 77; }
    void LogEvent(const ExternalFacades::QTrackTaxonomy& record) override {
        // Converted when it is received, so later checks compare plain fields such as Counter and
        // Kingdom.
        records.push_back(record.ToQTrackCountTaxonomy());
    }

    std::vector<std::string> associations;
    std::vector<ExternalFacades::QTrackCountTaxonomy> records;
};

// The level is a parameter so that tests can change it on a second start or pass a value the
// enumeration does not know.
SessionStartSettings Session(TrackerLogLevel level = TrackerLogLevel::Info) {
    SessionStartSettings::Builder builder(std::to_string(kValidQid), "5000123", TrackerEnvironment::Sandbox, "1.0");
    builder.LogLevel = level;
    return builder.Build();
}

class StrategyTest : public test::AppTest {
protected:
    // The null wrapper makes the strategy create its own AdjustWrapper, which talks to the SDK
    // double. The session is not started, so that tests can queue events first.
    std::shared_ptr<AdjustTrackerStrategy> Make(const AdjustSettings::Builder& settings = GameSettings()) {
        return std::make_shared<AdjustTrackerStrategy>(facade, settings.Build(), nullptr);
    }

    std::shared_ptr<RecordingFacade> facade = std::make_shared<RecordingFacade>();
};

}  // namespace

TEST_F(StrategyTest, KeepsAtMostTheQueueBoundBeforeTheStartAndReplaysInOrder) {
    const auto strategy = Make();
    // Counts from 0 to 500, so 501 events are accepted with a bound of 500, and the next one is
    // refused with a logged problem.
    for (int i = 0; i <= 500; ++i)
        EXPECT_TRUE(
            strategy->TrackEvent("LeveledUp", std::nullopt, 0, std::nullopt, {{"newLevel", std::to_string(i)}}));
    EXPECT_FALSE(strategy->TrackEvent("LeveledUp", std::nullopt, 0, std::nullopt, {}));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("Failed to queue up event LeveledUp")));

    ASSERT_TRUE(strategy->StartTrackingSession(Session()));
    // The 501 queued events and the device event make 502. The device event is sent last, after
    // the replay.
    ASSERT_EQ(Sdk().Events().size(), 502u);
    // Parameter 0 is event_name, so newLevel is at index 1; its number shows that the order was
    // kept.
    for (int i = 0; i <= 500; ++i) EXPECT_EQ(Sdk().Events()[i].callbackParameters.at(1).second, std::to_string(i));
    EXPECT_EQ(Sdk().Events().back().eventToken, "tkdevi");
    EXPECT_THAT(Sdk().SessionParameters(),
                ElementsAre(Pair("QID", std::to_string(kValidQid)), Pair("AppLoadID", "77")));

    // A second start only takes the new settings.
    EXPECT_TRUE(strategy->StartTrackingSession(Session(TrackerLogLevel::Error)));
    EXPECT_EQ(strategy->trackingSessionSettings.LogLevel, TrackerLogLevel::Error);
    EXPECT_EQ(Sdk().Events().size(), 502u);
}

TEST_F(StrategyTest, RefusesToStartWithoutWhatTheSdkNeeds) {
    auto noToken = GameSettings();
    noToken.AppToken = std::nullopt;
    // Purchase verification makes the PurchaseNotVerified event mandatory, and these settings
    // define no token for it.
    auto verification = GameSettings();
    verification.UsingPurchaseVerification = true;
    const struct {
        const char* name;
        AdjustSettings::Builder settings;
        SessionStartSettings session;
        const char* problem;
    } cases[] = {
        {"no app token", noToken, Session(), "Invalid app token."},
        {"purchase verification", verification, Session(), "Required event \"PurchaseNotVerified\""},
    };
    for (const auto& c : cases) {
        ClearLog();
        const auto strategy = Make(c.settings);
        EXPECT_FALSE(strategy->StartTrackingSession(c.session)) << c.name;
        // The settings are checked before the SDK is touched, so a refused start leaves it
        // unstarted.
        EXPECT_FALSE(Sdk().IsStarted()) << c.name;
        EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr(c.problem))) << c.name;
        // The events wait for a later start.
        EXPECT_TRUE(strategy->TrackEvent("AppOpen", std::nullopt, 0, std::nullopt, {})) << c.name;
    }
}

TEST_F(StrategyTest, AnUnknownLevelOrEnvironmentThrowsOnceTheSceneObjectIsMade) {
    SessionStartSettings unknownEnvironment = Session();
    // Like the level 9 below, this value lies outside the enumeration. The cast gets it past the
    // compiler, so the strategy has to reject it at run time.
    unknownEnvironment.Environment = static_cast<TrackerEnvironment>(2);
    for (const SessionStartSettings& session : {Session(static_cast<TrackerLogLevel>(9)), unknownEnvironment}) {
        const auto mock = std::make_shared<MockAdjustWrapper>();
        const auto strategy = std::make_shared<AdjustTrackerStrategy>(facade, GameSettings().Build(), mock);
        EXPECT_THROW(strategy->StartTrackingSession(session), base::NotImplementedException);
        // The exception comes between waking the wrapper and starting the SDK. That leaves a scene
        // object behind, which the strategy has to clean up.
        EXPECT_TRUE(mock->TestAdjustAwake);
        EXPECT_FALSE(mock->TestAdjustStarted);
        EXPECT_FALSE(strategy->trackingSessionStarted);
        // The failed start must not leave the strategy marked as started, or this call would
        // merely take over the settings and start nothing.
        EXPECT_TRUE(strategy->StartTrackingSession(Session())) << "a later start tries again";
        Step();
        const auto objects = engine::Scenes::ActiveObjects();
        EXPECT_EQ(std::ranges::count_if(
                      objects, [](const engine::GameObject* object) { return object->Name() == "MockAdjustWrapper"; }),
                  1)
            << "the object of the start that threw is gone";
        // Disposing and stepping removes this round's object as well. Otherwise the next round
        // would count two objects instead of one.
        strategy->Dispose();
        Step();
    }
}

TEST_F(StrategyTest, PairsEachConfirmationWithTheEventThatCausedItAndAssociatesTheDeviceOnce) {
    const auto strategy = Make();
    std::vector<UATrackEventInfo> started;
    std::vector<UATrackEventInfo> ended;
    const auto onStarted = strategy->OnTrackEventStarted.Subscribe(
        [&](const TrackerStrategyBase&, const UATrackEventInfo& info) { started.push_back(info); });
    const auto onEnded = strategy->OnTrackEventEnded.Subscribe(
        [&](const TrackerStrategyBase&, const UATrackEventInfo& info) { ended.push_back(info); });
    ASSERT_TRUE(strategy->StartTrackingSession(Session()));
    // Set after the start, so the device event already sent still succeeds and the events tracked
    // from here on fail.
    Sdk().SetFailure("Event failed: not unique enough");
    strategy->TrackEvent("FTUEComplete", std::nullopt, 0, std::nullopt, {});
    // Both events have the same token, so the token alone cannot tell their confirmations apart.
    // They are paired in the order of sending: the first confirmation ends started[1], the second
    // started[2].
    strategy->TrackEvent("FTUEComplete", std::nullopt, 0, std::nullopt, {});
    EXPECT_TRUE(facade->associations.empty()) << "before the SDK has confirmed anything";

    Step();
    ASSERT_EQ(started.size(), 3u);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_TRUE(ended[0].success);
    EXPECT_EQ(ended[0].guid, started[0].guid);
    EXPECT_FALSE(ended[1].success);
    EXPECT_EQ(ended[1].guid, started[1].guid);
    EXPECT_EQ(ended[1].errorMessage, "Event failed: not unique enough");
    EXPECT_EQ(ended[2].guid, started[2].guid);
    // Three confirmations arrive, yet there is one association; the failed ones add none.
    EXPECT_THAT(facade->associations, ElementsAre(testing::StartsWith("adjust_device_tracking/")));
    EXPECT_THAT(facade->associations[0], testing::EndsWith("/" + Sdk().Adid()));

    // Confirmations without data, or for tokens without a pending event, change nothing.
    strategy->HandleEventSuccess(std::nullopt);
    strategy->HandleEventFailure(std::nullopt);
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_EQ(facade->associations.size(), 1u);
}

TEST_F(StrategyTest, AMockWrapperKeepsTheCallsFromTheSdkAndPlaysItsCallbacksBack) {
    const auto mock = std::make_shared<MockAdjustWrapper>();
    const auto strategy = std::make_shared<AdjustTrackerStrategy>(facade, GameSettings().Build(), mock);
    ASSERT_TRUE(strategy->StartTrackingSession(Session()));
    EXPECT_TRUE(mock->TestAdjustAwake && mock->TestAdjustStarted && mock->TestAddedSessionCallbackParameter);
    // With a mock wrapper given, the start and the events stay in the mock and the SDK double sees
    // nothing.
    EXPECT_FALSE(Sdk().IsStarted());
    ASSERT_EQ(mock->AdjustEvents.size(), 1u);
    EXPECT_EQ(mock->AdjustEvents[0].eventToken, "tkdevi");

    Step();
    EXPECT_TRUE(facade->associations.empty()) << "nothing is confirmed by itself";
    std::vector<std::string> failures;
    const auto onFailure = strategy->OnEventFailure().Subscribe(
        [&](const providers::AttributionEventFailure& data) { failures.push_back(data.message); });
    mock->FireEventFailureDelegate({.message = "refused", .eventToken = "tkdevi"});
    // The association waits for a success callback and takes the adid from it; the failure for the
    // same token before it associates nothing.
    mock->FireEventSuccessDelegate({.message = "ok", .eventToken = "tkdevi", .adid = "mock-adid"});
    EXPECT_THAT(failures, ElementsAre("refused"));
    EXPECT_THAT(facade->associations, ElementsAre(testing::EndsWith("/mock-adid")));

    // Each callback also reaches the process-wide events, and a deferred deep link the link's listeners.
    std::vector<std::string> heard;
    const auto note = [&](std::string what) { heard.push_back(std::move(what)); };
    // The array keeps the subscriptions together until the test ends, and all of them write into
    // one list, so the order between listeners is checked too.
    const base::Subscription subscriptions[] = {
        AdjustTracker::ClassWideEventSuccess().Subscribe(
            [&](const providers::AttributionEventSuccess& data) { note("every success " + data.message); }),
        AdjustTracker::ClassWideEventFailure().Subscribe(
            [&](const providers::AttributionEventFailure& data) { note("every failure " + data.message); }),
        strategy->OnAttributionChange().Subscribe(
            [&](const providers::AttributionData& data) { note("attribution " + data.network); }),
        AdjustTracker::ClassWideAttributionChange().Subscribe(
            [&](const providers::AttributionData& data) { note("every attribution " + data.network); }),
        AdjustTrackerStrategy::OpenDeepLinkUrl().Subscribe([&](const std::string& url) { note("link " + url); })};
    // No event with this token is pending, and the process-wide listeners are still told.
    mock->FireEventSuccessDelegate({.message = "ok", .eventToken = "tkopen"});
    mock->FireEventFailureDelegate({.message = "refused", .eventToken = "tkopen"});
    // The strategy's own listeners hear the change before the process-wide ones.
    mock->FireAttributionChangedDelegate({.network = "organic"});
    // An empty link is dropped, so the list below holds one link entry and not two.
    mock->TestAdjustConfig->onDeferredDeepLink("");
    mock->TestAdjustConfig->onDeferredDeepLink("tumbak://gift");
    EXPECT_THAT(heard, ElementsAre("every success ok", "every failure refused", "attribution organic",
                                   "every attribution organic", "link tumbak://gift"));
}

TEST_F(StrategyTest, SendsRevenueOnlyWithACurrencyAndMirrorsOnlyTheGamesOwnParameters) {
    auto settings = GameSettings();
    settings.EnableQTrackAdjustEvents = true;
    const auto strategy = Make(settings);
    ASSERT_TRUE(strategy->StartTrackingSession(Session()));
    // The start has already mirrored the device event. Clearing the records lets the indexes below
    // begin at the first purchase.
    facade->records.clear();
    // Revenue needs both a currency and an amount other than zero: the first pair lacks the
    // currency, the second has 0.0, and only EUR 2.5 is sent as revenue.
    for (const auto& [currency, revenue] : {std::pair<std::string, double>{"", 1.99}, {"USD", 0.0}, {"EUR", 2.5}})
        strategy->TrackEvent("Purchase", currency, revenue, TransactionInfo("t-1", std::nullopt, std::nullopt),
                             {{"UASDKVersion", "2.13.1"}, {"shop", "gems"}});
    ASSERT_EQ(Sdk().Events().size(), 4u) << "after the device record";
    EXPECT_FALSE(Sdk().Events()[1].revenue);
    EXPECT_FALSE(Sdk().Events()[2].revenue);
    EXPECT_EQ(Sdk().Events()[3].revenue, std::pair(2.5, std::string("EUR")));
    // The strategy puts the event's name and the transaction id first and appends the caller's
    // parameters in their order.
    EXPECT_THAT(Sdk().Events()[3].callbackParameters,
                ElementsAre(Pair("event_name", "Purchase"), Pair("transaction_id", "t-1"),
                            Pair("UASDKVersion", "2.13.1"), Pair("shop", "gems")));

    // The first two purchases leave a token and a parameter record each, at indexes 0 to 3. The
    // third puts its token at 4, its revenue at 5 and its parameters last.
    const auto& revenueRecord = facade->records.at(5);
    EXPECT_EQ(revenueRecord.Counter, "count.qtrack_adjust_revenue");
    EXPECT_EQ(revenueRecord.Phylum, "2.5");
    const auto& parameters = facade->records.back();
    EXPECT_EQ(parameters.Counter, "count.qtrack_adjust_cb_param");
    EXPECT_EQ(parameters.Class, "t-1");
    // UASDKVersion is sent to the SDK but left out here, because it is a parameter of the kit and
    // not of the game.
    EXPECT_EQ(parameters.Genus, R"({"shop":"gems"})");
}

TEST_F(StrategyTest, MirrorsAnEventQueuedBeforeTheStartOnceSoThatItsRecordsAreNotSentTwice) {
    auto settings = GameSettings();
    settings.EnableQTrackAdjustEvents = true;
    const auto strategy = Make(settings);
    EXPECT_TRUE(strategy->TrackEvent("LeveledUp", std::nullopt, 0, std::nullopt, {{"newLevel", "4"}}));
    EXPECT_TRUE(facade->records.empty()) << "queued, not yet mirrored";
    // Mirroring happens when the event is sent, so the replay during the start writes the records
    // for the first time.
    ASSERT_TRUE(strategy->StartTrackingSession(Session()));
    std::vector<std::string> mirrored;
    // Filters by the event's name, because the start also mirrors the device event.
    for (const auto& record : facade->records)
        if (record.Kingdom == "LeveledUp") mirrored.push_back(record.Counter.value_or(""));
    // There is no revenue record, since the event has no currency and a revenue of 0.
    EXPECT_THAT(mirrored, ElementsAre("count.qtrack_adjust_event_token", "count.qtrack_adjust_cb_param"));
}

TEST_F(StrategyTest, TracesTheTextsOfWhatItIsMadeWith) {
    const auto settings = GameSettings().Build();
    // The constructors write the trace, so the rule has to be in place before either strategy is
    // made.
    Config::Current()->AddLogConfig(Config::MakeRule({.level = LogLevel::Trace, .appenders = {"console"}}));
    AdjustTrackerStrategy given(facade, settings, std::make_shared<MockAdjustWrapper>());
    // Null is accepted for each argument: the missing service is traced as an empty text, and the
    // missing wrapper is replaced by an AdjustWrapper.
    AdjustTrackerStrategy defaults(nullptr, nullptr, nullptr);
    EXPECT_THAT(Log(), ElementsAre(testing::EndsWith("AdjustTrackerStrategy instantiated with adjustSettings "
                                                     "AdjustSettings(app token set, app secret set, 7 events, queue "
                                                     "500, buffering False, in background False, purchase "
                                                     "verification False, mirrored False), trackService "
                                                     "RecordingFacade, adjustWrapper "
                                                     "Qorva.Metrics.UserAcquisition.MockAdjustWrapper."),
                                   testing::EndsWith("trackService , adjustWrapper "
                                                     "Qorva.Metrics.UserAcquisition.AdjustWrapper.")));
}

TEST_F(StrategyTest, HandsTheAppSecretOnlyWhenEveryPartIsSetAndItsSettingsSaySo) {
    // The pair 3 and 13 has both parts set and is handed over. The pairs 5 and 0, and 0 and 13,
    // have one part at zero each, which is enough to withhold the secret.
    for (auto [secretId, info3, handed] : {std::tuple{3, 13, true}, {5, 0, false}, {0, 13, false}}) {
        ClearLog();
        auto settings = GameSettings();
        settings.SecretID = secretId;
        settings.Info3 = info3;
        const auto mock = std::make_shared<MockAdjustWrapper>();
        // The strategy lives for this statement only. The mock is held outside, so its
        // configuration can still be read afterwards.
        ASSERT_TRUE(
            std::make_shared<AdjustTrackerStrategy>(facade, settings.Build(), mock)->StartTrackingSession(Session()));
        EXPECT_EQ(mock->TestAdjustConfig->appSecret.has_value(), handed) << secretId << "/" << info3;
        EXPECT_THAT(settings.Build()->ToString(), testing::HasSubstr(handed ? "app secret set" : "app secret absent"))
            << secretId << "/" << info3;
        // The deprecation warning must appear exactly once without a secret and not at all with
        // one.
        EXPECT_THAT(Problems(),
                    testing::Contains(testing::HasSubstr("without an app secret is deprecated")).Times(handed ? 0 : 1))
            << secretId << "/" << info3;
    }
}

TEST_F(StrategyTest, WithoutATrackFacadeOrAfterTearDownNothingBreaks) {
    AdjustOptions options("a1b2c3d4e5f6");
    for (auto event : {TrackerEvent::AppOpen, TrackerEvent::Registration, TrackerEvent::FTUEComplete,
                       TrackerEvent::GameUpdated, TrackerEvent::Purchase, TrackerEvent::AdjustDeviceTracking})
        options.AddCustomEvent(base::NameOf(event), "tk");  // refused: predefined names go through the properties
    options.AppOpenToken("tkopen");
    options.RegistrationToken("tkregi");
    options.FTUECompleteToken("tkftue");
    options.GameUpdatedToken("tkupdt");
    options.PurchaseToken("tkbuys");
    options.AdjustDeviceTrackingToken("tkdevi");
    const auto tracker = std::make_shared<AdjustTracker>(options);
    ASSERT_TRUE(tracker->StartTrackingSession(Session()));
    // Without a facade there is no load id to ask for, so the smallest 64-bit integer is sent in
    // its place.
    EXPECT_THAT(Sdk().SessionParameters().at(1), Pair("AppLoadID", "-9223372036854775808"));
    Step();
    EXPECT_TRUE(Sdk().Config()->appSecret == std::nullopt);

    tracker->Dispose();
    tracker->UpdateAppLoadId(5);
    // A disposed tracker refuses the event, whereas one that has not been started yet queues it
    // and returns true. The load id set after the disposal likewise does not reach the SDK.
    EXPECT_FALSE(tracker->TrackEvent("AppOpen", std::nullopt, 0, std::nullopt, {}));
    EXPECT_THAT(Sdk().SessionParameters().at(1), Pair("AppLoadID", "-9223372036854775808"));
}

TEST_F(StrategyTest, TheSettingsBuilderReplacesTokensAndOptionsKeepTheFirst) {
    AdjustSettings::Builder builder("token");
    builder.PurchaseToken("first");
    builder.PurchaseToken("second");
    // Setting no token still defines the event: HasEventDefinition is true while GetEventToken
    // returns nothing.
    builder.LeveledUpToken(std::nullopt);
    // A custom event cannot replace a predefined name, so the token stays "second". Names are
    // compared with their case, which makes "purchase" below a separate event.
    builder.AddCustomEvent("Purchase", "custom");
    builder.AddCustomEvent("purchase", "lower");
    const auto settings = builder.Build();
    EXPECT_EQ(settings->GetEventToken("Purchase"), "second");
    EXPECT_TRUE(settings->HasEventDefinition("LeveledUp"));
    EXPECT_EQ(settings->GetEventToken("LeveledUp"), std::nullopt);
    EXPECT_EQ(settings->GetEventToken("purchase"), "lower");
    EXPECT_EQ(settings->MaxEventQueueSize, 500);
    EXPECT_TRUE(settings->DisableAdjustSkAdNetwork);

    AdjustOptions options("token");
    options.PurchaseToken("first");
    options.PurchaseToken("second");
    options.PurchaseFailedToken("failed");
    options.AddCustomEvent("boss", "b1");
    // The options ignore the second assignment, while the settings builder above took the last
    // one.
    EXPECT_EQ(options.PurchaseToken(), "first");
    AdjustOptions clone = options.DeepClone();
    // The clone has its own events, so an addition to it must not show up in the original.
    clone.AddCustomEvent("extra", "x1");
    EXPECT_FALSE(options.HasEventDefinition("extra"));

    // Converting keeps the eight events besides purchase verification, and the game's own none.
    const auto converted = AdjustTracker::ConvertOptionsToSettings(options);
    EXPECT_EQ(converted->GetEventToken("Purchase"), "first");
    // The options gave AppOpen no token, and the conversion defines it all the same.
    // PurchaseFailed and boss had tokens and are dropped.
    EXPECT_TRUE(converted->HasEventDefinition("AppOpen"));
    EXPECT_FALSE(converted->HasEventDefinition("PurchaseFailed"));
    EXPECT_FALSE(converted->HasEventDefinition("boss"));
}

}  // namespace Qorva::UserAcquisition
