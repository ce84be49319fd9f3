/*
 * Checks what analytics reports for economy actions, progress, notifications, purchases and the
 * language. A report is looked at from two sides: the calls made on the track service, read as
 * typed arguments through NewCallsOf or as text through TakeCalls, and the typed event, read as
 * JSON through LastEvent. NewCallsOf leaves the calls in place while TakeCalls removes them, so a
 * test reads the arguments first and then takes the calls to begin the next step with an empty
 * list.
 */
#include "kit/json/Json.h"
#include "kit/metrics/events/QTrackEvents.h"
#include "tests/kit/metrics/analytics/AnalyticsTest.h"

namespace Qorva::Analytics {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AnalyticsGameReportsTest : public AnalyticsTest {
protected:
    // Starting the lifecycle makes calls of its own, so they are taken away before a test begins.
    AnalyticsGameReportsTest() {
        Lifecycle().Start();
        TakeCalls();
    }

    /// The fields of the last typed event, as JSON without braces.
    std::string LastEvent() const { return track->events.empty() ? "" : track->events.back()->SerializeData(); }
};

TEST_F(AnalyticsGameReportsTest, ReportsCreditsAndSpendsWithTheirBalances) {
    struct Case {
        GameEconomy kind;
        double amount;
        double balanceAfter;
        std::optional<double> paid;
        std::string flow;
        double paidPart;
        double freePart;
        std::string event;
    };
    // The balance before is the balance after less the amount. In the mixed row that is 40 + 100 =
    // 140 in total; the free part is -100 + 30 = -70, so the free balance goes from 110 to 40 and
    // the paid one from 30 to 0. In the events, amount3 and amount4 hold the paid balances, family
    // and genus the free ones, currency3 and currency4 the totals.
    const Case cases[] = {
        {GameEconomy::Free, 50, 150, std::nullopt, "free_credit", 0, 50,
         R"("currencyFlow":"free","amount3":0,"amount4":0,"family":"100","genus":"150","currency2":"Free",)"
         R"("amount2":0,"currency3":"100","currency4":"150")"},
        {GameEconomy::Paid, -20, 30, std::nullopt, "paid_spend", -20, 0,
         R"("currencyFlow":"paid","amount3":50,"amount4":30,"family":"0","genus":"0","currency2":"Paid",)"
         R"("amount2":0,"currency3":"50","currency4":"30")"},
        {GameEconomy::MixedSpend, -100, 40, -30, "mixed_spend", -30, -70,
         R"("currencyFlow":"mixed","amount3":30,"amount4":0,"family":"110","genus":"40","currency2":"MixedSpend",)"
         R"("amount2":-30,"currency3":"140","currency4":"40")"},
    };
    for (const auto& c : cases) {
        // The blanks around the parts of the path must be trimmed, and the part from the @ on goes
        // to the last taxonomy level, leaving the levels between unset.
        ASSERT_TRUE(Analytics()->OnGameEconomyAction("gems", " store/ boosters @holiday ", c.kind, c.amount,
                                                     c.balanceAfter, c.paid));
        const auto economy = NewCallsOf<Track::EconomyArgs>();
        ASSERT_EQ(economy.size(), 1u);
        EXPECT_EQ(economy[0].currencyFlow, c.flow);
        EXPECT_EQ(economy[0].amount1, c.amount);
        // The call carries the paid part in each row, -20 for the paid spend, whereas the event's
        // amount2 is filled in the mixed row alone.
        EXPECT_EQ(economy[0].amount2, c.paidPart);
        EXPECT_EQ(economy[0].amount3, c.freePart);
        EXPECT_EQ(economy[0].totalAmount, c.balanceAfter);
        EXPECT_EQ(Describe(economy[0].taxonomy), "store/boosters/-/-/@holiday");
        EXPECT_THAT(LastEvent(), testing::HasSubstr(R"("kingdom":"store","phylum":"boosters",)" + c.event)) << c.flow;
        // Without this the next row would find two economy calls instead of one.
        TakeCalls();
    }
}

TEST_F(AnalyticsGameReportsTest, RefusesBadEconomyActionsWithoutReportOrHook) {
    int hooks = 0;
    auto token = Get<AnalyticsHooks>()->Event<GameEconomyActionEventArgs>().Subscribe(
        [&](const GameEconomyActionEventArgs&) { ++hooks; });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string path;
        GameEconomy kind;
        double amount;
        double balanceAfter;
        std::optional<double> paid;
    };
    // The first four rows have a bad path: no first level, two @ parts, a backslash, an empty
    // first level. The others have a good path and bad numbers: a negative balance, a mixed spend
    // without its paid part, a paid part given for a kind that is not mixed, and values that are
    // not finite.
    const Case cases[] = {
        {"@holiday", GameEconomy::Free, 1, 1, {}},
        {"store@a@b", GameEconomy::Free, 1, 1, {}},
        {"store\\gems", GameEconomy::Free, 1, 1, {}},
        {"/gems", GameEconomy::Free, 1, 1, {}},
        {"store", GameEconomy::Free, 1, -1, {}},
        {"store", GameEconomy::MixedSpend, -1, 1, {}},
        {"store", GameEconomy::Paid, -1, 1, -1},
        {"store", GameEconomy::Free, nan, 1, {}},
        {"store", GameEconomy::Paid, 1, std::numeric_limits<double>::infinity(), {}},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Analytics()->OnGameEconomyAction("gems", c.path, c.kind, c.amount, c.balanceAfter, c.paid))
            << c.path;
    // Looked at once after the loop, since a single leak from one of the rows is enough to fail.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_TRUE(track->events.empty());
    EXPECT_EQ(hooks, 0);
}

TEST_F(AnalyticsGameReportsTest, ReportsProgressCountsAndGameActions) {
    // Blank entries keep their place as unset levels, so "x" stays fourth: shop/-/-/x. A game
    // action puts its own name in front, which moves the rest down by one.
    const std::vector<std::string> parameters{" shop ", "", "   ", "x"};
    EXPECT_TRUE(Analytics()->OnLevelUp("12"));
    EXPECT_TRUE(Analytics()->OnLevelUp(" 12 "));
    // Text that is no whole number is still reported, as level -1, while empty text is refused.
    EXPECT_TRUE(Analytics()->OnLevelUp("12a"));
    EXPECT_FALSE(Analytics()->OnLevelUp(""));
    EXPECT_TRUE(Analytics()->Count("coins", 5, parameters));
    EXPECT_TRUE(Analytics()->OnGameAction("jump", parameters));
    EXPECT_TRUE(Analytics()->OnTutorialCompleted("basics"));
    EXPECT_TRUE(Analytics()->OnUserRegistered(Snid::Facebook));
    EXPECT_TRUE(Analytics()->OnFtueCompleted());
    // The call's text form below ends in a blank for this count, so the attribute has to be read
    // from the arguments.
    EXPECT_EQ(NewCallsOf<Track::CountArgs>().back().attribute, "FTUEComplete");
    EXPECT_TRUE(Analytics()->OnPushNotificationClicked("send-key-7"));
    EXPECT_FALSE(Analytics()->OnPushNotificationClicked(""));
    const auto clicks = NewCallsOf<Track::MessageClickSendKeyArgs>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].sendKey, "send-key-7");
    EXPECT_EQ(clicks[0].clickType1, "click");
    std::vector<std::int32_t> levels;
    for (const auto& level : NewCallsOf<Track::LevelArgs>()) levels.push_back(level.level);
    EXPECT_THAT(levels, ElementsAre(12, 12, -1));
    // The refused calls leave no trace between the accepted ones.
    EXPECT_THAT(TakeCalls(),
                ElementsAre("level", "level", "level", "count coins=5 shop/-/-/x",
                            "count game_actions=1 jump/shop/-/-/x", "count game_actions=1 basics",
                            "count game_actions=1 Facebook", "count game_actions=1 ", "messageClickSendKey"));

    // The sampler's veto stops the report, not the hook.
    Get<AnalyticsSampler>()->SetDefaultTrackNonCritical(false);
    std::vector<std::string> counted;
    auto token = Get<AnalyticsHooks>()->Event<CountEventArgs>().Subscribe(
        [&](const CountEventArgs& args) { counted.push_back(args.counter); });
    // Still true: a report held back by sampling does not count as a failure.
    EXPECT_TRUE(Analytics()->Count("coins", {}));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_THAT(counted, ElementsAre("coins"));
}

TEST_F(AnalyticsGameReportsTest, ReportsLocalNotificationsWithAndWithoutASession) {
    // Taken from the test clock, since the scheduled time is compared with that clock and must lie
    // after it.
    const base::DateTime later = Clock().UtcNow() + std::chrono::hours(1);
    EXPECT_TRUE(Analytics()->OnLocalNotificationScheduled("daily", "n1", later));
    const auto scheduled = NewCallsOf<Track::MessageArgs>();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].status, "c:scheduled");
    // Nobody is signed in yet, so there is no recipient, and the event names player "0" and a null
    // channel.
    EXPECT_EQ(scheduled[0].toQidList, std::vector<Qid>());
    EXPECT_EQ(scheduled[0].overrideFromTime, later);
    // The call joins the two names as "daily|n1", the event as "n1:daily".
    EXPECT_EQ(Describe(scheduled[0].overrideTaxonomy), "game_client/-/-/daily|n1");
    EXPECT_THAT(LastEvent(), testing::StartsWith(R"("fromPlayerId":"0","channel":null,"overrideFamily":"n1:daily",)"));
    // A time equal to now is already too late.
    EXPECT_FALSE(Analytics()->OnLocalNotificationScheduled("daily", "n1", Clock().UtcNow())) << "not in the future";
    TakeCalls();

    EXPECT_TRUE(Analytics()->OnLocalNotificationCanceled("daily", "n1"));
    const auto canceled = NewCallsOf<Track::MessageArgs>();
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_EQ(canceled[0].status, "d:canceled");
    // A cancellation has no time to carry, unlike the scheduling above.
    EXPECT_FALSE(canceled[0].overrideFromTime);
    EXPECT_THAT(LastEvent(), testing::HasSubstr(R"("status":"canceled")"));
    EXPECT_FALSE(Analytics()->OnLocalNotificationCanceled("daily", ""));
    TakeCalls();

    // Signing in makes calls too, so they are dropped before the click.
    SignIn();
    TakeCalls();
    EXPECT_TRUE(Analytics()->OnLocalNotificationClicked("daily", "n1"));
    EXPECT_THAT(TakeCalls(), ElementsAre("messageClick"));
    EXPECT_THAT(LastEvent(), testing::HasSubstr(R"("fromPlayerId":")" + std::to_string(kPlayerId) +
                                                R"(","channel":"QisGameAccount")"));
    EXPECT_THAT(LastEvent(), testing::HasSubstr(R"("status":"clicked")"));
}

TEST_F(AnalyticsGameReportsTest, ChecksPurchasesAndTheLanguage) {
    const TransactionInfo purchase{.transactionId = "t-1"};
    EXPECT_FALSE(Analytics()->OnSuccessfulPurchase(purchase, "usd", 4.99, "gems", 99.99, 4.99)) << "case matters";
    EXPECT_TRUE(Analytics()->OnSuccessfulPurchase(purchase, "XBT", 4.99, "gems", 99.99, 4.99));
    const auto payments = NewCallsOf<Track::PaymentArgs>();
    ASSERT_EQ(payments.size(), 1u);
    // The amounts are cut to whole numbers, not rounded: 99.99 gives 99 and 4.99 gives 4.
    EXPECT_EQ(payments[0].amount1, 99);
    EXPECT_EQ(payments[0].amount2, 4);
    EXPECT_EQ(payments[0].transId, "t-1");
    TakeCalls();

    // One change of language makes two calls, the language itself and a count of it.
    EXPECT_TRUE(Analytics()->OnSetGameLanguage("fr"));
    EXPECT_THAT(TakeCalls(), ElementsAre("language game_locale", "count locale=1 fr/game_ui_lang"));
    EXPECT_THAT(LastEvent(), testing::StartsWith(R"("counter":"locale","kingdom":"fr","phylum":"game_ui_lang")"));
}

TEST_F(AnalyticsGameReportsTest, AnEventWhoseSendingThrowsAnythingGivesAFailedResult) {
    // The thrown value is a plain number, so a handler for std::exception alone would let it
    // through to the caller.
    track->throwFromLogEvent = 42;
    const auto sent = Analytics()->LogEvent(QTrack::QTrackGameLocaleEvent().ToTrackEvent());
    // The task must be finished with a failed result; a task left open would keep its waiter
    // hanging.
    ASSERT_TRUE(sent.IsDone());
    EXPECT_FALSE(sent.Result().IsSuccessful());
    EXPECT_THAT(Problems(), testing::Contains(testing::HasSubstr("LogEvent failed")));
}

}  // namespace
}  // namespace Qorva::Analytics
