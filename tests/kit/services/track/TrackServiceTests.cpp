/*
 * Logs counts and messages through the track service and checks what a test HTTP server receives.
 * The tests share one flow: sign in, log, go online, ask for sending at once, then pump frames
 * until the requests are there. Restarts rebuild the service but leave the server's list of
 * requests standing, so counters seen before a restart can be compared with those after it. What
 * must survive in between has to come back from what the service stored.
 */
#include "kit/platform/DeviceInfo.h"
#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::Track {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Compares the whole request, so a new header, an extra key or a changed key order makes this test
// fail.
TEST_F(TrackServiceTest, AGameplayCountArrivesWithExactlyTheSpecifiedHeadersAndKeysInOrder) {
    SignIn();
    GoOnline();
    // The result is read before SendImmediately is called, so it tells that the service took the
    // call, not that the server has it.
    const auto accepted =
        Track()->LogCount({.counter = "round_lost", .value = 42, .taxonomy = Taxonomy("game", "round")});
    EXPECT_TRUE(accepted.Result().IsSuccessful());
    Track()->SendImmediately();
    const auto request = AwaitRequests(1, "track/events").front();

    EXPECT_EQ(request.method, "POST");
    const base::Value body = Json::Deserialize(request.body);
    EXPECT_THAT(KeysOf(Object(body)), ElementsAre("batches", "overrideSnid", "playerId", "clientId", "appLoadId"));
    EXPECT_EQ(TextAt(Object(body), "overrideSnid"), "18");
    EXPECT_EQ(TextAt(Object(body), "playerId"), std::to_string(kPlayerId));
    const std::int64_t appLoadId = std::stoll(TextAt(Object(body), "appLoadId"));
    // The id in the body is odd. The header expected below is this id minus 1, which for an odd
    // number clears just the lowest bit: 1235 in the body goes with 1234 in the header.
    EXPECT_TRUE(appLoadId & 1);
    // The transport's own headers and those that the test server adds aside, the kit's and no others.
    const std::set<std::string, base::LessIgnoreCase> transport = {"Accept",      "Accept-Encoding", "Content-Length",
                                                                   "Host",        "LOCAL_ADDR",      "LOCAL_PORT",
                                                                   "REMOTE_ADDR", "REMOTE_PORT"};
    test::HttpHeaders kitHeaders;
    for (const auto& [name, value] : request.headers)
        if (!transport.contains(name)) kitHeaders.emplace(name, value);
    EXPECT_THAT(kitHeaders, testing::ContainerEq(test::HttpHeaders{
                                {"Content-Type", "application/json"},
                                {"app-id", kAppId},
                                {"client-id", std::to_string(static_cast<int>(DeviceInfo::GetClientId()))},
                                {"Qtk-App-Load-Id", std::to_string(appLoadId - 1)},  // The server form of a client id.
                                {"Authorization", std::string("token ") + kToken},
                                {"network-id", std::to_string(static_cast<int>(Snid::QisGameAccount))},
                                {"Content-Encoding", "gzip"},  // The start-up burst makes it long enough.
                            }));
    // The body is already unpacked here, while Content-Length counts the bytes as sent, so a
    // smaller length shows that the compression gained something.
    EXPECT_LT(std::stoul(request.Header("Content-Length").value_or("0")), request.body.size());

    for (const auto& batch : Object(body).Find("batches")->Get<base::List>())
        EXPECT_THAT(KeysOf(Object(batch)), ElementsAre("batchUuid", "records"));
    const auto records = RecordsOf({request});
    // The count shares its request with the start-up burst, so it is looked up by its counter and
    // not by position.
    const auto count =
        std::ranges::find_if(records, [](const auto& r) { return TextAt(r, "counter") == "round_lost"; });
    ASSERT_NE(count, records.end());
    EXPECT_THAT(KeysOf(*count), ElementsAre("counter", "clientDeviceTs", "value", "kingdom", "phylum", "appLoadId",
                                            "playerId", "qtrackEvent", "index"));
    EXPECT_EQ(TextAt(*count, "value"), "42");
    EXPECT_EQ(TextAt(*count, "qtrackEvent"), "count");
    EXPECT_EQ(TextAt(*count, "appLoadId"), std::to_string(appLoadId));
    // An exact match, which needs the test clock to show the same timestamp here as when the count
    // was logged.
    EXPECT_EQ(TextAt(*count, "clientDeviceTs"), std::to_string(TimeUtil::CurrentTimestamp()));

    // The start-up burst went first, as named events.
    EXPECT_EQ(TextAt(records.front(), "qtrackEvent"), "count.cold_app_load_id.1.0.0");
    EXPECT_EQ(TextAt(records.back(), "counter"), "round_lost");
}

TEST_F(TrackServiceTest, OfflineEventsOutlastTimeAndARestartAndThenAllArrive) {
    SignIn();
    GoOffline();
    // What probes the network meanwhile finds the line dead.
    server.Always("track/events", {.fault = test::HttpReply::Fault::Drop});
    // Counts calls given up by the service. It must stay 0 although every probe fails.
    int dropped = 0;
    const auto counting = Batched()->OnCallDropped().Subscribe([&](const auto&) { ++dropped; });
    for (int i = 0; i < 1500; ++i) Track()->LogCount({.counter = "offline_" + std::to_string(i)});
    // Ten minutes in frames of a second: every interval of the queues and the heartbeat passes, in a frame count that
    // the sanitizers can bear. Each probe has its answer before the clock goes on, so that all are counted below.
    StepSecondsAnsweringEach(600);
    EXPECT_FALSE(Get<NetStatusBase>()->IsOnline());
    // Probes that got no reply are in the server's list too. Their number is the offset from which
    // CountersSent counts later, so that events carried by a failed probe are not taken for
    // delivered ones.
    const std::size_t unanswered = server.Requests("track/events").size();
    EXPECT_GT(unanswered, 0u) << "a held batch probes the network now and then";
    EXPECT_EQ(dropped, 0) << "a probe that finds no answer costs no retry";

    RestartTrack();
    // Must come before GoOnline, or the first real batch would still meet the dropped connection.
    server.Always("track/events", {.body = R"({"batches":1})"});
    SignIn();
    AwaitReadBack(1500);
    GoOnline();
    // One flush need not carry all 1500 events, so each round asks for sending again.
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();
        return CountersSent("offline_", unanswered).size() >= 1500;
    }));
    // The set shows that no event is missing, the multiset that none came twice. If offline_7 came
    // twice and offline_8 never, the multiset would still hold 1500 but the set only 1499.
    const auto sent = CountersSent("offline_", unanswered);
    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), 1500u);
    EXPECT_EQ(sent.size(), 1500u) << "none twice";
}

TEST_F(TrackServiceTest, EventsThatWaitedBehindTheFirstBatchOutlastASecondRestart) {
    SignIn();
    GoOffline();
    for (int i = 0; i < 1500; ++i) Track()->LogCount({.counter = "offline_" + std::to_string(i)});
    RestartTrack();
    SignIn();
    AwaitReadBack(1500);

    int flushes = 0;
    // Adds 1 for a successful flush and 0 for a failed one.
    const auto counted = Batched()->OnBatchFlush().Subscribe([&](const auto& flush) { flushes += flush.success; });
    GoOnline();
    Track()->SendImmediately();
    // Pumping stops at the first successful flush, so that the restart below comes while events
    // are still waiting behind that batch.
    ASSERT_TRUE(PumpUntil([&] { return flushes == 1; }));
    EXPECT_GT(CountersSent("offline_").size(), 0u);
    // Some but not all must have gone out, or the second restart would have nothing left to prove.
    EXPECT_LT(CountersSent("offline_").size(), 1500u);

    RestartTrack();
    SignIn();
    GoOnline();
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();
        return CountersSent("offline_").size() >= 1500;
    }));
    // Counts from the very first request, so the batch sent before the restart is part of the
    // 1500. Only the distinct counters are compared here.
    const auto sent = CountersSent("offline_");
    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), 1500u);
}

TEST_F(TrackServiceTest, AMessageWaitsForTheSignInAndNamesThePlayerAsItsSender) {
    const auto message = Track()->LogMessage({.toQidList = std::vector{Qid(1)}, .channel = "mail"});
    Step();
    // One frame without a player must not complete the message, since its record needs the
    // player's id as sender.
    EXPECT_FALSE(message.IsDone());
    SignIn();
    ASSERT_TRUE(PumpUntil([&] { return message.IsDone(); }));
    EXPECT_TRUE(message.Result().IsSuccessful());

    GoOnline();
    Track()->SendImmediately();
    // The message was logged after start-up, so its record is expected last in the request.
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    EXPECT_EQ(TextAt(records.back(), "qtrackEvent"), "message");
    EXPECT_EQ(TextAt(records.back(), "fromPlayerId"), std::to_string(kPlayerId));
}

}  // namespace
}  // namespace Qorva::Track
