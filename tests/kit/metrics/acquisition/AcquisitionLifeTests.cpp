/*
 * Follows a player's life through user acquisition, from app start and sign-in over pause and
 * resume to a restart with a new version. Signing in a valid player starts the SDK's session, and
 * the tests then compare the events that the SDK was given, by name or by token, with what was
 * expected. Records for the track service take a second path: they are sent at once and read back
 * from the server's requests. The container is built before the player signs in, and a test that
 * needs other settings or another version builds it again first.
 */
#include "tests/kit/metrics/acquisition/AcquisitionTest.h"

namespace Qorva::UserAcquisition {

namespace {

// Relies on each event carrying its name as its first callback parameter; an event without
// parameters would make at() throw.
std::vector<std::string> NamesSent() {
    std::vector<std::string> names;
    for (const auto& event : Sdk().Events()) names.push_back(event.callbackParameters.at(0).second);
    return names;
}

}  // namespace

TEST_F(AcquisitionTest, APlayersLifeReachesTheSdkAndStoresTheBundleVersion) {
    // First start: a resume before sign-in is kept until the session starts.
    Get<IApplicationLifecycleProducer>()->Start();
    Pause(true);
    Pause(false);
    EXPECT_FALSE(Sdk().IsStarted());
    // Made before sign-in, so that the session finds it and passes it on as its first parameter.
    const auto appLoadId = Track()->InitializeAppLoadId("AcquisitionTest", false);
    ASSERT_TRUE(appLoadId);

    SignInPlayer();
    ASSERT_TRUE(Sdk().IsStarted());
    const providers::AttributionConfig& config = *Sdk().Config();
    EXPECT_EQ(config.appToken, "a1b2c3d4e5f6");
    EXPECT_EQ(config.environment, providers::AttributionEnvironment::Production);
    EXPECT_EQ(config.logLevel, providers::AttributionLogLevel::Verbose);
    ASSERT_TRUE(config.appSecret);
    EXPECT_EQ(config.appSecret->info4, 14);
    EXPECT_THAT(Sdk().SessionParameters(),
                ElementsAre(Pair("AppLoadID", std::to_string(*appLoadId)), Pair("QID", std::to_string(kValidQid))));
    // The first AppOpen is the resume that was kept, and the last is the session's own. A start
    // without an earlier resume sends only the last two.
    EXPECT_THAT(NamesSent(), ElementsAre("AppOpen", "adjust_device_tracking", "AppOpen"));
    EXPECT_THAT(TokensSent(), ElementsAre("tkopen", "tkdevi", "tkopen"));
    EXPECT_THAT(Sdk().Events().at(0).callbackParameters,
                ElementsAre(Pair("event_name", "AppOpen"), Pair("UASDKVersion", "2.13.1")));
    EXPECT_EQ(Get<PreferencesBase>()->GetString("UASDK_BundleVersion"), kAppVersion);

    // A second Ready starts nothing more; a new app-load id reaches the session parameters.
    SignInPlayer();
    EXPECT_EQ(Sdk().Events().size(), 3u);
    // The session is already running, so the new id has to replace the old value in the SDK's
    // parameters.
    const auto refreshed = Track()->RefreshAppLoadId("AcquisitionTest", false);
    EXPECT_THAT(Sdk().SessionParameters().at(0), Pair("AppLoadID", std::to_string(*refreshed)));

    // The device association waits for the SDK's confirmation, which brings the SDK's id of the device.
    Step();
    // Sends what is queued now, so that the wait below has a request to find.
    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    std::vector<base::Dictionary> associations;
    for (const auto& record : records)
        if (TextAt(record, "attribute") == "adjust_device_tracking") associations.push_back(record);
    // Exactly one: neither the second sign-in nor the wait for the confirmation may add another
    // association.
    ASSERT_EQ(associations.size(), 1u);
    EXPECT_EQ(TextAt(associations[0], "value4"), Sdk().Adid());
    EXPECT_EQ(TextAt(associations[0], "genus"), kAppVersion);

    // Pause and resume: one more app open.
    Pause(true);
    Pause(false);
    EXPECT_THAT(NamesSent(), ElementsAre("AppOpen", "adjust_device_tracking", "AppOpen", "AppOpen"));
}

TEST_F(AcquisitionTest, ARestartReportsAnUpdateOnlyWhenTheVersionChanged) {
    SignInPlayer();
    // Written out before each restart, since the next run compares its version with the one stored
    // here.
    Get<PreferencesBase>()->Save();
    // The first run keeps the version that the sign-in above stored and reports no update. The
    // second changes it to 1.3.0 and reports one, and the third finds 1.3.0 already stored and is
    // silent again.
    const struct {
        const char* version;
        std::vector<std::string> names;
    } runs[] = {{kAppVersion, {"adjust_device_tracking", "AppOpen"}},
                {"1.3.0", {"adjust_device_tracking", "AppOpen", "GameUpdated"}},
                {"1.3.0", {"adjust_device_tracking", "AppOpen"}}};
    for (const auto& run : runs) {
        Restart();
        // The restarted app needs a new container, and the version must be set before the sign-in
        // that compares it.
        BuildAcquisition(run.version);
        SignInPlayer();
        EXPECT_EQ(NamesSent(), run.names) << run.version;
        EXPECT_EQ(Get<PreferencesBase>()->GetString("UASDK_BundleVersion"), run.version);
        Get<PreferencesBase>()->Save();
    }
}

TEST_F(AcquisitionTest, WithoutTheGamesSettingsTheContainerStillBuildsSoThatOnlyTheSessionIsLost) {
    // The container's own record has no token.
    BuildAcquisition(kAppVersion, nullptr);
    // The settings object is there even though the game gave none, so code that asks for it gets a
    // pointer and finds the token missing.
    ASSERT_TRUE(Get<AdjustSettings>());
    EXPECT_FALSE(Get<AdjustSettings>()->AppToken);
    SignInPlayer();
    EXPECT_FALSE(Sdk().IsStarted());
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("Adjust failed to initialize: Invalid app token.")));
}

TEST_F(AcquisitionTest, NoSessionStartsWithoutAValidPlayer) {
    // A player id outside the ranges that the maker hands out.
    const auto session =
        std::make_shared<ServiceSession>(std::nullopt, Qid(kQid), Snid::QisGameAccount, Snuid("80002"), std::nullopt);
    // The token is valid for another day, so it is not an expired one that keeps the session from
    // starting; the logged check names the player id.
    session->SetToken(kToken, Clock().UtcNow() + std::chrono::days(1));
    Client().SetSession(session);
    EXPECT_FALSE(Sdk().IsStarted());
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("IsValidQID(qid)")));
}

TEST_F(AcquisitionTest, MirrorRecordsReachTheTrackServiceOncePerEvent) {
    auto settings = GameSettings();
    // The fixture has already built a container without this switch, so it is built again with the
    // changed settings.
    settings.EnableQTrackAdjustEvents = true;
    BuildAcquisition(kAppVersion, settings.Build());
    Pause(false);  // kept until the session starts
    SignInPlayer();
    // Only the order id is given. The two empty fields must leave no callback record, which is why
    // order-7 stands alone below.
    Tracker()->TrackPurchase("USD", 1.99, TransactionInfo("order-7", std::nullopt, std::nullopt));
    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));

    std::vector<std::string> tokens;
    std::vector<std::pair<std::string, std::string>> revenues;
    std::vector<std::string> callbackValues;
    for (const auto& record : records) {
        // The counter tells the kinds of mirror record apart, and each kind keeps its values in
        // other fields: a token in phylum, a revenue as amount in phylum and currency in family.
        const std::string counter = TextAt(record, "counter");
        if (counter == "count.qtrack_adjust_event_token") tokens.push_back(TextAt(record, "phylum"));
        if (counter == "count.qtrack_adjust_revenue")
            revenues.emplace_back(TextAt(record, "phylum"), TextAt(record, "family"));
        if (counter == "count.qtrack_adjust_cb_param") callbackValues.push_back(TextAt(record, "class"));
    }
    // The app open that waited is mirrored once, as it reaches the SDK; the device record has only its own time.
    EXPECT_THAT(tokens, ElementsAre("tkopen", "tkdevi", "tkopen", "tkbuys"));
    EXPECT_THAT(revenues, ElementsAre(Pair("1.99", "USD")));
    EXPECT_THAT(callbackValues, ElementsAre("order-7"));
}

TEST_F(AcquisitionTest, NoLogLineShowsTheAppTokenOrTheSecret) {
    // Turned on before the container is built again, so that lines written while the settings are
    // taken in are searched too.
    LogEverything();
    BuildAcquisition();
    SignInPlayer();
    // Lets a frame pass, in which the SDK confirms its events, so those lines are included.
    Step();
    // Without a started session the token might never have been used, and the search below would
    // prove nothing.
    ASSERT_TRUE(Sdk().IsStarted());
    for (const auto& line : Log()) {
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("a1b2c3d4e5f6")));
        // 11 and 12 are the first two numbers of the secret, as they would appear if it were
        // printed as a list.
        EXPECT_THAT(line, testing::Not(testing::HasSubstr("11, 12")));
    }
}

}  // namespace Qorva::UserAcquisition
