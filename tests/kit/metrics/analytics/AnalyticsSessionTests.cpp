#include "kit/foundation/util/TimeUtil.h"
#include "tests/kit/metrics/analytics/AllocationCount.h"
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

namespace Qorva::Analytics {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::ElementsAre;
using testing::IsEmpty;

/// Knows the hooks and the telemetry it is bound to, while it is; weakly, as the settings that hold it are held by
/// the analytics parts.
class BindingAdapter final : public UserAcquisitionAdapterBase {
public:
    void Bind(const std::shared_ptr<AnalyticsHooksBase>& analyticsHooks,
              const std::shared_ptr<AnalyticsTelemetryBase>& analyticsTelemetry) override {
        hooks = analyticsHooks;
        telemetry = analyticsTelemetry;
    }
    void Unbind(const std::shared_ptr<AnalyticsHooksBase>& analyticsHooks) override {
        if (analyticsHooks == hooks.lock()) hooks.reset();
    }

    std::weak_ptr<AnalyticsHooksBase> hooks;
    std::weak_ptr<AnalyticsTelemetryBase> telemetry;
};

class AnalyticsSessionTest : public AnalyticsTest {
protected:
    std::int64_t Stored(std::string_view subKey) { return Preferences().GetInt(Key(subKey)); }
    std::int64_t Now() { return TimeUtil::DateTimeToTimestamp(Clock().UtcNow()); }
    std::size_t PackageVersionsSent() {
        std::size_t sent = 0;
        for (const auto& count : NewCallsOf<Track::CountArgs>()) sent += count.counter == "package_version";
        return sent;
    }
};

TEST_F(AnalyticsSessionTest, FollowsAPlayersLife) {
    // The first start on this device begins a session and reports the packages.
    const std::int64_t installed = Now();
    Lifecycle().Start();
    EXPECT_EQ(PackageVersionsSent(), 46u);
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=1 started/cold_start"));
    const std::optional<std::string> first = Analytics()->SessionId();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ(Stored("installed_utc_timestamp"), installed);
    EXPECT_EQ(Preferences().GetString(Key("previous_session_id")), *first);
    EXPECT_EQ(Stored("previous_end_utc_timestamp"), installed);
    EXPECT_THAT(track->appLoadActions, ElementsAre("initialize OnAppStarted"));

    // Signing in reports the install, stamped with the first start, and what is known of the device.
    Clock().Advance(seconds(5));
    SignIn();
    const auto install = NewCallsOf<Track::InstallArgs>();
    ASSERT_EQ(install.size(), 1u);
    EXPECT_EQ(TimeUtil::DateTimeToTimestamp(install[0].overrideFromTime.value()), installed);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("install QisGameAccount", "visit", "language os_locale", "demographic",
                            "count sku=1 " + std::string(kAppVersion) + "/" + DeviceInformation::OperatingSystem() +
                                "/" + DeviceInformation::DeviceModel() + "/" + DeviceInformation::CarrierName() + "/" +
                                DeviceInformation::ConnectionType(),
                            testing::StartsWith("count notification=1 game/push_notif/all/"),
                            "associate unique_device_identifier", "associate unique_device_identifier",
                            "associate screen_details", testing::StartsWith("count device_name=1 -/-/-/-/")));
    EXPECT_EQ(Stored("installed"), 1);
    EXPECT_EQ(Stored("language_utc_timestamp"), Now());

    // A short pause is one session.
    Clock().Advance(seconds(30));
    Lifecycle().Pause(true);
    Clock().Advance(minutes(2));
    Lifecycle().Pause(false);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("count session=35 backgrounded/background", "count session=120 foregrounded/warm_start"));
    EXPECT_EQ(track->sends, 1);

    // Killed in the background and started again within the time-out: the stored session goes on.
    Clock().Advance(seconds(10));
    Lifecycle().Pause(true);
    const std::int64_t pausedAt = Now();
    RestartProcess();
    Clock().Advance(minutes(10));
    Lifecycle().Start();
    EXPECT_EQ(Analytics()->SessionId(), first);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(Stored("previous_end_utc_timestamp"), Now());

    // Killed again, and back after the time-out: the stored session ends at its last pause, and a new one begins.
    Lifecycle().Pause(true);
    const std::int64_t secondPause = Now();
    RestartProcess();
    Clock().Advance(minutes(15));
    Lifecycle().Start();
    const auto ended = NewCallsOf<Track::CountArgs>().at(0);
    EXPECT_EQ(TimeUtil::DateTimeToTimestamp(ended.overrideFromTime.value()), secondPause);
    EXPECT_EQ(ended.attribute, first);
    EXPECT_EQ(ended.value, secondPause - installed);
    EXPECT_EQ(PackageVersionsSent(), 0u) << "the same version";
    EXPECT_THAT(TakeCalls(),
                ElementsAre("count session=" + std::to_string(secondPause - installed) + " ended/background",
                            "session online", "count session=1 started/cold_start"));
    EXPECT_NE(Analytics()->SessionId(), first);
    EXPECT_LT(pausedAt, secondPause);

    // A normal close ends the session and forgets it; the update's first start reports the packages again.
    Clock().Advance(minutes(1));
    Lifecycle().Stop();
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=60 ended/cold_close", "session online"));
    EXPECT_FALSE(Preferences().HasKey(Key("previous_end_utc_timestamp")));
    EXPECT_FALSE(Analytics()->SessionId());
    RestartProcess([](AnalyticsSettings::Builder& settings) { settings.appVersion = "1.3.0"; });
    Clock().Advance(minutes(1));
    Lifecycle().Start();
    EXPECT_EQ(PackageVersionsSent(), 46u);
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=1 started/cold_start"));
    EXPECT_EQ(Preferences().GetString(Key("package_tracking_app_version")), "1.3.0");
    EXPECT_EQ(Stored("installed_utc_timestamp"), installed);
}

TEST_F(AnalyticsSessionTest, AStoredSessionThatCannotGoOnIsClosedWhereItCanBe) {
    const std::int64_t end = Now() - 60;  // recent enough to go on
    const struct {
        std::int64_t start;
        const char* id;
        std::vector<std::string> calls;
    } cases[] = {
        {end - 30, "", {"count session=1 started/cold_start"}},  // no id: nothing to close
        {0, "old", {"count session=1 started/cold_start"}},      // no start: the close is refused
        {end, "old", {"count session=0 ended/background", "session online", "count session=1 started/cold_start"}},
    };
    for (const auto& c : cases) {
        RestartProcess();
        Preferences().SetInt(Key("previous_start_utc_timestamp"), static_cast<std::int32_t>(c.start));
        Preferences().SetInt(Key("previous_active_utc_timestamp"), 0);
        Preferences().SetInt(Key("previous_end_utc_timestamp"), static_cast<std::int32_t>(end));
        Preferences().SetString(Key("previous_session_id"), c.id);
        Lifecycle().Start();
        EXPECT_EQ(TakeCalls(), c.calls) << "start " << c.start << ", id '" << c.id << "'";
        EXPECT_NE(Analytics()->SessionId(), "old");
    }
}

TEST_F(AnalyticsSessionTest, ALongBackgroundEndsTheSessionAtThePauseAndCarriesTheActiveTime) {
    Lifecycle().Start();
    Analytics()->OnStartInteractive();
    const std::string first = Analytics()->SessionId().value();
    Clock().Advance(minutes(1));
    Lifecycle().Pause(true);
    TakeCalls();
    Clock().Advance(minutes(20));
    Lifecycle().Pause(false);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("count session=1200 foregrounded/warm_start", "count session=60 ended/background",
                            "session online", "count session=1 started/warm_start"));
    EXPECT_NE(Analytics()->SessionId(), first);
    EXPECT_EQ(Stored("previous_active_utc_timestamp"), Stored("previous_start_utc_timestamp") - 21 * 60);

    EXPECT_FALSE(Analytics()->OnAppResumed()) << "no pause to resume from";
    EXPECT_FALSE(Analytics()->OnRenewSession(false)) << "before any authentication";
    SignIn();
    TakeCalls();
    Analytics()->SetOfflineStatus(true);
    EXPECT_TRUE(Analytics()->OnRenewSession(false));
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=0 ended/cold_close", "session offline",
                                         "count session=1 started/warm_start"));
    EXPECT_EQ(Stored("previous_active_utc_timestamp"), Stored("previous_start_utc_timestamp"));
}

TEST_F(AnalyticsSessionTest, AStartAfterAShutdownInTheSameProcessIsAColdStart) {
    Lifecycle().Start();
    TakeCalls();
    const std::string first = Analytics()->SessionId().value();
    Clock().Advance(minutes(1));
    Lifecycle().Stop();
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=60 ended/cold_close", "session online"));
    EXPECT_FALSE(Analytics()->OnHeartBeat()) << "stopped";

    Clock().Advance(seconds(5));
    Lifecycle().Start();
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=1 started/cold_start"));
    const std::optional<std::string> second = Analytics()->SessionId();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, first);
    EXPECT_EQ(Preferences().GetString(Key("previous_session_id")), *second);
    EXPECT_THAT(track->appLoadActions,
                ElementsAre("initialize OnAppStarted", "refresh OnAppShutdown", "initialize OnAppStarted"));
    Clock().Advance(seconds(30));
    Lifecycle().Pause(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=30 backgrounded/background"));
}

TEST_F(AnalyticsSessionTest, ACrashBeforeTheStartKeepsThePreviousSessionForTheStartToReport) {
    Lifecycle().Start();
    const std::string first = Analytics()->SessionId().value();
    Lifecycle().Pause(true);
    RestartProcess();
    Clock().Advance(minutes(20));
    EXPECT_TRUE(Analytics()->OnCrash(""));
    EXPECT_THAT(TakeCalls(), ElementsAre("count crash=0 error/-/-/-/" + std::string(kAppVersion)));
    EXPECT_EQ(NewCallsOf<Track::CountArgs>().size(), 0u);
    EXPECT_EQ(std::get<Track::CountArgs>(track->calls.at(0)).attribute, "None");
    EXPECT_EQ(Preferences().GetString(Key("previous_session_id")), first);

    Lifecycle().Start();
    EXPECT_THAT(TakeCalls(), ElementsAre("count session=0 ended/background", "session online",
                                         "count session=1 started/cold_start"));
}

TEST_F(AnalyticsSessionTest, TheHeartbeatRewritesTheSessionEndOnceAMinute) {
    Lifecycle().Start();
    const std::int64_t start = Stored("previous_end_utc_timestamp");
    Clock().Advance(seconds(59));
    EXPECT_TRUE(Analytics()->OnHeartBeat());
    EXPECT_EQ(Stored("previous_end_utc_timestamp"), start);
    Clock().Advance(seconds(1));
    EXPECT_TRUE(Analytics()->OnHeartBeat());
    EXPECT_EQ(Stored("previous_end_utc_timestamp"), start + 60);
    // The kit's heartbeat calls it, frame by frame.
    Clock().Advance(seconds(60));
    Step();
    EXPECT_EQ(Stored("previous_end_utc_timestamp"), start + 120);
}

TEST_F(AnalyticsSessionTest, TheWeeklyReportsWaitAWeekFromTheirLastSuccess) {
    Lifecycle().Start();
    SignIn();
    TakeCalls();
    Preferences().Save();
    for (const auto& [later, due] : {std::pair{std::chrono::days(6), false}, {std::chrono::days(1), true}}) {
        RestartProcess();
        Clock().Advance(later);
        Lifecycle().Start();
        SignIn();
        const std::vector<std::string> calls = TakeCalls();
        const auto sent = [&](std::string_view report) {
            return std::ranges::count_if(calls, [&](const std::string& call) { return call.starts_with(report); });
        };
        for (const std::string_view report : {"language os_locale", "demographic", "count notification"})
            EXPECT_EQ(sent(report), due ? 1 : 0) << report << (due ? " a week on" : " six days on");
        EXPECT_EQ(sent("count sku"), 1) << "once in every life";
        EXPECT_EQ(sent("install"), 0);
    }
}

TEST_F(AnalyticsSessionTest, AFailedInstallReportIsTriedAgainAtTheNextLogin) {
    track->outcome = Result<>::Error(nullptr, "refused");
    Lifecycle().Start();
    SignIn();
    EXPECT_EQ(Stored("installed"), 0);
    EXPECT_EQ(Stored("language_utc_timestamp"), 0);
    EXPECT_FALSE(Analytics()->OnUserAuthenticated(Snid::QisGameAccount)) << "once per service life";

    RestartProcess();
    Lifecycle().Start();
    SignIn();
    EXPECT_EQ(NewCallsOf<Track::InstallArgs>().size(), 1u);
    EXPECT_EQ(Stored("installed"), 1);
}

TEST_F(AnalyticsSessionTest, ASessionIdThatCannotBeReadIsLoggedAndGivenAsEmpty) {
    Lifecycle().Start();
    const auto service = Analytics();
    ASSERT_EQ(service->SessionId()->size(), 36u);
    ClearLog();
    std::optional<std::string> read;
    {
        const test::FailNextAllocation failing;
        read = service->SessionId();
    }
    EXPECT_EQ(read, "");
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("SessionId failed")));
    EXPECT_EQ(service->SessionId()->size(), 36u) << "the session itself is untouched";
}

TEST_F(AnalyticsSessionTest, TheFormWithSettingsIsWiredAsTheOneWithoutDeviceInformation) {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<Track::QdkDependencyServicesTrack>();
    Build(builder);
    const auto settings = AnalyticsSettings::Builder(kAppId, kAppVersion).Build();
    const auto shared = std::make_shared<SharedState>(settings, Get<Track::TrackServiceBase>(), Get<PreferencesBase>());
    const auto hooks = std::make_shared<AnalyticsHooks>();
    AnalyticsService service(shared, hooks, std::make_shared<AnalyticsSampler>(true),
                             std::make_shared<AnalyticsTelemetry>(shared, hooks), Get<ServiceClientBase>(),
                             Get<IApplicationLifecycleConsumer>(), settings);
    Lifecycle().Start();
    EXPECT_TRUE(service.SessionId());
    EXPECT_TRUE(service.OnLevelUp("2"));
}

TEST_F(AnalyticsSessionTest, AHandBuiltPackageFollowsTheLifeCycleUntilItIsDisposed) {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<Track::QdkDependencyServicesTrack>();
    Build(builder);  // without the analytics module, whose service would follow the same life cycle
    const auto adapter = std::make_shared<BindingAdapter>();
    AnalyticsSettings::Builder settings(kAppId, kAppVersion);
    settings.userAcquisitionAdapter = adapter;
    AnalyticsPackage package(settings.Build(), Get<Track::TrackPackageBase>(), Get<PreferencesBase>(),
                             Get<ServicesCommonPackageBase>(), Get<IApplicationLifecycleConsumer>());
    const std::shared_ptr<AnalyticsServiceBase> service = package.AnalyticsService();
    ASSERT_TRUE(service);
    EXPECT_EQ(adapter->hooks.lock(), package.AnalyticsHooks());
    EXPECT_EQ(adapter->telemetry.lock(), package.AnalyticsTelemetry());

    ClearLog();
    EXPECT_FALSE(service->OnLevelUp("3"));
    EXPECT_THAT(Problems(), ElementsAre(testing::HasSubstr("OnLevelUp() has been called before OnAppStarted().")))
        << "one line for one refusal";
    Lifecycle().Start();
    ASSERT_TRUE(service->SessionId());
    EXPECT_EQ(Preferences().GetString(Key("previous_session_id")), *service->SessionId());

    package.Dispose();
    EXPECT_EQ(adapter->hooks.lock(), nullptr) << "unbound";
    EXPECT_EQ(package.AnalyticsService(), nullptr);
    EXPECT_FALSE(service->SessionId());
    EXPECT_FALSE(service->OnHeartBeat());
    EXPECT_TRUE(service->SetGamePhase(GamePhase::InMainMenu)) << "asks nothing of the service";
    const std::size_t problems = Problems().size();
    Lifecycle().Pause(true);
    EXPECT_EQ(Problems().size(), problems) << "the life cycle no longer reaches the service";
    EXPECT_THAT(Problems(),
                testing::IsSupersetOf(
                    {testing::HasSubstr("AnalyticsPackage was already disposed when getting AnalyticsService"),
                     testing::HasSubstr("AnalyticsService was already disposed when getting SessionId"),
                     testing::HasSubstr("AnalyticsService was already disposed when calling OnHeartBeat()")}));
}

}  // namespace
}  // namespace Qorva::Analytics
