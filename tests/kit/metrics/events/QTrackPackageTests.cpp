/*
 * Runs the QTrack package against the test server, from the app's lifecycle calls down to the
 * records that arrive. Start, sign-in, pause and resume reach the core, which renews the app-load
 * id and sends visits and installs, while the tests call the other loggers directly. Loggers
 * accept events only between the start and the stop or disposal, and a stored preference keeps an
 * install from being sent twice. Sending is asynchronous, so a test waits for the records before
 * it compares them.
 */
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/metrics/events/QTrackPackage.h"
#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::QTrack {

namespace {

using testing::ElementsAre;
using Track::RecordsOf;
using Track::TextAt;

// Holds "1" once the install event has been accepted and is empty until then. It lives in the
// preferences and so outlasts a container.
constexpr std::string_view kInstallKey = "Qorva_QDK_20_Services_Track_Install_QisGameAccount_3";

/// The container of its own that QTrack is built in: the track service and QTrack.
class QTrackTest : public Track::TrackServiceTest {
protected:
    QTrackTest() { BuildQTrack(); }

    // Replaces the container. Whatever was fetched from the old one belongs to it, and the new
    // lifecycle has to be started again.
    void BuildQTrack() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyMetricsQTrack>();
        Build(builder);
    }

    IApplicationLifecycleProducer& Lifecycle() { return *Get<IApplicationLifecycleProducer>(); }
    std::shared_ptr<QTrackPackageBase> Package() { return Get<QTrackPackageBase>(); }

    /// The typed events of this run that reached the server, by name, in order. A batch of an earlier run may
    /// arrive again after a restart; it has that run's app-load ids.
    std::vector<std::string> EventsSent() {
        // Pushes out what is still queued. The result is the whole list for this run, not only
        // what is new since the last call.
        Track()->SendImmediately();
        std::vector<std::string> names;
        for (const auto& record : RecordsOf(server.Requests("track/events"))) {
            const std::string name = TextAt(record, "qtrackEvent");
            // One run has several app-load ids, as pausing, resuming and crashing each take a new
            // one. Hence a set of ids to skip, not a single one.
            if (_earlierRuns.contains(TextAt(record, "appLoadId"))) continue;
            // Other counts are left out, so that a test can compare the list exactly. Visits get
            // their isActive value appended, as in "visit.player_active.1.0.0 True".
            if (name.starts_with("visit.") || name.starts_with("install.") || name.starts_with("count.game_locale"))
                names.push_back(name + (name.starts_with("visit.") ? " " + TextAt(record, "isActive") : ""));
        }
        return names;
    }

    /// What was sent so far does not count.
    void ForgetSent() {
        // Only records that have reached the server can give their ids, so the events must be
        // awaited before this is called, and this before the restart.
        for (const auto& record : RecordsOf(server.Requests("track/events")))
            _earlierRuns.insert(TextAt(record, "appLoadId"));
    }

    void AwaitEvents(std::size_t count) {
        // Each poll sends again and reads the list anew. More events than asked for also end the
        // wait; the exact comparison afterwards catches any surplus.
        EXPECT_TRUE(PumpUntil([&] { return EventsSent().size() >= count; })) << EventsSent().size();
    }

private:
    std::set<std::string> _earlierRuns;
};

}  // namespace

TEST_F(QTrackTest, APlayersLifeSendsVisitsAndOneInstallPerNetworkAndDevice) {
    GoOnline();
    Lifecycle().Start();  // no session yet: no visit
    const auto started = Track()->CurrentAppLoadId();
    ASSERT_TRUE(started);

    SignIn();  // the first Ready: the install
    EXPECT_EQ(Get<PreferencesBase>()->GetString(kInstallKey), "1");
    Lifecycle().Pause(true);
    const auto paused = Track()->CurrentAppLoadId();
    EXPECT_NE(paused, started);
    // Called while paused: no visit is sent yet, but the one at the resume will be active.
    Package()->Core()->OnStartInteractive("round");
    Lifecycle().Pause(false);
    EXPECT_NE(Track()->CurrentAppLoadId(), paused);
    EXPECT_TRUE(Package()->Core()->OnAppLocaleUpdate(QTrackGameLocaleEvent::LocaleTypeGameUiLang, "de"));
    // The end of the interactive phase makes the next visit an inactive one; a crash takes a new app-load id.
    EXPECT_TRUE(Package()->Core()->OnStopInteractive());
    // A second round of pause and resume brings the second visit, now with isActive False.
    Lifecycle().Pause(true);
    Lifecycle().Pause(false);
    const auto beforeCrash = Track()->CurrentAppLoadId();
    EXPECT_TRUE(Package()->Core()->OnCrash("boom"));
    EXPECT_NE(Track()->CurrentAppLoadId(), beforeCrash);
    // Four are due: the install, the active visit, the locale and the inactive visit. Neither the
    // start without a session nor the crash adds to them.
    AwaitEvents(4);
    EXPECT_THAT(EventsSent(), ElementsAre("install.player_auth.1.0.0", "visit.player_active.1.0.0 True",
                                          "count.game_locale.1.0.0", "visit.player_active.1.0.0 False"));

    // After the shutdown, the loggers refuse; after a restart the stored key suppresses the install.
    Lifecycle().Stop();
    // The stop closes the loggers, so the call returns false and "fr" never joins the list.
    EXPECT_FALSE(Package()->Core()->OnAppLocaleUpdate("game_ui_lang", "fr"));
    AwaitEvents(4);
    // Writes the install key out before the restart; without it the new run would find no key and
    // send the install again.
    Get<PreferencesBase>()->Save();
    ForgetSent();
    Restart();
    BuildQTrack();
    GoOnline();
    Lifecycle().Start();
    SignIn();
    // A resume without a pause before it still sends a visit. It gives the test an event to wait
    // for, so that the absence of an install is not just a matter of checking too early.
    Lifecycle().Pause(false);
    AwaitEvents(1);
    EXPECT_THAT(EventsSent(), ElementsAre("visit.player_active.1.0.0 False"));
}

TEST_F(QTrackTest, AnInstallRefusedBeforeTheStartIsSentByALaterContainer) {
    GoOnline();
    SignIn();  // before the app has started: the install logger refuses it
    // The key is written only after the logger has accepted the event. Were it written at the
    // attempt, the refused install would be lost for good.
    EXPECT_TRUE(Get<PreferencesBase>()->GetString(kInstallKey).empty());
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("LogEvent has been called before AppStarted")));

    // The new container shares the preferences, finds the key empty and tries again at the next
    // sign-in, this time after the start.
    BuildQTrack();
    GoOnline();
    Lifecycle().Start();
    SignIn();
    EXPECT_EQ(Get<PreferencesBase>()->GetString(kInstallKey), "1");
    AwaitEvents(1);
    EXPECT_THAT(EventsSent(), ElementsAre("install.player_auth.1.0.0"));
}

TEST_F(QTrackTest, OverADisposedTrackPackageNothingIsMadeAndTheCoreRefusesWork) {
    const auto track = Get<Track::TrackPackageBase>();
    track->Dispose();
    const QTrackPackage package(Get<QTrackSettings>(), track, Get<PreferencesBase>(), Get<ServicesCommonPackageBase>());
    // The package itself is still made; its core and loggers are null, which callers have to
    // check.
    EXPECT_FALSE(package.Core());
    EXPECT_FALSE(package.Visit());
    EXPECT_FALSE(package.Install());

    // A core made over such a shared state by hand refuses every call instead of reaching for what is not there.
    QTrackCore core(std::make_shared<QTrackSharedState>(Get<QTrackSettings>(), track->Service(), Get<PreferencesBase>(),
                                                        Get<ServicesCommonPackageBase>()));
    EXPECT_FALSE(core.OnAppStarted());
    // Resuming answers true even here, unlike the two calls around it, so its result does not tell
    // whether a visit went out.
    EXPECT_TRUE(core.OnAppResumed());
    EXPECT_FALSE(core.OnUserAuthenticated());
    EXPECT_THAT(Problems(),
                testing::Contains(testing::HasSubstr("QTrackCore was constructed without its shared state")));

    // Nor does a logger over such a shared state reach for its parts when a caller marked it started.
    const auto hollow = std::make_shared<QTrackSharedState>(Get<QTrackSettings>(), track->Service(),
                                                            Get<PreferencesBase>(), Get<ServicesCommonPackageBase>());
    // Marks the state as started so that the loggers get past that check and reach the one for the
    // track service.
    hollow->HasStarted = true;
    QTrackPlayerDemographicsData demographics;
    // All three texts are filled in, as the logger also refuses demographics that lack one, and
    // the refusal would then prove nothing about the shared state.
    demographics.SourceAppId = "app";
    demographics.SourceLocation = "external";
    demographics.SurfaceLocation = "menu";
    EXPECT_FALSE(QTrackDemographics(hollow).LogEvent(demographics));
    EXPECT_FALSE(QTrackVisit(hollow).LogEvent(QTrackPlayerActiveEvent()));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("mSharedState.TrackService")));
}

TEST_F(QTrackTest, OverACommonPackageThatGivesNoClientTheCoreSendsNoVisitOrInstall) {
    // A package made without a container answers null once it is disposed.
    struct DisposedCommon final : ServicesCommonPackageBase {
        ServicesSettingsPtr Settings() const override { return nullptr; }
        std::shared_ptr<ServiceClientBase> Client() const override { return nullptr; }
    };
    // The track package is a working one here; only the common package has no client to give, so
    // the core exists and has to cope with the null itself.
    QTrackPackage package(Get<QTrackSettings>(), Get<Track::TrackPackageBase>(), Get<PreferencesBase>(),
                          std::make_shared<DisposedCommon>());
    ASSERT_TRUE(package.Core());
    // Start and resume are reported as done although neither sends a visit. The sign-in answers
    // false and leaves the install key empty, so a later container can still send the install.
    EXPECT_TRUE(package.Core()->OnAppStarted());
    EXPECT_TRUE(package.Core()->OnAppResumed());
    EXPECT_FALSE(package.Core()->OnUserAuthenticated());
    EXPECT_TRUE(Get<PreferencesBase>()->GetString(kInstallKey).empty());
    EXPECT_THAT(EventsSent(), testing::IsEmpty());
}

TEST_F(QTrackTest, SettingsKeepBothTextsOrNeither) {
    const QTrackSettings::Builder missing(kAppId, std::nullopt);
    // The app id was valid, but with the version missing it is dropped as well, and the log names
    // the missing one.
    EXPECT_FALSE(missing.AppId);
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("appVersion")));

    const auto settings = std::make_shared<const QTrackSettings>(QTrackSettings{kAppId, "1.4", true});
    // Takes the settings through the builder and back; the flag must survive along with the two
    // texts.
    const QTrackSettings copied = QTrackSettings::Builder(settings).Build();
    EXPECT_EQ(copied.AppId, kAppId);
    EXPECT_EQ(copied.AppVersion, "1.4");
    EXPECT_TRUE(copied.DisableDataModelTwoTracking);
    // A null source gives empty settings and not a crash.
    EXPECT_FALSE(QTrackSettings::Builder(nullptr).Build().AppId);
}

TEST_F(QTrackTest, TheLoggersGuardTheirEvents) {
    const auto package = Package();
    QTrackGuildMemberLeaveEvent leave;
    EXPECT_FALSE(package->Guilds()->LogEvent(leave)) << "before the start";

    Lifecycle().Start();
    // Accepted without a session or a connection. The event waits in the queue and is sent after
    // the sign-in below.
    EXPECT_TRUE(package->Guilds()->LogEvent(leave));
    EXPECT_TRUE(package->Messaging()->LogEvent(QTrackScheduledNotificationAction()));
    // Without a payment provider the conversion throws. The logger catches that, logs it and
    // answers false, so the exception does not reach the game's code.
    EXPECT_FALSE(package->InAppPurchase()->LogEvent(QTrackInAppPurchaseEvent()));
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("LogEvent failed")));

    QTrackPlayerDemographicsData demographics;
    demographics.SourceAppId = "another";
    demographics.SourceLocation = QTrackPlayerDemographicsData::SourceLocationInternal;
    EXPECT_FALSE(package->Demographics()->LogEvent(demographics)) << "no surface location";
    demographics.SurfaceLocation = "menu";
    EXPECT_TRUE(package->Demographics()->LogEvent(demographics));
    // The logger writes the app's own id over "another" in the caller's object, so the event must
    // be passed as a variable that may change.
    EXPECT_EQ(demographics.SourceAppId, kAppId);

    SignIn();
    GoOnline();
    Track()->SendImmediately();
    std::vector<std::string> names;
    // Keeps guild counts and everything that is not a count. Sign-in and start may add events of
    // their own, so the check below asks for a superset.
    for (const auto& record : RecordsOf(AwaitRequests(1, "track/events")))
        if (const std::string name = TextAt(record, "qtrackEvent");
            !name.starts_with("count.") || name.starts_with("count.guilds"))
            names.push_back(name);
    EXPECT_THAT(names, testing::IsSupersetOf({"count.guilds_member_leave.1.0.0",
                                              "message.messaging_notification_scheduled.1.0.0",
                                              "demographic.player_demographics.1.0.0"}));

    package->Dispose();
    // The package held here still hands out its loggers after the disposal, and each of them
    // refuses by itself.
    EXPECT_FALSE(package->Guilds()->LogEvent(leave));
    package->Core()->OnAppPaused();
    EXPECT_THAT(
        Problems(),
        testing::IsSupersetOf({testing::HasSubstr("QTrackGuilds was already disposed when calling LogEvent"),
                               testing::HasSubstr("QTrackCore was already disposed when calling RefreshAppLoadId()")}));
}

TEST_F(QTrackTest, TheCoreAndFiveLoggersTraceTheirConstruction) {
    // Must come before the build, since the constructors write these lines while the container is
    // being made. Clearing the log removes those of the earlier container.
    LogEverything();
    ClearLog();
    BuildQTrack();
    std::vector<std::string> constructed;
    for (const auto& line : Log())
        if (const auto at = line.find("constructed."); at != std::string::npos)
            constructed.push_back(line.substr(line.rfind(' ', at - 2) + 1));
    // The order is that of construction, with the core first. The remaining loggers leave no such
    // line, and a new trace in one of them would break this exact list.
    EXPECT_THAT(constructed, ElementsAre("QTrackCore constructed.", "QTrackGraph constructed.",
                                         "QTrackGuilds constructed.", "QTrackPlayerDemographics constructed.",
                                         "QTrackVisit constructed.", "QTrackInstall constructed."));
}

TEST_F(QTrackTest, EveryLoggerTellsEachOfItsKindsOfEventByItsOwnTexts) {
    // One kind of event with the text logged on sending, the text logged after disposal, and the
    // call that causes either.
    struct Case {
        std::string_view disposed;
        std::string_view sending;
        std::function<bool(QTrackPackageBase&)> log;
    };
    const auto demographics = [](QTrackPackageBase& package) {
        QTrackPlayerDemographicsData data;
        // Any text will do, but none of the three may be missing or the logger refuses the event.
        data.SourceAppId = data.SurfaceLocation = data.SourceLocation = "menu";
        return package.Demographics()->LogEvent(data);
    };
    const auto purchase = [](QTrackPackageBase& package) {
        QTrackInAppPurchaseEvent event;
        // Needed for the conversion; without a provider the call would fail for that reason.
        event.PaymentProvider = PaymentProvider::STRIPE;
        return package.InAppPurchase()->LogEvent(event);
    };
    // The deprecated overload still works.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const auto gifting = [](QTrackPackageBase& package) {
        return package.Social()->LogEvent(QTrackInAppGiftingEvent());
    };
#pragma GCC diagnostic pop
    // The texts do not follow one pattern. The locale logger names itself on sending but the event
    // after disposal, the purchase logger goes by "InAppPurchase", and the guild, graph and
    // messaging rows name a different type from the one passed. They are compared as they stand,
    // so copy them from the loggers and do not derive them.
    const Case cases[] = {
        {"QTrackVisit was already disposed when calling LogEvent",
         "QTrackVisit: LogEvent with QTrackPlayerActiveEvent called",
         [](auto& package) { return package.Visit()->LogEvent(QTrackPlayerActiveEvent()); }},
        {"QTrackInstall was already disposed when calling LogEvent",
         "QTrackInstall: LogEvent with QTrackPlayerAuthEvent called",
         [](auto& package) { return package.Install()->LogEvent(QTrackPlayerAuthEvent()); }},
        {"QTrackSocial was already disposed when calling LogEvent",
         "QTrackSocial: LogEvent with QTrackInAppGiftingEvent called", gifting},
        {"QTrackSocial was already disposed when calling LogEvent",
         "QTrackSocial: LogEvent with QTrackPlayerGiftAction called",
         [](auto& package) { return package.Social()->LogEvent(QTrackPlayerGiftAction()); }},
        {"QTrackPlayerDemographics was already disposed when calling LogEvent",
         "QTrackPlayerDemographics: LogEvent with QTrackPlayerDemographicsData called", demographics},
        {"QTrackGuilds was already disposed when calling LogEvent",
         "QTrackGuilds: LogEvent with QTrackGuildEvent called",
         [](auto& package) { return package.Guilds()->LogEvent(QTrackGuildDeleteEvent()); }},
        {"QTrackGraph was already disposed when calling LogEvent",
         "QTrackGraph: LogEvent with QTrackFriendListEvent called",
         [](auto& package) { return package.Graph()->LogEvent(QTrackPlayerGraphAction()); }},
        {"QTrackTermsOfService was already disposed when calling LogEvent",
         "QTrackTermsOfService: LogEvent with QTrackTermsOfServiceAction called",
         [](auto& package) { return package.TermsOfService()->LogEvent(QTrackTermsOfServiceAction()); }},
        {"QTrackMessaging was already disposed when calling LogEvent",
         "QTrackMessaging: LogEvent with QTrackDeviceNotificationAction called",
         [](auto& package) { return package.Messaging()->LogEvent(QTrackLocalNotificationAction()); }},
        {"QTrackDeviceLocaleEvent was already disposed when calling LogEvent",
         "QTrackLocale: LogEvent with QTrackDeviceLocaleEvent called",
         [](auto& package) { return package.Locale()->LogEvent(QTrackDeviceLocaleEvent()); }},
        {"QTrackGameLocaleEvent was already disposed when calling LogEvent",
         "QTrackLocale: LogEvent with QTrackGameLocaleEvent called",
         [](auto& package) { return package.Locale()->LogEvent(QTrackGameLocaleEvent()); }},
        {"QTrackEconomy was already disposed when calling LogEvent",
         "QTrackEconomy: LogEvent with QTrackGameEconomyAction called",
         [](auto& package) { return package.Economy()->LogEvent(QTrackGameEconomyAction()); }},
        {"InAppPurchase was already disposed when calling LogEvent",
         "InAppPurchase: LogEvent with QTrackInAppPurchaseEvent called", purchase},
        {"QTrackAdjust was already disposed when calling LogEvent",
         "QTrackAdjust: LogEvent with QTrackAdjustAttributionEvent called",
         [](auto& package) { return package.Adjust()->LogEvent(QTrackAdjustAttributionEvent()); }},
    };
    // The sending texts show up only with full logging on.
    LogEverything();
    const auto package = Package();
    Lifecycle().Start();
    for (const Case& each : cases) {
        // Cleared for each row, because some rows share a text: both social ones expect the same
        // words after disposal, and the second would otherwise pass on the message of the first.
        ClearLog();
        EXPECT_TRUE(each.log(*package)) << each.sending;
        EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr(each.sending)));
    }
    package->Dispose();
    // The same calls on the same package, now disposed: each must return false and say so in its
    // own words.
    for (const Case& each : cases) {
        ClearLog();
        EXPECT_FALSE(each.log(*package)) << each.disposed;
        EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr(each.disposed)));
    }
}

}  // namespace Qorva::QTrack
