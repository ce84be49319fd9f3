#include <set>

#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/services/track/TrackEventBuilder.h"
#include "kit/services/track/TrackPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Track {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;

std::vector<std::string> KeysOf(const base::Dictionary& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object) keys.push_back(key);
    return keys;
}

const base::Dictionary& Object(const base::Value& value) {
    return value.Get<base::Dictionary>();
}

/// Every record of every "/track/events" body, in the order of arrival.
std::vector<base::Dictionary> RecordsOf(const std::vector<test::HttpRequest>& requests) {
    std::vector<base::Dictionary> records;
    for (const auto& request : requests) {
        const base::Value body = Json::Deserialize(request.body);
        for (const auto& batch : Object(body).Find("batches")->Get<base::List>())
            for (const auto& record : Object(batch).Find("records")->Get<base::List>())
                records.push_back(Object(record));
    }
    return records;
}

std::string TextAt(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    return value ? value->ToString() : "(absent)";
}

class TrackServiceTest : public test::ServicesTest {
protected:
    TrackServiceTest() {
        server.Always("track/events", {.body = R"({"batches":1})"});
        BuildTrack();
    }

    void BuildTrack() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesTrack>();
        Build(builder);
    }

    void RestartTrack() {
        Restart();
        BuildTrack();
    }

    std::shared_ptr<TrackServiceBase> Track() { return Get<TrackServiceBase>(); }
    std::shared_ptr<BatchedTrackService> Batched() {
        return std::dynamic_pointer_cast<BatchedTrackService>(Get<BatchedTrackServiceBase>());
    }

    void GoOffline() { Get<NetStatusBase>()->SetIsOnline(false); }

    /// Until the service has queued all it read back.
    void AwaitReadBack(int count) {
        EXPECT_TRUE(PumpUntil([&] { return Batched()->QueuedEvents() >= count; })) << Batched()->QueuedEvents();
    }

    /// Records whose counter begins with `prefix`.
    std::multiset<std::string> CountersSent(std::string_view prefix) {
        std::multiset<std::string> counters;
        for (const auto& record : RecordsOf(server.Requests("track/events")))
            if (const std::string counter = TextAt(record, "counter"); counter.starts_with(prefix))
                counters.insert(counter);
        return counters;
    }
};

TEST_F(TrackServiceTest, AGameplayCountArrivesWithTheSpecifiedKeysInOrder) {
    SignIn();
    GoOnline();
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
    EXPECT_EQ(request.Header("Qtk-App-Load-Id"), std::to_string(appLoadId - 1)) << "the server form of a client id";
    EXPECT_TRUE(appLoadId & 1);

    const auto records = RecordsOf({request});
    const auto count =
        std::ranges::find_if(records, [](const auto& r) { return TextAt(r, "counter") == "round_lost"; });
    ASSERT_NE(count, records.end());
    EXPECT_THAT(KeysOf(*count), ElementsAre("counter", "clientDeviceTs", "value", "kingdom", "phylum", "appLoadId",
                                            "playerId", "qtrackEvent", "index"));
    EXPECT_EQ(TextAt(*count, "value"), "42");
    EXPECT_EQ(TextAt(*count, "qtrackEvent"), "count");
    EXPECT_EQ(TextAt(*count, "appLoadId"), std::to_string(appLoadId));
    EXPECT_EQ(TextAt(*count, "clientDeviceTs"), std::to_string(TimeUtil::CurrentTimestamp()));

    // The start-up burst went first, as named events.
    EXPECT_EQ(TextAt(records.front(), "qtrackEvent"), "count.cold_app_load_id.1.0.0");
    EXPECT_EQ(TextAt(records.back(), "counter"), "round_lost");
}

TEST_F(TrackServiceTest, OfflineEventsOutlastTimeAndARestartAndThenAllArrive) {
    SignIn();
    GoOffline();
    for (int i = 0; i < 1500; ++i) Track()->LogCount({.counter = "offline_" + std::to_string(i)});
    StepFor(std::chrono::minutes(10));
    EXPECT_TRUE(server.Requests("track/events").empty());

    RestartTrack();
    SignIn();
    AwaitReadBack(1500);
    GoOnline();
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();
        return CountersSent("offline_").size() >= 1500;
    }));
    const auto sent = CountersSent("offline_");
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
    const auto counted = Batched()->OnBatchFlush().Subscribe([&](const auto& flush) { flushes += flush.success; });
    GoOnline();
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return flushes == 1; }));
    EXPECT_GT(CountersSent("offline_").size(), 0u);
    EXPECT_LT(CountersSent("offline_").size(), 1500u);

    RestartTrack();
    SignIn();
    GoOnline();
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();
        return CountersSent("offline_").size() >= 1500;
    }));
    const auto sent = CountersSent("offline_");
    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), 1500u);
}

}  // namespace
}  // namespace Qorva::Track
