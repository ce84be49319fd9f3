#include <atomic>
#include <thread>

#include "base/files/Files.h"
#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/client/ServiceClientDecorator.h"
#include "tests/kit/services/track/TrackServiceTest.h"
#include "tests/support/Resizable.h"

namespace Qorva::Track {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TrackEventPtr Named(std::string name, bool highPriority = false) {
    return std::make_shared<TrackEvent>(name, "1.0", R"({"a":1})", highPriority);
}

class BatchedTrackServiceTest : public TrackServiceTest {
protected:
    BatchedTrackServiceTest() {
        SignIn();
        Track()->AppLoadId();  // The start-up burst, so that it is out of the way.
        dropped = Batched()->OnTrackEventDropped().Subscribe([this](const auto& drop) { drops.push_back(drop); });
        droppedCalls =
            Batched()->OnCallDropped().Subscribe([this](const auto& drop) { callDrops.push_back(drop.cause); });
        flushed = Batched()->OnBatchFlush().Subscribe([this](const auto& flush) { flushes.push_back(flush.success); });
    }

    /// Online, and with the start-up burst delivered.
    void SendTheStartUpBurst() {
        GoOnline();
        Track()->SendImmediately();
        ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
        ASSERT_TRUE(AwaitAnswers());
    }

    /// Ends the run, and gives the lines of a queue's files that the next run would read back.
    std::vector<std::string> LinesForTheNextRun(std::string_view queue) {
        const std::string folder =
            base::JoinPath(DeviceInformation::PersistentDataPath(), std::string(queue) + "/trackCalls");
        DisposeContainer();
        std::vector<std::string> lines;
        if (base::FolderExists(folder))  // Which it is not once the last file has gone.
            for (const std::string& file : base::ListFiles(folder))
                for (std::string& line : base::Split(base::ReadFile(file), '\n'))
                    if (!line.empty()) lines.push_back(std::move(line));
        return lines;
    }

    /// The lines of the normal queue's events of that name that the next run would read back.
    int KeptForTheNextRun(std::string_view eventName) {
        const std::string key = base::Format(R"("eventName":"{0}")", eventName);
        return static_cast<int>(std::ranges::count_if(LinesForTheNextRun("trackCallsNormal"), [&](const auto& line) {
            return line.find(key) != std::string::npos;
        }));
    }

    std::vector<TrackEventDroppedEventArgs> drops;
    std::vector<TrackCallDroppedCause> callDrops;
    std::vector<bool> flushes;
    base::Subscription dropped, droppedCalls, flushed;
};

TEST_F(BatchedTrackServiceTest, StampsHighAndNormalEventsInRunsOf100And50) {
    std::vector<TrackEventPtr> high, normal;
    for (int i = 0; i < 101; ++i) high.push_back(Named("h", true));
    for (int i = 0; i < 51; ++i) normal.push_back(Named("n"));
    Track()->LogEvents(high);
    Track()->LogEvents(normal);
    EXPECT_EQ(high[99]->BatchUuid(), high[0]->BatchUuid());
    EXPECT_EQ(high[99]->BatchIndex(), 99);
    EXPECT_NE(high[100]->BatchUuid(), high[0]->BatchUuid());
    EXPECT_EQ(high[100]->BatchIndex(), 0);
    // The start-up burst took the first indexes of the normal counter.
    for (std::size_t i = 1; i < normal.size(); ++i) {
        const bool rolledOver = normal[i - 1]->BatchIndex() == 49;
        EXPECT_EQ(normal[i]->BatchIndex(), rolledOver ? 0 : normal[i - 1]->BatchIndex() + 1);
        EXPECT_EQ(normal[i]->BatchUuid() == normal[i - 1]->BatchUuid(), !rolledOver);
    }
}

TEST_F(BatchedTrackServiceTest, GivesAnEventWithoutDataTheAppLoadIdAndThePlayerAsItsOnlyMembers) {
    GoOnline();
    const auto empty = std::make_shared<TrackEvent>("bare", "1.0", "{}");
    Track()->LogEvent(empty);
    EXPECT_EQ(empty->SerializeData(), R"("appLoadId":")" + std::to_string(*Track()->CurrentAppLoadId()) +
                                          R"(","playerId":")" + std::to_string(kPlayerId) + R"(")");
    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    ASSERT_FALSE(records.empty());
    EXPECT_THAT(KeysOf(records.back()), ElementsAre("appLoadId", "playerId", "qtrackEvent", "index"));
}

TEST_F(BatchedTrackServiceTest, DropsWhatFloodsTheQueueAndAcceptsAgainOnceTheWindowHasPassed) {
    Clock().Advance(std::chrono::seconds(61));  // Past the burst.
    Batched()->Settings()->SetMaxCallsQueuedBeforeFlood(3);
    for (int i = 0; i < 4; ++i) Track()->LogEvent(Named("e" + std::to_string(i)));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].droppedEvent->EventName(), "e3");
    EXPECT_EQ(drops[0].cause, TrackEventDroppedCause::CallsQueuedMaxFloodControl);

    Clock().Advance(std::chrono::seconds(61));
    Track()->LogEvent(Named("later"));
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(BatchedTrackServiceTest, HoldsBatchesBackWithoutAPlayerIdAndChargesNoFloodWindow) {
    Batched()->Settings()->SetMaxBatchesSentBeforeFlood(1);
    const auto signedIn = Client().Session();
    const auto withoutPlayer =
        std::make_shared<ServiceSession>(std::nullopt, Qid(kQid), Snid::QisGameAccount, Snuid("s"), std::nullopt);
    withoutPlayer->SetToken(kToken, Clock().UtcNow() + std::chrono::days(1));
    Client().SetSession(withoutPlayer);
    GoOnline();
    for (int i = 0; i < 5; ++i) {
        Track()->LogEvent(Named("waiting"));
        Track()->SendImmediately();
        Step();
    }
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_THAT(server.Requests("track/events"), IsEmpty());
    EXPECT_THAT(drops, IsEmpty());
    EXPECT_THAT(flushes, ElementsAre(false, false, false, false, false));

    Client().SetSession(signedIn);
    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    EXPECT_EQ(std::ranges::count(records, std::string("waiting.1.0"),
                                 [](const auto& record) { return TextAt(record, "qtrackEvent"); }),
              5);
}

TEST_F(BatchedTrackServiceTest, DropsWholeBatchesBeyondTheBatchWindowAndAFloodTimeOfZeroOpensEveryWindow) {
    Batched()->Settings()->SetMaxBatchesSentBeforeFlood(1);
    GoOnline();
    Track()->LogEvent(Named("first"));
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
    Track()->LogEvent(Named("second"));
    Track()->LogEvent(Named("third"));
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return drops.size() == 2; }));
    for (const auto& drop : drops) EXPECT_EQ(drop.cause, TrackEventDroppedCause::BatchesSentMaxFloodControl);
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_EQ(server.Requests("track/events").size(), 1u);

    auto& settings = *Batched()->Settings();
    settings.SetFloodTime({});
    settings.SetMaxCallsQueuedBeforeFlood(1);
    settings.SetMaxCallsSentBeforeFlood(1);
    drops.clear();
    for (int i = 0; i < 3; ++i) Track()->LogEvent(Named("open"));
    Track()->SendImmediately();
    const auto records = RecordsOf({AwaitRequests(2, "track/events").back()});
    EXPECT_EQ(std::ranges::count(records, std::string("open.1.0"),
                                 [](const auto& record) { return TextAt(record, "qtrackEvent"); }),
              3);
    EXPECT_THAT(drops, IsEmpty());
}

TEST_F(BatchedTrackServiceTest, InstallsAndSessionsGoToTheHighPriorityQueueAndItsFiles) {
    std::vector<std::pair<std::string, bool>> sent;
    const auto counting = Batched()->OnAfterSent().Subscribe([&](const TrackBatchEventArgs& batch) {
        for (const auto& call : batch.trackCalls) sent.emplace_back(call->TrackType(), batch.isHighPriority);
    });
    Track()->LogInstall({.channel = "store"});
    Track()->LogSession({});
    Track()->LogCount({.counter = "normal"});
    GoOnline();
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return sent.size() == 3; }));
    EXPECT_THAT(sent, testing::UnorderedElementsAre(std::pair<std::string, bool>("install", true),
                                                    std::pair<std::string, bool>("session", true),
                                                    std::pair<std::string, bool>("count", false)));

    GoOffline();
    Track()->LogInstall({.channel = "store"});
    Track()->LogSession({});
    Track()->LogCount({.counter = "normal"});
    const auto high = LinesForTheNextRun("trackCallsHigh");
    const auto endsWith = [](std::string suffix) { return testing::EndsWith(suffix); };
    EXPECT_THAT(high, testing::UnorderedElementsAre(endsWith(",install|v1"), endsWith(",session|v1")));
}

// A batch is read back by position once the handlers are done, so they are given no way to add or remove items.
static_assert(!test::Resizable<decltype(CancelableTrackBatchEventArgs::trackCalls)> &&
              !test::Resizable<decltype(CancelableTrackBatchEventArgs::trackEvents)>);

TEST_F(BatchedTrackServiceTest, CutsWhatExceedsTheSentWindowAndWhatAHandlerCancels) {
    Batched()->Settings()->SetMaxCallsSentBeforeFlood(5);
    const auto cancel = Batched()->OnBeforeSend().Subscribe([](CancelableTrackBatchEventArgs& batch) {
        for (auto& call : batch.trackCalls) call = {call.job, true, "x"};
    });
    GoOnline();
    Track()->LogCount({.counter = "cancelled"});
    std::vector<TrackEventPtr> events;
    for (int i = 0; i < 20; ++i) events.push_back(Named("e" + std::to_string(i)));
    Track()->LogEvents(events);
    Track()->SendImmediately();
    AwaitRequests(1, "track/events");

    EXPECT_THAT(callDrops, ElementsAre(TrackCallDroppedCause::Canceled));
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops.front().cause, TrackEventDroppedCause::CallsSentMaxFloodControl);
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_EQ(RecordsOf(server.Requests("track/events")).size(), 5u);
}

TEST_F(BatchedTrackServiceTest, AFailureThatMayNotBeRetriedCountsAsDelivered) {
    server.Enqueue("track/events", {.body = "true"});
    GoOnline();
    Track()->LogEvent(Named("once"));
    Track()->SendImmediately();
    AwaitRequests(1, "track/events");
    ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
    EXPECT_THAT(flushes, ElementsAre(true));
    Track()->SendImmediately();
    Step();
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_EQ(server.Requests("track/events").size(), 1u) << "nothing was queued again";
}

TEST_F(BatchedTrackServiceTest, AFailedSendUsesUpTheRetriesButKeepsTheEventsForTheNextRun) {
    server.Enqueue("track/events", {.held = true});
    GoOnline();
    Track()->LogEvent(Named("unlucky"));
    Track()->SendImmediately();
    AwaitRequests(1, "track/events");
    ASSERT_TRUE(StepUntil([&] { return !flushes.empty(); }, std::chrono::minutes(5))) << "a time-out may be retried";
    server.Release();
    EXPECT_THAT(flushes, ElementsAre(false));
    ASSERT_FALSE(drops.empty()) << "the normal queue retries nothing";
    EXPECT_EQ(drops.back().cause, TrackEventDroppedCause::MaxRetriesReached);

    RestartTrack();
    SignIn();
    GoOnline();
    ASSERT_TRUE(PumpUntil([&] {
        Track()->SendImmediately();
        const auto records = RecordsOf(server.Requests("track/events"));
        return std::ranges::any_of(records, [](const auto& r) { return TextAt(r, "qtrackEvent") == "unlucky.1.0"; });
    }));
}

TEST_F(BatchedTrackServiceTest, AnAnswerPastTheLimitIsNoDeliveryAndTheEventsStayOnDisk) {
    server.Enqueue("track/events", {.body = std::string(engine::kDefaultMaxResponseSize + 1, ' ')});
    GoOnline();
    Track()->LogEvent(Named("oversized"));
    Track()->SendImmediately();
    AwaitRequests(1, "track/events");
    ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
    EXPECT_THAT(flushes, ElementsAre(false));
    EXPECT_EQ(KeptForTheNextRun("oversized"), 1);
}

TEST_F(BatchedTrackServiceTest, KeepsNoMoreSpentEventsForTheNextRunThanItCouldQueue) {
    server.Always("track/events", {.status = 503});
    Batched()->Settings()->NormalPrioritySettings()->maxQueuedJobs = 3;
    GoOnline();
    for (int i = 0; i < 10; ++i) {
        Track()->LogEvent(Named("spent"));
        Track()->SendImmediately();
        ASSERT_TRUE(PumpUntil([&] { return flushes.size() == static_cast<std::size_t>(i + 1); }));
    }
    EXPECT_THAT(flushes, Each(false));

    EXPECT_EQ(KeptForTheNextRun("spent"), 3) << "the newest three, out of ten";
}

struct FailedReply {
    const char* name;
    test::HttpReply reply;
    bool kept;
};

void PrintTo(const FailedReply& failed, std::ostream* out) {
    *out << failed.name;
}

class FailedSendTest : public BatchedTrackServiceTest, public testing::WithParamInterface<FailedReply> {};

TEST_P(FailedSendTest, KeepsTheEventsForTheNextRunWhenTheSessionHadExpiredButNotWhenRefused) {
    server.Enqueue("track/events", GetParam().reply);
    GoOnline();
    Track()->LogEvent(Named("unlucky"));
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
    EXPECT_THAT(flushes, ElementsAre(!GetParam().kept)) << "a refusal counts as delivered";

    EXPECT_EQ(KeptForTheNextRun("unlucky"), GetParam().kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FailedSendTest,
    testing::Values(
        FailedReply{"Expired", {.status = 403, .headers = {{"ERROR-CATEGORY", "pbr.auth.Expired"}}}, true},
        FailedReply{
            "InvalidToken", {.status = 403, .headers = {{"error-category", "PBR.AUTH.NETWORKTOKENINVALID"}}}, true},
        FailedReply{"Forbidden", {.status = 403, .headers = {{"ERROR-CATEGORY", "pbr.auth.Denied"}}}, false},
        FailedReply{"Refused", {.status = 400}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchedTrackServiceTest, AfterATimeOutAHeldBatchProbesTheNetworkAndTheBacklogGoesOutWithoutARestart) {
    server.Enqueue("track/events", {.held = true});
    GoOnline();
    Track()->LogEvent(Named("timed_out"));
    Track()->SendImmediately();
    // The held reply is the first request's only once the server has it; the client's clock must not run out before.
    AwaitRequests(1, "track/events");
    ASSERT_TRUE(StepUntil([&] { return !flushes.empty() && !Get<NetStatusBase>()->IsOnline(); }));
    server.Release();
    const base::DateTime wentOffline = Clock().UtcNow();
    for (int i = 0; i < 3; ++i) Track()->LogEvent(Named("backlog"));

    // A second at a time, for the probe waits minutes; the answer comes before the clock goes on.
    StepSecondsAnsweringEach(600, [&] { return std::ranges::count(flushes, true) > 0; });
    ASSERT_EQ(std::ranges::count(flushes, true), 1) << "the queue stalls while the status says offline";
    EXPECT_GE(Clock().UtcNow() - wentOffline, BatchedTrackService::kFirstProbeDelay);
    EXPECT_TRUE(Get<NetStatusBase>()->IsOnline());
    const auto requests = server.Requests("track/events");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(std::ranges::count(RecordsOf({requests.back()}), std::string("backlog.1.0"),
                                 [](const auto& record) { return TextAt(record, "qtrackEvent"); }),
              3);
}

TEST_F(BatchedTrackServiceTest, DecidesOnceWhetherABatchLeaves) {
    // A handler that sees the batch has it in hand: a change of network meanwhile neither holds it back nor leaves it
    // charged to the flood windows.
    Batched()->Settings()->SetMaxBatchesSentBeforeFlood(1);
    const auto goOffline = Batched()->OnBeforeSend().Subscribe([this](auto&) { GoOffline(); });
    GoOnline();
    Track()->LogEvent(Named("decided"));
    Track()->SendImmediately();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    EXPECT_EQ(TextAt(records.back(), "qtrackEvent"), "decided.1.0");
    EXPECT_THAT(drops, IsEmpty());
}

// A batch that holds an event can be sent and answered before the call that queued the event has returned: here a
// drop handler, which the queueing raises, sends and waits for the answer.
TEST_F(BatchedTrackServiceTest, AnEventDeliveredBeforeItsQueueingReturnsIsNotSentAgainAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(SendTheStartUpBurst());
    Batched()->Settings()->NormalPrioritySettings()->maxQueuedJobs = 1;
    Track()->LogEvent(Named("pushed-out"));
    bool sent = false;
    const auto sending = Batched()->OnTrackEventDropped().Subscribe([&](const auto&) {
        if (std::exchange(sent, true)) return;
        const std::size_t before = flushes.size();
        Track()->SendImmediately();
        EXPECT_TRUE(PumpUntil([&] { return flushes.size() > before; }));
    });
    Track()->LogEvent(Named("delivered"));
    ASSERT_TRUE(sent);
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_EQ(flushes.back(), true);
    EXPECT_EQ(TextAt(RecordsOf({server.Requests("track/events").back()}).back(), "qtrackEvent"), "delivered.1.0");
    EXPECT_EQ(KeptForTheNextRun("delivered"), 0);
}

// Likewise for the events of a failed batch, which are queued again: a drop that this causes sends them at once, and
// the batch that takes them must also take their lines.
TEST_F(BatchedTrackServiceTest, AnEventSentAgainWhileItsFailedBatchIsHandledIsNotSentOnceMoreAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(SendTheStartUpBurst());
    auto& normal = *Batched()->Settings()->NormalPrioritySettings();
    normal.maxRetries = 1;
    normal.maxConcurrentBatches = 2;  // The failed batch counts as running until its events are back.
    Batched()->PauseBatchers();       // Only the sends asked for here cut batches.
    // Every reply is held until its batch is away, so that each is handled in a later frame, in the order the test
    // releases them, and not inside the pass that cut it, whose handlers may start no other pass.
    server.Enqueue("track/events", {.status = 503, .held = true}, 2);
    server.Enqueue("track/events", {.body = R"({"batches":1})", .held = true});
    Track()->LogEvent(Named("spent"));
    Track()->SendImmediately();
    Track()->LogEvent(Named("delivered"));  // Queued while "spent" is away, and so sent before it.
    AwaitRequests(2, "track/events");
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return flushes.size() == 2; }));
    // The second failure uses "spent" up after "delivered" is queued again.
    const auto sending = Batched()->OnTrackEventDropped().Subscribe([&](const auto&) { Track()->SendImmediately(); });
    Track()->SendImmediately();
    AwaitRequests(3, "track/events");
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return flushes.size() == 3; }));
    AwaitRequests(4, "track/events");
    server.Release();
    ASSERT_TRUE(PumpUntil([&] { return flushes.size() == 4; }));
    ASSERT_TRUE(AwaitAnswers());
    EXPECT_THAT(flushes, ElementsAre(true, false, false, true));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].cause, TrackEventDroppedCause::MaxRetriesReached);
    EXPECT_EQ(TextAt(RecordsOf({server.Requests("track/events").back()}).back(), "qtrackEvent"), "delivered.1.0");
    const auto lines = LinesForTheNextRun("trackCallsNormal");
    const auto named = [&](std::string_view name) {
        return std::ranges::count_if(lines, [&](const auto& line) { return line.find(name) != std::string::npos; });
    };
    EXPECT_EQ(named(R"("eventName":"delivered")"), 0);
    EXPECT_EQ(named(R"("eventName":"spent")"), 1) << "what a failed send used up is kept";
}

TEST_F(BatchedTrackServiceTest, DecidesOnceAlsoForABatchThatAnotherThreadCuts) {
    const auto goOffline = Batched()->OnBeforeSend().Subscribe([this](auto&) { GoOffline(); });
    GoOnline();
    Track()->LogEvent(Named("elsewhere"));
    std::thread sender([this] { Track()->SendImmediately(); });
    sender.join();
    const auto records = RecordsOf(AwaitRequests(1, "track/events"));
    EXPECT_EQ(TextAt(records.back(), "qtrackEvent"), "elsewhere.1.0");
}

// A call that another thread queues is written down on that thread, while the heartbeat's thread cuts batches: a cut
// begins a new file and marks the calls that it sends, and may do neither while a line is written. Under the race
// detector. A call's own line is written before the batcher has it, and so before any cut that takes it; what is met
// here is every line written while some other batch is cut. No handler can hold either thread at that point: whatever
// the cut raises, it raises before it asks for the app-load id and begins the batch's file, and from there to the
// switch both threads take locks that the other takes too (the app-load id's, the file thread's queue), which order
// them as chance has it. So the test does not wait for one interleaving; with hundreds of calls it meets one that is
// ordered by nothing but the files' lock.
TEST_F(BatchedTrackServiceTest, SendingCallsThatAnotherThreadQueuesDoesNotRaceWithWritingDownTheirLines) {
    GoOnline();
    // Each time asked, as many batches as there are calls waiting, and none held back for flooding.
    Batched()->Settings()->NormalPrioritySettings()->maxConcurrentBatches = 1000;
    Batched()->Settings()->SetFloodTime({});
    constexpr int kCalls = 500;
    // Taken once: asking the container for it would order the threads for the race detector.
    const auto track = Track();
    std::atomic<int> queued = 0;
    std::thread queueing([&] {
        for (int i = 0; i < kCalls; ++i) {
            track->LogCount({.counter = "elsewhere"});
            queued.fetch_add(1, std::memory_order_relaxed);
        }
    });
    while (queued.load(std::memory_order_relaxed) < kCalls) track->SendImmediately();
    queueing.join();
    Track()->SendImmediately();
    EXPECT_TRUE(PumpUntil([&] { return CountersSent("elsewhere").size() == kCalls; }));
}

// Events of an earlier run that were stored without a stamp are given one as they leave, while the main thread is
// still queueing more of them and, as the file of a sent batch ends, copying on those of its events that are still
// queued. Under the race detector, and for the reason above without waiting for one interleaving.
TEST_F(BatchedTrackServiceTest, StampingReadBackEventsAsTheyLeaveDoesNotRaceWithWritingDownTheirLines) {
    constexpr int kEvents = 1500;
    std::string lines;
    for (int i = 0; i < kEvents; ++i)
        lines += R"({"eventName":"unstamped","eventVersion":"1","isHPEvent":false,"trackEvent":"\"a\":1"},|v2)"
                 "\n";
    const std::string folder = base::JoinPath(DeviceInformation::PersistentDataPath(), "trackCallsNormal/trackCalls");
    DisposeContainer();  // Which has read back and written all that it will.
    base::CreateFolder(folder);
    base::ReplaceFile(base::JoinPath(folder, "TrackCalls1.txt"), lines);
    RestartTrack();
    SignIn();
    GoOnline();
    Batched()->Settings()->NormalPrioritySettings()->maxConcurrentBatches = 1000;
    Batched()->Settings()->SetFloodTime({});
    const auto track = Track();
    std::atomic<bool> loaded = false;
    std::thread sending([&] {
        while (!loaded.load(std::memory_order_relaxed)) track->SendImmediately();
    });
    AwaitReadBack(kEvents);
    loaded = true;
    sending.join();
    const auto sent = [&] {
        Track()->SendImmediately();
        return std::ranges::count(RecordsOf(server.Requests("track/events")), std::string("unstamped.1"),
                                  [](const auto& record) { return TextAt(record, "qtrackEvent"); }) >= kEvents;
    };
    EXPECT_TRUE(PumpUntil(sent));
}

TEST_F(BatchedTrackServiceTest, SendsOnlyWhenAskedWhilePausedAndTellsWhatWasSent) {
    std::vector<TrackBatchEventArgs> sent;
    const auto counting = Batched()->OnAfterSent().Subscribe([&](const auto& batch) { sent.push_back(batch); });
    const auto seconds = [&](int count) {
        for (int second = 0; second < count; ++second) {
            Clock().Advance(std::chrono::seconds(1) - kFrameTime);
            Step();
        }
    };
    GoOnline();
    Batched()->PauseBatchers();
    Track()->LogCount({.counter = "paused"});
    Track()->LogEvent(Named("paused"));
    seconds(10);
    EXPECT_THAT(server.Requests("track/events"), IsEmpty()) << "no batch has left";

    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return !sent.empty(); }));
    ASSERT_EQ(sent[0].trackCalls.size(), 1u);
    EXPECT_EQ(sent[0].trackCalls[0]->TrackType(), "count");
    EXPECT_THAT(sent[0].trackEvents,
                Contains(testing::Pointee(testing::Property(&TrackEventBase::EventName, std::string("paused")))));
    EXPECT_FALSE(sent[0].isHighPriority);

    Batched()->ResumeBatchers();
    Track()->LogEvent(Named("resumed"));
    seconds(10);
    AwaitRequests(2, "track/events");
}

TEST_F(BatchedTrackServiceTest, TellsOfTheCallsAndEventsThatItReadsBack) {
    GoOffline();
    Track()->LogCount({.counter = "kept"});
    Track()->LogEvent(Named("kept"));
    RestartTrack();
    std::vector<std::string> loaded;
    const auto calls = Batched()->OnTrackCallLoaded().Subscribe(
        [&](const TrackCallEventArgs& args) { loaded.push_back("call " + args.trackCall->TrackType()); });
    const auto events = Batched()->OnTrackEventLoaded().Subscribe(
        [&](const TrackEventEventArgs& args) { loaded.push_back("event " + args.trackEvent->EventName()); });
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(loaded, std::string("event kept")) > 0; }));
    EXPECT_THAT(loaded, Contains("call count"));
    EXPECT_THAT(loaded, testing::Not(Contains("event count"))) << "a call is told of once, as a call";
}

TEST_F(BatchedTrackServiceTest, AMultiCallIsQueuedCallByCallAndPausedBatchersSendNothingOnTheirOwn) {
    server.Always("track/events", {.body = R"({"batches":1})"});
    GoOnline();
    Track()->SendImmediately();
    ASSERT_TRUE(PumpUntil([&] { return !flushes.empty(); }));
    const std::size_t before = server.Requests("track/events").size();
    // Seconds pass a frame at a time until the batchers send something of their own; the clock stands still while a
    // request is under way.
    int started = 0, answered = 0;
    const auto counting = Get<WebClientBase>()->OnRequestStarted.Subscribe([&](const auto&) { ++started; });
    const auto counted = Get<WebClientBase>()->OnSuccess.Subscribe([&](const auto&) { ++answered; });
    const auto waitForASend = [&] {
        for (int second = 0; second < 600 && started == 0; ++second) {
            Clock().Advance(std::chrono::seconds(1) - kFrameTime);
            Step();
        }
        return started > 0 && PumpUntil([&] { return answered == started; });
    };

    Batched()->PauseBatchers();
    std::vector<TrackCallPtr> calls;
    for (int level : {3, 4}) calls.push_back(JsonTrackCallFactory().Create(LevelArgs{.level = level}));
    EXPECT_EQ(Track()->LogMulti(calls).Result().CallResults(), (std::vector{true, true}));
    EXPECT_FALSE(waitForASend());

    Batched()->ResumeBatchers();
    ASSERT_TRUE(waitForASend());
    ASSERT_EQ(server.Requests("track/events").size(), before + 1);
    const auto records = RecordsOf({server.Requests("track/events").back()});
    EXPECT_EQ(std::ranges::count(records, std::string("level"),
                                 [](const auto& record) { return TextAt(record, "qtrackEvent"); }),
              2);
    Batched()->Dispose();
    EXPECT_FALSE(Track()->LogMulti(calls).Result().IsSuccessful());
}

/// A client whose wait for the sign-in ends as the test says.
class WaitingClient final : public ServiceClientDecorator {
public:
    using ServiceClientDecorator::ServiceClientDecorator;
    std::optional<base::Task<>> WaitForReady() override { return wait.GetTask(); }
    base::TaskCompletionSource<> wait;
};

TEST_F(BatchedTrackServiceTest, AMessageWhoseWaitForTheSignInFailedEndsTheSameWay) {
    const auto settings = Get<BatchedTrackSettings>();
    const auto storage = [&](std::string_view prefix) {
        return std::make_shared<PreferencesTrackStorage>(Get<PreferencesBase>(), Batched()->GetTrackCallFactory(),
                                                         prefix, settings->NormalPrioritySettings());
    };
    const auto service = [&](const std::shared_ptr<ServiceClientBase>& client) {
        return BatchedTrackService::Create({.trackService = Get<TrackServiceJson>(),
                                            .serviceClient = client,
                                            .netStatus = Get<NetStatusBase>(),
                                            .heartBeat = Get<IHeartBeat>(),
                                            .settings = settings,
                                            .normalPriorityStorage = storage("normal"),
                                            .highPriorityStorage = storage("high"),
                                            .appLoadIdProvider = Get<TrackAppLoadIdProviderBase>(),
                                            .trackHooks = Get<TrackHooks>(),
                                            .appTransparencyProvider = Get<TrackAppTransparencyProviderBase>()});
    };
    const auto faulting = std::make_shared<WaitingClient>(Get<ServiceClientBase>());
    const auto faulted = service(faulting);
    const auto message = faulted->LogMessage({.channel = "mail"});
    const auto click = faulted->LogMessageClick({.sendKey = "k"});
    faulting->wait.TrySetError(std::make_exception_ptr(base::InvalidOperationException("no sign-in")));
    EXPECT_TRUE(message.IsFaulted());
    EXPECT_TRUE(click.IsFaulted());
    EXPECT_THROW(message.Result(), base::InvalidOperationException);
    EXPECT_THROW(click.Result(), base::InvalidOperationException);

    const auto cancelling = std::make_shared<WaitingClient>(Get<ServiceClientBase>());
    const auto cancelled = service(cancelling);
    const auto later = cancelled->LogMessage({.channel = "mail"});
    cancelling->wait.TrySetCanceled();
    EXPECT_TRUE(later.IsCanceled());
    faulted->Dispose();
    cancelled->Dispose();
}

TEST_F(BatchedTrackServiceTest, AfterDisposalCallsAreRefusedAsDisposed) {
    Batched()->Dispose();
    const auto refused = Track()->LogCount({.counter = "late"}).Result();
    ASSERT_FALSE(refused.IsSuccessful());
    EXPECT_EQ(refused.GetErrorInfo()->ErrorAs<TrackCallDroppedCause>() != nullptr &&
                  *refused.GetErrorInfo()->ErrorAs<TrackCallDroppedCause>() == TrackCallDroppedCause::ServiceDisposed,
              true);
    EXPECT_EQ(Track()->AppLoadId(), std::nullopt);
    EXPECT_FALSE(Track()->LogCount({}).Result().IsSuccessful());
}

TEST_F(BatchedTrackServiceTest, RefusesACallWhoseChecksFailAndANonFiniteNumber) {
    const auto refused = Track()->LogEconomy(EconomyArgs{.amount1 = NAN, .currency1 = "coins"}).Result();
    EXPECT_EQ(*refused.GetErrorInfo()->ErrorAs<TrackCallDroppedCause>(), TrackCallDroppedCause::PreconditionFailed);
    EXPECT_EQ(TrackEventBuilder("count.x", "1.0.0").Datum("value", INFINITY).Build(), nullptr);
    EXPECT_THAT(drops, IsEmpty());
}

TEST_F(BatchedTrackServiceTest, TracesEachTypedCallWithItsOwnLine) {
    LogEverything();
    const std::pair<TrackCallArgs, std::string> cases[] = {
        {CountArgs{.counter = "jumps"}, "LogCount called for counter jumps."},
        {PerfArgs{.metric = PerfMetric::Fps, .value = 58}, "LogPerf called with metric: Fps, value: 58."},
        {LanguageArgs{.language = "fi"}, "LogLanguage called with language fi."},
        {NumFriendsArgs{.metric = NumFriendsMetric::NumNeighbor, .numFriends = 3},
         "LogNumFriends called with metric NumNeighbor, numFriends 3."},
        {AppFriendArgs{.action = AppFriendAction::Add, .friendPlayerIds = std::vector{Pid(7)}},
         "LogAppFriend called with action Add."},
        {MilestoneArgs{.milestone = "summit", .value = "1"}, "LogMilestone called with milestone: summit, value: 1"},
        {LevelArgs{.level = 12}, "LogLevel called with level: 12"},
        {PreinstallSendkeyArgs{.sendKey = "k"}, "LogPreInstallSendkey called."},
        {SessionArgs{}, "LogSession called."},
    };
    for (const auto& [call, line] : cases) {
        Track()->Log(call);
        EXPECT_THAT(Log(), Contains(HasSubstr(line)));
    }
}

TEST_F(BatchedTrackServiceTest, IsTheContainersTrackServiceBehindItsPackage) {
    const auto package = Get<TrackPackageBase>();
    EXPECT_EQ(package->Service(), Track());
    EXPECT_EQ(package->BatchedService(), Get<BatchedTrackServiceBase>());
    EXPECT_EQ(package->RawService(), Get<TrackServiceJson>());
    EXPECT_EQ(package->TrackHooks(), Get<TrackHooks>());
    EXPECT_EQ(Get<TrackHooksBase>(), Get<TrackHooks>());
    const auto heartbeatOf = [](const TrackPackageBase& of) {
        return std::dynamic_pointer_cast<TrackHeartbeat>(TrackPackageKitAccess::TrackHeartbeat(of));
    };
    EXPECT_EQ(TrackPackageKitAccess::TrackHeartbeat(*package), Get<TrackHeartbeatBase>());
    EXPECT_EQ(TrackPackageKitAccess::AppLoadIdProvider(*package), Get<TrackAppLoadIdProviderBase>());
    EXPECT_EQ(heartbeatOf(*package)->Settings().interval, std::chrono::seconds(60));
    TrackPackageBase::Parts withoutHooks{.appLoadIdProvider = Get<TrackAppLoadIdProviderBase>(),
                                         .rawService = Get<TrackServiceJson>()};
    const TrackContainerPackage incomplete(std::move(withoutHooks));
    EXPECT_EQ(incomplete.Service(), nullptr);
    EXPECT_EQ(incomplete.RawService(), nullptr) << "a part missing, none is kept";
    EXPECT_EQ(package->BatchedTrackSettings(), Get<BatchedTrackSettings>());
    EXPECT_EQ(TrackSettings::Builder().Build(), nullptr);
    EXPECT_NE(TrackSettings::Builder{.storagePath = ""}.Build(), nullptr);
    TrackSettings::Builder badBatching{.storagePath = ""};
    badBatching.batchedTrackSettings.highPrioritySettings = nullptr;
    EXPECT_EQ(badBatching.Build(), nullptr);
    badBatching.storagePath.reset();
    LogEverything();
    ClearLog();  // The build above has told of the batched settings already.
    EXPECT_EQ(badBatching.Build(), nullptr);
    EXPECT_THAT(Log(), Contains(HasSubstr("StoragePath")));
    EXPECT_THAT(Log(), Contains(HasSubstr("HighPrioritySettings"))) << "both are checked";
    TrackHeartbeat::Create(nullptr, nullptr, nullptr, nullptr, nullptr)->Dispose();  // Inert: nothing to stop.

    TrackPackage byHand({.servicesCommon = Get<ServicesCommonPackageBase>(),
                         .heartBeat = Get<IHeartBeat>(),
                         .netStatus = Get<NetStatusBase>(),
                         .threadDispatcher = Get<ThreadDispatcherBase>(),
                         .prefs = Get<PreferencesBase>()},
                        TrackSettings::Builder{.storagePath = DataPath("by-hand")}.Build());
    EXPECT_NE(byHand.Service(), nullptr);
    EXPECT_NE(byHand.Service(), Track());
    byHand.Dispose();
    EXPECT_EQ(byHand.Service(), nullptr);
    EXPECT_NE(byHand.RawService(), nullptr);
    EXPECT_NE(TrackPackageKitAccess::TrackHeartbeat(byHand), nullptr);

    // An empty folder is the working one, not the persistent-data folder.
    const std::string workingQueue = "trackCallsNormal/trackCalls";
    const auto removeQueues = [] {  // Also what a run that ended early left.
        for (const char* folder : {"trackCallsNormal", "trackCallsHigh"})
            if (base::FolderExists(folder)) base::DeleteFolderAndContents(folder);
    };
    removeQueues();
    TrackPackage working({.servicesCommon = Get<ServicesCommonPackageBase>(),
                          .heartBeat = Get<IHeartBeat>(),
                          .netStatus = Get<NetStatusBase>(),
                          .threadDispatcher = Get<ThreadDispatcherBase>(),
                          .prefs = Get<PreferencesBase>()},
                         TrackSettings::Builder{.storagePath = ""}.Build());
    working.Service()->LogEvent(Named("here"));
    working.Dispose();
    EXPECT_TRUE(base::FolderExists(workingQueue));
    removeQueues();

    EXPECT_EQ(TrackPackage::CreateDefaultTrackSettings({}, nullptr), nullptr);
    TrackPackage overDefaults({.servicesCommon = Get<ServicesCommonPackageBase>(),
                               .heartBeat = Get<IHeartBeat>(),
                               .netStatus = Get<NetStatusBase>(),
                               .threadDispatcher = Get<ThreadDispatcherBase>(),
                               .prefs = Get<PreferencesBase>()},
                              {.storagePath = DataPath("over-defaults"), .trackHeartbeatIntervalSecs = 0});
    ASSERT_NE(overDefaults.Service(), nullptr);
    EXPECT_EQ(heartbeatOf(overDefaults)->Settings().interval, std::chrono::seconds(60));
    overDefaults.Dispose();
}

}  // namespace
}  // namespace Qorva::Track
