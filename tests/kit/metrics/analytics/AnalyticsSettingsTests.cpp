#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "kit/metrics/analytics/AnalyticsHooks.h"
#include "kit/metrics/analytics/AnalyticsSampler.h"
#include "kit/metrics/analytics/AnalyticsSettings.h"
#include "kit/platform/DeviceInformation.h"
#include "tests/kit/metrics/analytics/AnalyticsTest.h"
#include "tests/support/AppTest.h"

namespace Qorva::Analytics {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class AnalyticsSettingsTest : public test::AppTest {
protected:
    /// The lines that name a failed precondition.
    std::vector<std::string> Failures() const {
        std::vector<std::string> failures;
        for (const auto& line : Log())
            if (line.find("Precondition Failed!") != std::string::npos) failures.push_back(line);
        return failures;
    }
};

TEST_F(AnalyticsSettingsTest, BuildsTheDefaultsAndCopiesARecordWithItsSharedParts) {
    const auto settings = AnalyticsSettings::Builder("12345", "1.0").Build();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->appId, "12345");
    EXPECT_EQ(settings->environment, Environment::Production);
    EXPECT_TRUE(settings->trackNonCritical);
    EXPECT_EQ(settings->newSessionAfterInactivityTimeSpan, std::chrono::minutes(15));
    EXPECT_EQ(settings->lowFrameRateInMs, 1000.0f / 15);
    EXPECT_EQ(settings->demographic->locale, DeviceInformation::LocaleCode());

    const auto copy = AnalyticsSettings::Builder(settings).Build();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->demographic, settings->demographic);
    EXPECT_EQ(copy->appVersion, "1.0");
    EXPECT_TRUE(Failures().empty());
}

TEST_F(AnalyticsSettingsTest, RefusesBadValuesAndNamesEachOne) {
    AnalyticsSettings::Builder builder("12345", "1.0");
    builder.coldStartLoadTime = -1;
    builder.demographic = nullptr;
    builder.frameRateLimiterMultiplier = std::numeric_limits<float>::quiet_NaN();
    builder.sentCodeFlowLimiterMultiplier = 0;
    builder.discardRecordedEventTimeSpan = -std::chrono::seconds(1);
    EXPECT_FALSE(builder.Build());
    const auto failures = Failures();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_THAT(failures[0], HasSubstr("Demographic"));
    EXPECT_THAT(failures[1], HasSubstr("ColdStartLoadTime >= 0"));
    EXPECT_THAT(failures[2], HasSubstr("FrameRateLimiterMultiplier > 0"));

    builder = AnalyticsSettings::Builder("12345", "1.0");
    builder.telemetryHeartBeatPeriod = {};
    EXPECT_FALSE(builder.Build());

    const AnalyticsSettings::Builder missing(std::nullopt, "1.0");
    EXPECT_EQ(missing.appVersion, "") << "without an app id, neither text is kept";
}

TEST_F(AnalyticsSettingsTest, TheSharedStateLogsItsErrorsUnlessTheyAreOff) {
    SharedState shared(AnalyticsSettings::Builder("12345", "1.0").Build(), std::make_shared<RecordingTrackService>(),
                       std::make_shared<InMemoryPreferences>());
    const int count = 3;
    const std::string_view what = "coins";
    const std::array parameters{base::FormatArgument(count), base::FormatArgument(what)};
    shared.LogError("{0} {1} lost", parameters);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("3 coins lost")));
    shared.enableLoggerError = false;
    shared.LogError("{0} {1} lost", parameters);
    shared.LogError("plain");
    EXPECT_EQ(Problems().size(), 1u);
}

TEST_F(AnalyticsSettingsTest, HooksSkipTheHandlersAfterOneThatThrows) {
    AnalyticsHooks hooks;
    std::vector<std::string> seen;
    auto first = hooks.Event<CountEventArgs>().Subscribe([&](const CountEventArgs& args) {
        seen.push_back(args.counter);
        throw std::runtime_error("handler");
    });
    auto second = hooks.Event<CountEventArgs>().Subscribe([&](const CountEventArgs&) { seen.push_back("second"); });
    const std::vector<std::string> parameters{"a"};
    hooks.RaiseCountPerformed("coins", 1, parameters);
    EXPECT_THAT(seen, ElementsAre("coins"));
    EXPECT_THAT(Problems(), Contains(HasSubstr("Count() failed")));

    ClearLog();
    hooks.Dispose();
    hooks.RaiseCountPerformed("coins", 1, parameters);
    EXPECT_THAT(seen, ElementsAre("coins"));
    EXPECT_THAT(Failures(), ElementsAre(HasSubstr("AnalyticsHooks was already disposed when calling "
                                                  "RaiseCountPerformed()")));
}

TEST_F(AnalyticsSettingsTest, EveryRaiseAndQueryNamesItselfOnceDisposed) {
    AnalyticsHooks hooks;
    AnalyticsSampler sampler(false);
    int called = 0;
    auto hook = hooks.Event<LevelUpEventArgs>().Subscribe([&](const LevelUpEventArgs&) { ++called; });
    auto veto = sampler.Veto<LevelUpSamplerEventArgs>().Subscribe([&](LevelUpSamplerEventArgs& args) {
        ++called;
        args.tracked = true;
    });
    hooks.Dispose();
    sampler.Dispose();
    const std::vector<std::string> none;
    hooks.RaiseAppStarted();
    hooks.RaiseAppShutdown();
    hooks.RaiseAppPaused();
    hooks.RaiseAppResumed();
    hooks.RaiseUserAuthenticated(Snid::QisGameAccount);
    hooks.RaiseSetGameLanguage("de");
    hooks.RaiseStartInteractive("");
    hooks.RaiseStopInteractive();
    hooks.RaiseHeartBeat();
    hooks.RaiseTrackFrameTime(GamePhase::InGame, "", 16);
    hooks.RaiseRecordedEvent(GamePhase::InGame, "", "load", "", {});
    hooks.RaiseDiscardedRecordedEvent(GamePhase::InGame, "", "load", "");
    hooks.RaiseCodeFlow(GamePhase::InGame, "", "buy", "", CodeFlowState::Success, std::nullopt);
    hooks.RaiseMissingCodeFlow(GamePhase::InGame, "", "buy", "");
    hooks.RaiseSuccessfulPurchase({}, "EUR", 1, "gems", 10, 1.1);
    hooks.RaiseRenewSession(false);
    hooks.RaiseCrash("");
    hooks.RaiseLevelUp("7");
    hooks.RaiseFtueCompleted();
    hooks.RaiseTutorialCompleted("intro");
    hooks.RaiseUserRegistered(Snid::QisGameAccount);
    hooks.RaiseCountPerformed("coins", 1, none);
    hooks.RaiseGameAction("buy", 1, none);
    hooks.RaiseLocalNotificationScheduled("daily", "1", {});
    hooks.RaiseLocalNotificationCanceled("daily", "1");
    hooks.RaiseLocalNotificationClicked("daily", "1");
    hooks.RaisePushNotificationClicked("key");
    hooks.RaiseGameEconomyAction("gems", "shop", GameEconomy::Paid, 1, 9, std::nullopt);
    const bool answers[] = {
        sampler.ShouldTrackGameLanguage(),
        sampler.ShouldTrackLevelUp(),
        sampler.ShouldTrackFtueCompleted(),
        sampler.ShouldTrackTutorialCompleted("intro"),
        sampler.ShouldTrackCount("coins", none),
        sampler.ShouldTrackGameAction("buy", none),
        sampler.ShouldTrackLocalNotification("daily"),
        sampler.ShouldTrackPushNotification(),
        sampler.ShouldTrackGameEconomyAction("gems", "shop"),
        sampler.ShouldTrackFrameTime(GamePhase::InGame, ""),
        sampler.ShouldTrackRecordedEvent(GamePhase::InGame, "", "load"),
    };
    EXPECT_THAT(answers, testing::Each(false)) << "the default, without asking the veto";
    EXPECT_EQ(called, 0);

    std::vector<std::string> named;
    for (const auto& line : Failures()) {
        const auto at = line.find("disposed when calling ");
        named.push_back(at == std::string::npos ? line : line.substr(at + 22));
    }
    EXPECT_THAT(
        named, ElementsAre("RaiseAppStarted()", "RaiseAppShutdown()", "RaiseAppPaused()", "RaiseAppResumed()",
                           "RaiseUserAuthenticated()", "RaiseSetGameLanguage()", "RaiseStartInteractive()",
                           "RaiseStopInteractive()", "RaiseHeartBeat()", "RaiseTrackFrameTime()",
                           "RaiseRecordedEvent()", "RaiseDiscardedRecordedEvent()", "RaiseCodeFlow()",
                           "RaiseMissingCodeFlow()", "RaiseSuccessfulPurchase()", "RaiseRenewSession()", "RaiseCrash()",
                           "RaiseLevelUp()", "RaiseFtueCompleted()", "RaiseTutorialCompleted()",
                           "RaiseUserRegistered()", "RaiseCountPerformed()", "RaiseGameAction()",
                           "RaiseLocalNotificationScheduled()", "RaiseLocalNotificationCanceled()",
                           "RaiseLocalNotificationClicked()", "RaisePushNotificationClicked()",
                           "RaiseGameEconomyAction()", "ShouldTrackGameLanguage()", "ShouldTrackLevelUp()",
                           "ShouldTrackFtueCompleted()", "ShouldTrackTutorialCompleted()", "ShouldTrackCount()",
                           "ShouldTrackGameAction()", "ShouldTrackLocalNotification()", "ShouldTrackPushNotification()",
                           "ShouldTrackGameEconomyAction()", "ShouldTrackFrameTime()", "ShouldTrackRecordedEvent()"));
}

TEST_F(AnalyticsSettingsTest, AHandlerMayKeepARecordAfterTheCallersListIsGone) {
    AnalyticsHooks hooks;
    AnalyticsSampler sampler(true);
    std::optional<CountEventArgs> counted;
    std::optional<GameActionEventArgs> acted;
    std::optional<GameActionSamplerEventArgs> asked;
    auto count = hooks.Event<CountEventArgs>().Subscribe([&](const CountEventArgs& args) { counted = args; });
    auto action = hooks.Event<GameActionEventArgs>().Subscribe([&](const GameActionEventArgs& args) { acted = args; });
    auto veto =
        sampler.Veto<GameActionSamplerEventArgs>().Subscribe([&](GameActionSamplerEventArgs& args) { asked = args; });
    {
        std::vector<std::string> parameters{"gold", "shop"};
        hooks.RaiseCountPerformed("coins", 1, parameters);
        hooks.RaiseGameAction("buy", 1, parameters);
        sampler.ShouldTrackGameAction("buy", parameters);
        parameters[0] = "changed";
        EXPECT_EQ(counted->parameters[0], "gold");
    }
    EXPECT_THAT(counted->parameters, ElementsAre("gold", "shop"));
    EXPECT_THAT(acted->parameters, ElementsAre("gold", "shop"));
    EXPECT_THAT(asked->parameters, ElementsAre("gold", "shop"));
}

TEST_F(AnalyticsSettingsTest, TheLastVetoDecidesAndADisposedSamplerGivesTheDefault) {
    AnalyticsSampler sampler(true);
    EXPECT_TRUE(sampler.ShouldTrackLevelUp());
    auto no = sampler.Veto<CountSamplerEventArgs>().Subscribe(
        [](CountSamplerEventArgs& args) { args.tracked = args.counter != "noisy"; });
    auto yes = sampler.Veto<CountSamplerEventArgs>().Subscribe([](CountSamplerEventArgs& args) {
        EXPECT_FALSE(args.tracked);
        args.tracked = true;
    });
    EXPECT_TRUE(sampler.ShouldTrackCount("noisy", std::span<const std::string>()));
    yes.Reset();
    EXPECT_FALSE(sampler.ShouldTrackCount("noisy", std::span<const std::string>()));

    sampler.SetDefaultTrackNonCritical(false);
    EXPECT_FALSE(sampler.ShouldTrackLevelUp());
    sampler.SetDefaultTrackNonCritical(true);
    sampler.Dispose();
    EXPECT_TRUE(sampler.ShouldTrackCount("noisy", std::span<const std::string>()));
    EXPECT_THAT(Failures(), ElementsAre(HasSubstr("ShouldTrackCount()")));
}

}  // namespace
}  // namespace Qorva::Analytics
