/*
 * Drives the leaderboard service against a fake HTTP server and checks both directions: the
 * request a call produces, and the result read from the reply. The fixture registers the
 * leaderboard package before it builds the kit, and the tests then wait for each call to finish
 * before they look at the server or the result. Replies are queued with Enqueue for one call or
 * set with Always for a whole path. Session state matters too: a score call without a target
 * player takes the player of the session, and fails before sending when there is none.
 */
#include <algorithm>

#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/leaderboard/LeaderboardPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::LeaderboardV2 {
namespace {

using enum LeaderboardError;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const LeaderboardId kWeekly("weekly");

class LeaderboardServiceTest : public test::ServicesTest {
protected:
    // The package must be registered before Build, since Leaderboards() looks it up in what was
    // built.
    LeaderboardServiceTest() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesLeaderboards>();
        Build(builder);
    }

    LeaderboardServiceBase& Leaderboards() { return *Get<LeaderboardPackageBase>()->Leaderboard(); }

    /// "<method> <path> <body>" of the last request.
    std::string LastRequest() {
        // Needs at least one request to have arrived. A GET has no body here, so its text ends in
        // the space after the path; the expected strings below keep that space.
        const test::HttpRequest request = server.Requests().back();
        return request.method + " " + request.path + " " + request.body;
    }

    // Puts the error's name and its message in one text, so a single comparison covers both. The
    // error info is read only after success is ruled out.
    static std::string Outcome(const Result<LeaderboardError>& result) {
        if (result.IsSuccessful()) return "success";
        return base::NameOf(result.ErrorValue()) + ": " + result.GetErrorInfo()->Message();
    }
};

TEST_F(LeaderboardServiceTest, EveryCallSendsItsRequest) {
    // Provides the player 80002, who is the target where a call names none, and the token that is
    // checked at the end.
    SignIn();
    // The replies do not matter here, so all of them fail and no case needs a readable body.
    server.Always("leaderboards/", {.status = 500});
    const std::string app = "/leaderboards/v2/app/5000123/";
    // Absent options are left out of the request. An empty extra text is left out as well: the
    // first case passes "" and sends just the score. IncrementScore sends its tier as
    // "default_tier", and GetScoresFromList sends ids and period offset as strings. In the queries
    // a zero that was set still counts, hence after=0, while the call for a player id does not put
    // its tier in the query.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { Await(Leaderboards().SetScore(kWeekly, 100, {}, "", {})); },
         "PUT " + app + R"(leaderboard/weekly/id/80002 {"score":100})"},
        {[&] { Await(Leaderboards().SetScore(kWeekly, 5, "gold", "x", Pid(42))); },
         "PUT " + app + R"(leaderboard/weekly/id/42 {"score":5,"extra":"x","tier":"gold"})"},
        {[&] { Await(Leaderboards().IncrementScore(kWeekly, 3, "bronze", {}, Pid(42))); },
         "POST " + app + R"(leaderboard/weekly/id/42 {"incr":3,"default_tier":"bronze"})"},
        {[&] { Await(Leaderboards().DeleteScore(kWeekly, Pid(42), -1)); },
         "DELETE " + app + "leaderboard/weekly/id/42/period_offset/-1 {}"},
        {[&] {
             Await(Leaderboards().GetScoresFromList({Pid(1), Pid(2)}, kWeekly, true, true, -2));
         },
         "POST " + app +
             R"(leaderboard/weekly/ids/get {"ids":["1","2"],"extra":true,"include_tier":true,"period_offset":"-2"})"},
        {[&] { Await(Leaderboards().GetPlayerData(Pid(42), {.allPeriods = true, .details = true})); },
         "GET " + app + "id/42?all_periods=True&details=True "},
        {[&] {
             Await(Leaderboards().GetLeaderboardData(kWeekly, {.rank = 10, .before = 5, .tier = "s p", .extra = true}));
         },
         "GET " + app + "leaderboard/weekly?rank=10&before=5&tier=s%20p&extra=True "},
        {[&] {
             Await(Leaderboards().GetLeaderboardDataForPlayerId(
                 kWeekly, Pid(42), {.after = 0, .tier = "t", .cardinality = true, .periodOffset = 1}));
         },
         "GET " + app + "leaderboard/weekly/id/42?after=0&card=True&period_offset=1 "},
        // An id is one segment of the path, whatever it holds.
        {[&] { Await(Leaderboards().SetScore(LeaderboardId("../../qis/x?y#z"), 1, {}, {}, Pid(7))); },
         "PUT " + app + R"(leaderboard/..%2F..%2Fqis%2Fx%3Fy%23z/id/7 {"score":1})"},
        {[&] { Await(Leaderboards().GetLeaderboardData(LeaderboardId(".."), {})); },
         "GET " + app + "leaderboard/%2E%2E "},
        {[&] { Await(Leaderboards().GetScoresFromList({}, LeaderboardId("."), false, false, {})); },
         "POST " + app + R"(leaderboard/%2E/ids/get {"ids":[]})"},
        {[&] { Await(Leaderboards().GetLeaderboardData(LeaderboardId(), {})); },
         "GET " + app + "leaderboard/not%20set "},
    };
    // The ids made of dots are written as %2E, because a plain "." or ".." segment has a meaning
    // of its own in a URL path and could lead to another address. A default id is sent under the
    // text "not set", with its space escaped.
    for (const auto& [call, expected] : cases) {
        call();
        EXPECT_EQ(LastRequest(), expected);
    }
    EXPECT_EQ(server.Requests().back().Header("Authorization"), "token the-session-token");
}

TEST_F(LeaderboardServiceTest, AScoreCallWithNeitherTargetNorSessionSendsNothing) {
    // There is no SignIn in this test, so the absent target cannot be filled in from a session.
    EXPECT_EQ(Outcome(Await(Leaderboards().SetScore(kWeekly, 1, {}, {}, {}))),
              "InternalError: There is neither a target player nor a session.");
    EXPECT_FALSE(Await(Leaderboards().IncrementScore(kWeekly, 1, {}, {}, {})).IsSuccessful());
    EXPECT_FALSE(Await(Leaderboards().DeleteScore(kWeekly, {}, {})).IsSuccessful());
    // The refusal comes before the request, so not even a failed attempt reaches the server.
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(LeaderboardServiceTest, AFailureIsNamedByTheReplysHeaders) {
    // Queues the reply first, then makes the call that consumes it. The explicit target keeps
    // these cases free of a session.
    const auto set = [&](test::HttpReply reply) {
        server.Enqueue("leaderboard/", std::move(reply));
        return Outcome(Await(Leaderboards().SetScore(kWeekly, 1, {}, {}, Pid(42))));
    };
    // Success takes more than a good status: the body must hold the board and the player that were
    // asked for. The last case answers for player 41 instead of 42 and fails.
    EXPECT_EQ(set({.body = R"({"data":{"weekly":{"42":1}}})"}), "success");
    // Header names are matched without regard to case. The code picks the error, and category and
    // message are joined with " - ".
    EXPECT_EQ(set({.status = 400,
                   .headers = {{"Error-Code", "203"}, {"ERROR-CATEGORY", "lb.name"}, {"error-message", "too long"}}}),
              "LeaderboardNameTooLong: lb.name - too long");
    // A code without a known name, at the edge of the int range or not a number at all ends as
    // Unknown. The category is absent, which leaves the two spaces before the dash.
    for (const char* code : {"112", "-2147483648", "x"})
        EXPECT_EQ(set({.status = 400, .headers = {{"ERROR-CODE", code}, {"ERROR-MESSAGE", "odd"}}}), "Unknown:  - odd")
            << code;
    // Without the error headers a bad status falls back to InternalError and a fixed message.
    EXPECT_EQ(set({.status = 500}), "InternalError: Service reported an error.");
    EXPECT_EQ(set({.body = R"({"status":0})"}), "Unknown: Unexpected JSON response.");
    EXPECT_EQ(set({.body = R"({"data":{"weekly":{"41":1}}})"}), "Unknown: Unexpected JSON response.");
}

TEST_F(LeaderboardServiceTest, RepliesAreReadIntoEntries) {
    server.Enqueue("ids/get",
                   {.body = R"({"data":{"weekly":{"1":{"score":10,"extra":"e"},"2":{"score":20,"extra":""}}}})"});
    const auto scores = Await(Leaderboards().GetScoresFromList({Pid(1), Pid(2)}, kWeekly, true, false, {}));
    ASSERT_TRUE(scores.IsSuccessful());
    ASSERT_EQ(scores.Entries.size(), 2u);
    EXPECT_EQ(scores.Entries[1].PlayerId, Pid(2));
    EXPECT_EQ(scores.Entries[1].Score, 20);
    EXPECT_EQ(scores.Entries[0].Extra, "e");
    EXPECT_EQ(scores.Entries[0].Tier, std::nullopt);

    // The empty "daily" list adds no entry, so the two periods of the weekly board are all there
    // is.
    server.Enqueue("id/42", {.body = R"({"data":{"42":{"weekly":[{"score":5,"period_offset":0,"rank":3},)"
                                     R"({"score":4,"period_offset":-1,"rank":9}],"daily":[]}}})"});
    const auto player = Await(Leaderboards().GetPlayerData(Pid(42), {.withRank = true}));
    ASSERT_EQ(player.Entries.size(), 2u);
    EXPECT_EQ(player.Entries[1].Leaderboard, kWeekly);
    EXPECT_EQ(player.Entries[1].PeriodOffset, -1);
    EXPECT_EQ(player.Entries[1].Rank, 9);

    // Players 7 and 3 share a score although their ranks differ, to show what decides a tie. The
    // windows mix two complete ones with one that lacks its end and one that is not an object.
    server.Enqueue("leaderboard/weekly",
                   {.body = R"({"data":{"weekly":[{"id":"7","rank":1,"score":50},{"id":"3","rank":2,"score":50},)"
                            R"({"id":"9","rank":3,"score":60}],"metadata":{"weekly":{"is_active":true,"start_time":60,)"
                            R"("time_left":30,"tier":"gold","in_windows":[{"start":1,"end":2},{"start":3},7,)"
                            R"({"start":4,"end":5}]}}}})"});
    auto window = Await(Leaderboards().GetLeaderboardData(kWeekly, {}));
    ASSERT_TRUE(window.IsSuccessful());
    std::ranges::sort(window.Entries);
    std::vector<std::int64_t> order;
    for (const auto& entry : window.Entries) order.push_back(entry.PlayerId.Value());
    // The highest score comes first, and a tie goes to the lower player id: 9 with 60, then 3 and
    // 7 with 50. By rank, 7 would have come before 3.
    EXPECT_THAT(order, ElementsAre(9, 3, 7));
    const LeaderboardMetadata& metadata = window.Metadata.value();
    EXPECT_TRUE(metadata.IsActive);
    // The times in the reply are seconds since the epoch, so 60 is one minute past it.
    EXPECT_EQ(metadata.StartTime, TimeUtil::Epoch() + std::chrono::minutes(1));
    EXPECT_EQ(metadata.EndTime, std::nullopt);
    EXPECT_EQ(metadata.TimeLeft, std::chrono::seconds(30));
    using Window = LeaderboardMetadata::ActiveWindow;
    const auto at = [](int seconds) { return TimeUtil::Epoch() + std::chrono::seconds(seconds); };
    // A window that cannot be read is skipped without losing the ones after it.
    EXPECT_THAT(metadata.InWindows, ElementsAre(Window{at(1), at(2)}, Window{at(4), at(5)}));
    EXPECT_THAT(Problems(), Contains(HasSubstr("Could not parse start/end times for leaderboard active window.  "
                                               "Skipping.  {\"start\":3}")));

    server.Enqueue("weekly/id/42", {.body = R"({"data":{"weekly":{"42":[{"id":"42","rank":4,"score":8}]},)"
                                            R"("metadata":{"weekly":{"tier":"silver"}}}})"});
    const auto around = Await(Leaderboards().GetLeaderboardDataForPlayerId(kWeekly, Pid(42), {.tier = "gold"}));
    ASSERT_EQ(around.Entries.size(), 1u);
    // The tier comes from the metadata of the reply and is copied to the entry; the "gold" that
    // was asked for does not override it.
    EXPECT_EQ(around.Entries[0].Tier, "silver");
    EXPECT_EQ(around.Entries[0].Rank, 4);
}

TEST(LeaderboardRecords, EqualIdsAndEntriesHashAlike) {
    EXPECT_EQ(LeaderboardId().Hash(), 0u);
    EXPECT_EQ(kWeekly.Hash(), LeaderboardId("weekly").Hash());
    EXPECT_NE(kWeekly.Hash(), LeaderboardId("daily").Hash());

    // An entry is its score and its player: the rest may differ between equal entries.
    const LeaderboardDataEntry entry{.Leaderboard = kWeekly, .PlayerId = Pid(42), .Rank = 1, .Score = 100};
    const LeaderboardDataEntry same{.PlayerId = Pid(42), .Rank = 7, .Score = 100, .Extra = "x"};
    ASSERT_EQ(entry, same);
    EXPECT_EQ(entry.Hash(), same.Hash());
    // The hash may use just the two fields that equality uses. Adding the rank, for instance,
    // would give these equal entries different hashes.
    EXPECT_EQ(entry.Hash(), HashOf(std::int64_t{100}) ^ HashOf(Pid(42)));
}

}  // namespace
}  // namespace Qorva::LeaderboardV2
