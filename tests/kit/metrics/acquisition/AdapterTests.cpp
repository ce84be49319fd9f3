/*
 * Raises analytics hooks on a bound UserAcquisitionAdapter and checks what reaches the SDK double
 * and the telemetry. A raised hook becomes a tracker event, the event opens a code flow, and the
 * SDK's confirmation during a later Step closes it. RecordingTelemetry keeps names and endings in
 * order, so that whole sequences can be compared. The remaining tests cover the ownership between
 * adapter and telemetry, and which modules a container accepts beside the tracker.
 */
#include "kit/metrics/acquisition/UserAcquisitionAdapter.h"
#include "kit/metrics/events/QTrackPackage.h"
#include "tests/kit/metrics/acquisition/AcquisitionTest.h"

namespace Qorva::UserAcquisition::Bridges {

namespace {

using namespace Analytics;

/// Remembers how each code flow ended.
class RecordingTelemetry final : public AnalyticsTelemetryBase {
public:
    // Recorded events and code flows draw from one counter that is raised before use, so ids start
    // at 1 and the two kinds never share one.
    RecordedEventId BeginRecordedEvent(std::string_view, std::string_view) override { return {++_next}; }
    bool EndRecordedEvent(RecordedEventId) override { return ++recordedEnded, true; }
    bool OnRecordedEvent(std::string_view, std::string_view, base::TimeSpan) override { return true; }
    CodeFlowId BeginCodeFlow(std::string_view name, std::string_view) override {
        begun.emplace_back(name);
        return {++_next};
    }
    // Successes and failures go into the same list in the order they end, and their text tells
    // them apart. A success without info is kept as an empty string.
    bool EndCodeFlowWithSuccess(CodeFlowId, std::optional<std::string> info) override {
        return outcomes.push_back(info.value_or("")), true;
    }
    bool EndCodeFlowWithFailure(CodeFlowId, std::string_view error) override {
        return outcomes.emplace_back(error), true;
    }
    bool IsActive() const override { return true; }

    std::vector<std::string> begun;
    std::vector<std::string> outcomes;
    int recordedEnded = 0;

private:
    std::uint32_t _next = 0;
};

}  // namespace

TEST_F(AcquisitionTest, TheAdapterFeedsTheTrackerFromTheHooksAndTimesEachEvent) {
    const auto hooks = std::make_shared<AnalyticsHooks>();
    const auto telemetry = std::make_shared<RecordingTelemetry>();
    UserAcquisitionAdapter adapter(Get<UserAcquisitionPackageBase>());
    // Binding has to come before the sign-in, or the two events of the start would be missing from
    // the code flows compared below.
    adapter.Bind(hooks, telemetry);
    SignInPlayer();
    Step();  // the start's two events are confirmed
    ASSERT_EQ(telemetry->outcomes.size(), 2u);

    const std::string parameters[] = {"5", "gold"};
    // Both strings arrive, as key0 and key1, although the number before them is 1, so that number
    // does not limit the parameters.
    hooks->RaiseGameAction("LeveledUp", 1, parameters);
    hooks->RaiseGameAction("boss_beaten", 1, parameters);  // no token: only a trace
    hooks->RaiseSuccessfulPurchase({.transactionId = "order-1"}, "xxx", 0, "", 0, 4.99);
    EXPECT_THAT(Sdk().Events().at(2).callbackParameters,
                ElementsAre(Pair("event_name", "LeveledUp"), Pair("key0", "5"), Pair("key1", "gold")));
    EXPECT_EQ(Sdk().Events().at(3).revenue, std::pair(4.99, std::string("USD")));
    // Two events of the start plus LeveledUp and Purchase make four; boss_beaten adds none.
    EXPECT_EQ(Sdk().Events().size(), 4u);

    // A failure without a message still ends its code flow, as a failure.
    Sdk().SetFailure("");
    hooks->RaiseFtueCompleted();
    Step();
    EXPECT_THAT(telemetry->begun,
                ElementsAre("UserAcquisition.adjust_device_tracking", "UserAcquisition.AppOpen",
                            "UserAcquisition.LeveledUp", "UserAcquisition.Purchase", "UserAcquisition.FTUEComplete"));
    // LeveledUp and Purchase were sent before SetFailure, so they still succeed although the same
    // Step confirms them together with the failing FTUEComplete.
    EXPECT_THAT(telemetry->outcomes, ElementsAre("success", "success", "success", "success", "failure"));
    EXPECT_EQ(telemetry->recordedEnded, 5);

    adapter.Unbind(hooks);
    hooks->RaiseFtueCompleted();
    // The fifth event is the FTUEComplete sent while bound; a sixth would mean that Unbind left a
    // listener behind.
    EXPECT_EQ(Sdk().Events().size(), 5u);
}

TEST_F(AcquisitionTest, AnAnalyticsPackageThatTheAdapterIsBoundToIsReleasedWithItsOwner) {
    const auto adapter = std::make_shared<UserAcquisitionAdapter>(Get<UserAcquisitionPackageBase>());
    AnalyticsSettings::Builder settings(kAppId, kAppVersion);
    settings.userAcquisitionAdapter = adapter;
    std::weak_ptr<AnalyticsTelemetryBase> telemetry;
    {
        AnalyticsPackage package(settings.Build(), Get<Track::TrackPackageBase>(), Get<PreferencesBase>(),
                                 Get<ServicesCommonPackageBase>(), Get<IApplicationLifecycleConsumer>());
        telemetry = package.AnalyticsTelemetry();
        // Without this check the final expectation would also pass if the package had made no
        // telemetry at all.
        ASSERT_FALSE(telemetry.expired());
        package.Dispose();
    }
    // The settings hold the adapter, and the telemetry's shared state holds the settings.
    EXPECT_TRUE(telemetry.expired()) << "the adapter keeps the telemetry alive";
}

TEST_F(AcquisitionTest, TheAnalyticsModuleHandsTheHooksToTheContainersTracker) {
    const auto withAnalytics = [](Qdk::Builder& builder) {
        builder.Register<QdkDependencyMetricsUserAcquisitionAnalyticsEngine>();
    };
    BuildAcquisition(kAppVersion, GameSettings().Build(), {}, withAnalytics);
    SignInPlayer();
    const auto hooks = Get<AnalyticsHooks>();
    hooks->RaiseLevelUp("7");
    const std::string parameters[] = {"5"};
    // A game action may carry the name of a predefined event and is then sent under that event's
    // name, with its parameters numbered from key0.
    hooks->RaiseGameAction("FTUEComplete", 1, parameters);
    EXPECT_THAT(Sdk().Events().at(2).callbackParameters,
                ElementsAre(Pair("event_name", "LeveledUp"), Pair("newLevel", "7")));
    EXPECT_THAT(Sdk().Events().at(3).callbackParameters,
                ElementsAre(Pair("event_name", "FTUEComplete"), Pair("key0", "5")));

    // Without the bridge, the container refuses to be built beside analytics.
    const auto analyticsAlone = [](Qdk::Builder& builder) { builder.Register<QdkDependencyMetricsAnalytics>(); };
    EXPECT_THROW(BuildAcquisition(kAppVersion, GameSettings().Build(), {}, analyticsAlone), base::Exception);
    // QTrack has no such bridge, so it lives in a container of its own.
    const auto qtrack = [](Qdk::Builder& builder) { builder.Register<QTrack::QdkDependencyMetricsQTrack>(); };
    EXPECT_THROW(BuildAcquisition(kAppVersion, GameSettings().Build(), {}, qtrack), base::Exception);
}

}  // namespace Qorva::UserAcquisition::Bridges
