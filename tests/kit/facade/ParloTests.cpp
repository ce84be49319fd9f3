#include "kit/facade/Parlo.h"

#include <thread>

#include "kit/authentication/AuthenticationPackage.h"
#include "kit/foundation/dispatch/ImmediateThreadDispatcher.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/logger/Config.h"
#include "kit/metrics/acquisition/AuthenticationFlowUserAcquisitionBridge.h"
#include "kit/metrics/analytics/AnalyticsPackage.h"
#include "kit/net/NetPackage.h"
#include "kit/net/status/NetStatus.h"
#include "kit/net/status/ReachabilityNetStatus.h"
#include "kit/services/experiments/NUVPackage.h"
#include "kit/services/leaderboard/LeaderboardPackage.h"
#include "kit/services/log/LogPackage.h"
#include "tests/support/AppTest.h"
#include "tests/support/http/HttpServer.h"

namespace {

using namespace Qorva;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ParloTest : public test::AppTest {
protected:
    static constexpr const char* kAppId = "5000123";

    ParloSettings::Builder MakeSettings(std::optional<std::string> appVersion = "1.0") const {
        ParloSettings::Builder settings(kAppId, std::move(appVersion));
        CommonSettings::Builder common;
        common.ConsoleLoggingMatchPattern = std::nullopt;
        common.QorvaServiceUrl = server.Url();
        settings.CommonSettings = common.Build();
        return settings;
    }

    std::vector<std::string> LinesWith(std::string_view text) const {
        std::vector<std::string> lines;
        for (const auto& line : Log())
            if (line.find(text) != std::string::npos) lines.push_back(line);
        return lines;
    }

    test::HttpServer server;
};

TEST_F(ParloTest, BuildsEveryModuleByDefault) {
    Parlo parlo(MakeSettings().Build());
    ASSERT_NE(parlo.Qdk(), nullptr);
    EXPECT_NE(parlo.ServicesCommon()->Client(), nullptr);
    EXPECT_NE(parlo.Log(), nullptr);
    EXPECT_NE(parlo.LogServiceAppender(), nullptr);
    EXPECT_NE(parlo.Track()->Service(), nullptr);
    EXPECT_NE(parlo.Analytics()->AnalyticsService(), nullptr);
    EXPECT_NE(parlo.Nuv(), nullptr);
    EXPECT_NE(parlo.Identity(), nullptr);
    EXPECT_NE(parlo.Messaging(), nullptr);
    EXPECT_NE(parlo.Authentication()->Flow(), nullptr);
    EXPECT_NE(parlo.Leaderboard(), nullptr);
    EXPECT_NE(parlo.UserAcquisition()->Tracker(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<UserAcquisition::Bridges::AuthenticationFlowUserAcquisitionBridge>(
                  parlo.Authentication()->Flow()),
              nullptr);
    EXPECT_EQ(parlo.ServicesSettings()->QorvaServiceUrl, server.Url());
    EXPECT_EQ(parlo.ServicesSettings()->QorvaAppId, kAppId);
    EXPECT_THAT(LinesWith("disabled"), testing::IsEmpty());
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(ParloTest, LeavesOutTheModulesThatAreSwitchedOff) {
    struct Case {
        bool FeaturesEnabledSwitch::*flag;
        const char* line;
        std::function<void(Parlo&)> reachModule;
    };
    const Case cases[] = {
        {&FeaturesEnabledSwitch::LogEnabled, "ParloLog disabled", [](Parlo& parlo) { parlo.Log(); }},
        {&FeaturesEnabledSwitch::NuvEnabled, "Parlo NUV disabled", [](Parlo& parlo) { parlo.Nuv(); }},
        {&FeaturesEnabledSwitch::AnalyticsEnabled, "ParloAnalytics disabled", [](Parlo& parlo) { parlo.Analytics(); }},
        {&FeaturesEnabledSwitch::LeaderboardEnabled, "ParloLeaderboard disabled",
         [](Parlo& parlo) { parlo.Leaderboard(); }},
        {&FeaturesEnabledSwitch::AuthenticationEnabled, "ParloAuthentication disabled",
         [](Parlo& parlo) { parlo.Authentication(); }},
        {&FeaturesEnabledSwitch::UserAcquisitionEnabled, "ParloUserAcquisition disabled",
         [](Parlo& parlo) { parlo.UserAcquisition(); }},
    };
    for (const auto& [flag, line, reachModule] : cases) {
        ClearLog();
        FeaturesEnabledSwitch::Current().ResetAll();
        FeaturesEnabledSwitch::Current().*flag = false;
        Parlo parlo(MakeSettings().Build());
        ASSERT_NE(parlo.Qdk(), nullptr) << line;
        EXPECT_THAT(Log(), Contains(HasSubstr(line)));
        EXPECT_ANY_THROW(reachModule(parlo)) << line;
        EXPECT_NE(parlo.ServicesCommon(), nullptr) << line;
    }
}

TEST_F(ParloTest, KeepsTheModulesThatAuthenticationNeedsWhenTheirSwitchesAreOff) {
    FeaturesEnabledSwitch::Current().MessagingEnabled = false;
    FeaturesEnabledSwitch::Current().TrackEnabled = false;
    Parlo parlo(MakeSettings().Build());
    EXPECT_THAT(Log(), Contains(HasSubstr("ParloMessaging disabled")));
    EXPECT_NE(parlo.Messaging(), nullptr);
    EXPECT_NE(parlo.Track(), nullptr);
    EXPECT_NE(parlo.UserAcquisition(), nullptr);
}

TEST_F(ParloTest, RegistersTheTrackBridgeWithTrackSwitchedOffSinceWithoutItTheContainerWouldNotBuild) {
    FeaturesEnabledSwitch::Current().TrackEnabled = false;
    Parlo parlo(MakeSettings().Build());
    EXPECT_THAT(Log(), Contains(HasSubstr("ParloTrack disabled")));
    ASSERT_NE(parlo.Qdk(), nullptr);
    EXPECT_NE(parlo.Track(), nullptr);
    EXPECT_NE(parlo.Authentication(), nullptr);
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(ParloTest, LeavesTheLoginFlowUnwrappedWithoutUserAcquisition) {
    FeaturesEnabledSwitch::Current().UserAcquisitionEnabled = false;
    Parlo parlo(MakeSettings().Build());
    EXPECT_EQ(std::dynamic_pointer_cast<UserAcquisition::Bridges::AuthenticationFlowUserAcquisitionBridge>(
                  parlo.Authentication()->Flow()),
              nullptr);
}

TEST_F(ParloTest, GivesTheLoginFlowTheGamesOwnSettingsSoThatALocaleChangeReachesIt) {
    auto settings = MakeSettings();
    settings.AuthenticationFlowSettings = Authentication::AuthenticationFlowSettings::Builder(
                                              std::make_shared<Authentication::AuthenticationFlowCallbacksNoOp>())
                                              .Build();
    Parlo parlo(settings.Build());
    ASSERT_NE(parlo.Authentication(), nullptr);
    EXPECT_EQ(parlo.Authentication()->Settings(), settings.AuthenticationFlowSettings);
    settings.AuthenticationFlowSettings->ChangeLocale("fr_FR");
    EXPECT_EQ(parlo.Authentication()->Settings()->Locale, "fr_FR");
}

TEST_F(ParloTest, GivesUserAcquisitionTheGamesSettings) {
    class Adapter final : public UserAcquisition::SKAdConversionValueAdapterBase {
    public:
        base::Task<std::optional<ConversionConfiguration>> GetConfigurationAsync() override {
            return base::CompletedTask(std::optional<ConversionConfiguration>());
        }
        base::Task<std::optional<ConversionResult>> GetConversionValueAsync() override {
            return base::CompletedTask(std::optional<ConversionResult>());
        }
    };
    UserAcquisition::AdjustSettings::Builder attribution("q7mzx3rbk5tn", 1, 1111111111, 222222222, 333333333,
                                                         444444444);
    attribution.AppOpenToken("y8gqle");
    auto settings = MakeSettings();
    settings.AdjustSettings = attribution.Build();
    settings.UATrackerSettings =
        std::make_shared<const UserAcquisition::Engine::UATrackerSettings>(UserAcquisition::Engine::UATrackerSettings{
            .TrackerEnvironment = UserAcquisition::TrackerEnvironment::Production});
    settings.AdConversionValueAdapter = std::make_shared<Adapter>();

    Parlo parlo(settings.Build());
    ASSERT_NE(parlo.Qdk(), nullptr);
    EXPECT_EQ(parlo.Qdk()->Get<UserAcquisition::AdjustSettings>()->AppToken, "q7mzx3rbk5tn");
    EXPECT_EQ(parlo.Qdk()->Get<UserAcquisition::Engine::UATrackerSettings>()->TrackerEnvironment,
              UserAcquisition::TrackerEnvironment::Production);
    EXPECT_EQ(parlo.Qdk()->Get<UserAcquisition::SKAdConversionValueAdapterBase>(), settings.AdConversionValueAdapter);
    for (const auto& line : Log()) {
        EXPECT_THAT(line, Not(HasSubstr("q7mzx3rbk5tn")));
        EXPECT_THAT(line, Not(HasSubstr("1111111111")));
    }
}

TEST_F(ParloTest, GivesTheServicesItsOwnAppIdAndTheContainersDispatcher) {
    auto settings = MakeSettings();
    ServicesSettings::Builder services;
    services.QorvaAppId = "999";
    services.QorvaServiceUrl = server.Url("elsewhere/");
    services.ThreadDispatcher = ImmediateThreadDispatcher::Create();
    CommonSettings::Builder common;
    common.ConsoleLoggingMatchPattern = std::nullopt;
    common.QorvaServiceUrl = server.Url();
    common.ServicesSettings = services.Build();
    settings.CommonSettings = common.Build();

    Parlo parlo(settings.Build());
    EXPECT_THAT(LinesWith("does not match"), testing::SizeIs(2));  // The service URL and the app id.
    EXPECT_EQ(parlo.ServicesSettings()->QorvaAppId, kAppId);
    EXPECT_EQ(parlo.ServicesSettings()->QorvaServiceUrl, server.Url("elsewhere/"));
    EXPECT_EQ(parlo.ServicesSettings()->ThreadDispatcher, parlo.ThreadDispatcher());
}

TEST_F(ParloTest, ReportsMissingSettingsWithoutThrowing) {
    Parlo withoutSettings(nullptr);
    EXPECT_EQ(withoutSettings.Qdk(), nullptr);
    EXPECT_EQ(withoutSettings.Track(), nullptr);
    withoutSettings.OnAppStarted();
    withoutSettings.Pause(true);

    auto settings = MakeSettings(std::nullopt);  // Leaves the app id out too.
    EXPECT_THAT(LinesWith("parloVersion"), testing::SizeIs(1));
    EXPECT_EQ(settings.Build()->AppId, std::nullopt);
    Parlo withoutAppId(settings.Build());
    EXPECT_THAT(LinesWith("parloId"), testing::SizeIs(1));
}

TEST_F(ParloTest, DoesNothingOnceDisposed) {
    Parlo concrete(MakeSettings().Build());
    ParloBase& parlo = concrete;
    int paused = 0;
    const auto subscription = parlo.ApplicationLifecycleConsumer()->Paused().Subscribe([&](bool) { ++paused; });
    parlo.Pause(true);
    EXPECT_EQ(paused, 1);

    parlo.Dispose();
    parlo.Dispose();
    EXPECT_TRUE(concrete.IsDisposed());
    EXPECT_EQ(parlo.Qdk(), nullptr);
    EXPECT_EQ(parlo.Track(), nullptr);
    EXPECT_EQ(parlo.UserAcquisition(), nullptr);
    EXPECT_EQ(parlo.ServicesCommon(), nullptr);
    parlo.Pause(false);
    parlo.Update(0.1f);
    parlo.OnAppShutdown();
    parlo.SetGamePhase(Analytics::GamePhase::InGame, "level 3");
    EXPECT_EQ(paused, 1);
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(ParloTest, LogsUnobservedTaskFaultsOnTheMainThread) {
    const auto raiseFromAnotherThread = [] {
        std::thread([] { base::UnobservedTaskFault().Raise(std::make_exception_ptr(base::Exception("lost"))); }).join();
    };
    {
        Parlo parlo(MakeSettings().Build());
        raiseFromAnotherThread();
        EXPECT_THAT(LinesWith("Encountered unobserved task exception."), testing::IsEmpty());  // Until the frame.
        Step();
        EXPECT_THAT(LinesWith("Encountered unobserved task exception."), testing::SizeIs(1));
    }

    auto settings = MakeSettings();
    std::vector<std::thread::id> delegateThreads;
    CommonSettings::Builder common(*settings.CommonSettings);
    common.TaskExceptionDelegate = [&](const std::exception_ptr&) {
        delegateThreads.push_back(std::this_thread::get_id());
    };
    settings.CommonSettings = common.Build();
    Parlo parlo(settings.Build());
    raiseFromAnotherThread();
    Step();
    EXPECT_EQ(delegateThreads, std::vector{std::this_thread::get_id()});
    EXPECT_THAT(LinesWith("Encountered unobserved task exception."), testing::SizeIs(1));
}

TEST_F(ParloTest, LogsAnExceptionThatEndsTheProcessBeforeItEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            engine::Console::SetOutput(
                [](const engine::LogMessage& message) { std::fprintf(stderr, "%s\n", message.text.c_str()); });
            Parlo parlo(MakeSettings().Build());
            std::thread([] { throw base::Exception("Nobody catches this."); }).join();
        },
        "ERROR: Unhandled exception(.|\n)*Nobody catches this.");
}

TEST_F(ParloTest, InstallsAConsoleRuleOnlyWhenAskedOutsideTests) {
    const auto before = Config::Current();
    auto settings = MakeSettings();
    CommonSettings::Builder common(*settings.CommonSettings);
    common.ConsoleLoggingMatchPattern = ".*";
    common.ConsoleLoggingLevel = LogLevel::Info;
    common.RuntimeEnvironment = RuntimeEnvironment::UnitTest;
    settings.CommonSettings = common.Build();
    Parlo(settings.Build()).Dispose();
    EXPECT_EQ(Config::Current(), before);

    common.RuntimeEnvironment = RuntimeEnvironment::Production;
    settings.CommonSettings = common.Build();
    Parlo(settings.Build()).Dispose();
    ASSERT_EQ(Config::Current()->LogConfigs().size(), 1u);
    EXPECT_EQ(Config::Current()->LogConfigs()[0]->Level(), LogLevel::Info);
}

TEST_F(ParloTest, ForwardsTheEnginesLinesWhileAskedAndUntilDisposed) {
    const auto forwarded = [this] { return LinesWith("[Qorva.Core.EngineUtil.LogCallbackForwarder]"); };
    const auto build = [this](bool forward) {
        auto settings = MakeSettings();
        CommonSettings::Builder common(*settings.CommonSettings);
        common.ForwardEngineLogs = forward;
        settings.CommonSettings = common.Build();
        return std::make_unique<Parlo>(settings.Build());
    };

    auto parlo = build(false);
    engine::Console::Warning("The engine's own line.");
    Step();
    EXPECT_THAT(forwarded(), testing::IsEmpty());

    parlo.reset();
    parlo = build(true);
    engine::Console::Warning("The engine's own line.");
    engine::Console::Error("The engine's failure.");
    std::thread([] { engine::Console::Log("From another thread."); }).join();
    Step();
    // Each once, at its own level: the lines that the kit's logger writes to the console do not come back.
    const auto lines = forwarded();
    ASSERT_THAT(lines, testing::SizeIs(3));
    EXPECT_THAT(lines[0], HasSubstr("WARN: The engine's own line."));
    EXPECT_THAT(lines[1], HasSubstr("ERROR: The engine's failure."));
    EXPECT_THAT(lines[2], HasSubstr("INFO: From another thread."));

    parlo->Dispose();
    engine::Console::Warning("After the end.");
    Step();
    EXPECT_THAT(forwarded(), testing::SizeIs(3));
}

TEST_F(ParloTest, TakesTheConnectivityFromTheNetworkInterfacesWhenAsked) {
    {
        Parlo parlo(MakeSettings().Build());
        EXPECT_NE(std::dynamic_pointer_cast<NetStatus>(parlo.Net()->NetStatus()), nullptr);
    }
    auto settings = MakeSettings();
    CommonSettings::Builder common(*settings.CommonSettings);
    common.UseReachabilityNetStatus = true;
    settings.CommonSettings = common.Build();
    Parlo parlo(settings.Build());
    const auto status = std::dynamic_pointer_cast<ReachabilityNetStatus>(parlo.Net()->NetStatus());
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->ActiveCheck().Result());
    EXPECT_EQ(status->Reachability(), engine::InternetReachability());
    EXPECT_EQ(status->IsOnline(), engine::InternetReachability() != engine::NetworkReachability::NotReachable);
}

TEST(ParloSettings, GivesTheTrackSettingsTheAppVersion) {
    test::AppHarness app;
    ParloSettings::Builder builder("17", "2.5");
    EXPECT_EQ(builder.Build()->TrackSettings->appVersion, "2.5");
    EXPECT_EQ(builder.Build()->AnalyticsSettings->appId, "17");
    EXPECT_EQ(builder.Build()->AnalyticsSettings->appVersion, "2.5");
    EXPECT_EQ(builder.Build()->CommonSettings, nullptr);

    Track::TrackSettings::Builder track;
    track.storagePath = "";
    track.appVersion = "9";
    builder.TrackSettings = track.Build();
    EXPECT_EQ(builder.Build()->TrackSettings->appVersion, "9");
}

TEST(FeaturesEnabledSwitch, ResetsToTheModulesThatTheFacadeBuilds) {
    test::AppHarness app;
    auto& switches = FeaturesEnabledSwitch::Current();
    switches.DisableAll();
    for (const auto& field : FeaturesEnabledSwitch::GetFields()) EXPECT_FALSE(switches.*field.flag) << field.name;
    switches.ResetAll();
    std::vector<std::string_view> enabled;
    for (const auto& field : FeaturesEnabledSwitch::GetFields())
        if (switches.*field.flag) enabled.push_back(field.name);
    EXPECT_EQ(enabled, (std::vector<std::string_view>{"AnalyticsEnabled", "AuthenticationEnabled", "NuvEnabled",
                                                      "IdentityEnabled", "LeaderboardEnabled", "LogEnabled",
                                                      "MessagingEnabled", "TrackEnabled", "UserAcquisitionEnabled"}));
}

}  // namespace
