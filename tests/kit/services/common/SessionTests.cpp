/*
 * Checks the rules for ids, sessions and settings when they are given bad values: these are
 * replaced, ignored or logged as problems, and an object still results. Time comes from the
 * fixture's clock, so token expiry is tested without waiting.
 */
#include "kit/services/common/ServicesSettings.h"
#include "kit/services/common/session/ServiceSession.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using SessionTest = test::AppTest;

TEST_F(SessionTest, AnIdThatIsNotValidNamesNobody) {
    EXPECT_EQ((PidInfo{Snid::Qorva, Pid("42")}.ToString()), "snid = Qorva, pid = 42");
    EXPECT_EQ(Pid(-5), Pid());
    EXPECT_EQ(Qid("abc"), Qid());
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("pid > 0"), HasSubstr("unable to parse 'abc' as long")));
    // These texts all count as no id. The comparison below goes by text, not by number, so "10"
    // sorts before "9".
    for (const char* text : {"", "0", "1"}) EXPECT_EQ(Snuid(text).ToString(), "not set");
    EXPECT_LT(Snuid("10"), Snuid("9"));
}

TEST_F(SessionTest, KeepsOnlyWhatIsValidAndTellsOfRealChanges) {
    // Without a valid Qid the password is dropped.
    EXPECT_FALSE(ServiceSession("password", Qid(), Snid::Qorva, Snuid("10"), 5).Password());

    ServiceSession session("password", Qid(1), Snid::Qorva, Snuid("10"), 5);
    int changes = 0;
    const auto counting = session.PidChanged.Subscribe([&] { ++changes; });
    // Only the first Pid(2) counts: the unset id and the repeated one change nothing.
    for (const Pid pid : {Pid(), Pid(2), Pid(2)}) session.SetPlayerId(pid);
    EXPECT_EQ(changes, 1);

    session.SetToken("token", Clock().UtcNow());
    // A missing token is ignored together with its expiry. Had the maximum date been taken over,
    // the session would still be ready after the clock moves. At the exact moment of expiry it is
    // still ready.
    session.SetToken(std::nullopt, base::DateTime::Max());
    EXPECT_TRUE(session.Ready());
    Clock().Advance(1ms);
    EXPECT_TRUE(session.HasToken() && !session.Ready());
}

TEST_F(SessionTest, SettingsAreBuiltEvenWhenTheyAreWrong) {
    ServicesSettings::Builder builder;
    builder.ServiceTimeoutTimeSpan = -1s;
    EXPECT_EQ(builder.Build()->ServiceTimeout(), -1);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("ServicesSettings.QorvaAppId"), HasSubstr("is negative.")));
    EXPECT_EQ(ServicesSettings("app", "url/", 1, false, 7).MinimumCompressionLength, 7u);

    // The builder's problems must go first, because the list below has to match exactly.
    ClearLog();
    const ServicesSettings wrong(std::nullopt, std::nullopt, -1, true, 7);
    EXPECT_EQ(wrong.MinimumCompressionLength, 512u);
    EXPECT_TRUE(wrong.QorvaServiceUrl.empty());
    EXPECT_THAT(Problems(),
                ElementsAre(HasSubstr("qorvaAppId"), HasSubstr("serviceUrl"), HasSubstr("serviceTimeout >= 0f")))
        << "every check is made";
}

}  // namespace
}  // namespace Qorva
