#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/track/TrackPackage.h"
#include "tests/support/AppHarness.h"
#include "tests/support/http/HttpServer.h"

namespace {

using namespace Qorva;
using namespace Qorva::Track;

/// The kit's container with the track service, signed in and offline, so that nothing leaves and the queue keeps
/// what it is given. The clock stands still, so the queued flood window is opened: else every call after the 50,000th
/// of the same minute would only be dropped.
class OfflineTrack {
public:
    OfflineTrack() {
        _server.Always("track/events", {.body = R"({"batches":1})"});
        Qdk::Builder builder({.appId = "5000123", .appVersion = "1.2.3"});
        builder.Register<QdkDependencyCoreUtilEngine>();
        builder.Register<QdkDependencyCoreNetEngine>();
        builder.Register<QdkDependencyServicesCommon>();
        builder.Register<QdkDependencyServicesTrack>();
        builder.AddDecorator<ServicesSettings>([url = _server.Url()](const Qdk::Initializer&, auto settings) {
            settings->QorvaServiceUrl = url;
            return settings;
        });
        _qdk.emplace(builder.Build());
        const auto session = std::make_shared<ServiceSession>(std::nullopt, Qid(70001), Snid::QisGameAccount,
                                                              Snuid("80002"), std::nullopt);
        session->SetPlayerId(Pid(80002));
        session->SetToken("token", _harness.Clock().UtcNow() + std::chrono::days(1));
        _qdk->Get<ServiceClientBase>()->SetSession(session);
        _qdk->Get<NetStatusBase>()->SetIsOnline(false);
        Track().AppLoadId();  // The start-up burst, once.
        Batched().Settings()->SetMaxCallsQueuedBeforeFlood(0);
        Batched().Settings()->SetMaxCallsSentBeforeFlood(0);
        Batched().Settings()->SetMaxBatchesSentBeforeFlood(0);
    }

    /// Sends what is queued, as one batch, and goes offline again.
    void Drain() {
        const auto netStatus = _qdk->Get<NetStatusBase>();
        netStatus->SetIsOnline(true);
        bool sent = false;
        const auto flushed =
            Batched().OnBatchFlush().Subscribe([&](const OnBatchFlushEventArgs& flush) { sent = flush.success; });
        Track().SendImmediately();
        if (!_harness.PumpUntil([&] { return sent; })) throw std::runtime_error("The queue did not drain.");
        netStatus->SetIsOnline(false);
    }
    ~OfflineTrack() { _qdk.reset(); }

    TrackServiceBase& Track() { return *_qdk->Get<TrackServiceBase>(); }
    BatchedTrackService& Batched() { return dynamic_cast<BatchedTrackService&>(*_qdk->Get<BatchedTrackServiceBase>()); }
    test::AppHarness& Harness() { return _harness; }

private:
    test::AppHarness _harness;
    test::HttpServer _server;
    std::optional<Qdk> _qdk;
};

const Taxonomy kTaxonomy("game", "round");

void LogOneCount(TrackServiceBase& track) {
    benchmark::DoNotOptimize(track.LogCount({.counter = "round_lost", .value = 42, .taxonomy = kTaxonomy}));
}

/// The same record, as the service writes it, built and dumped with nlohmann.
void BuildNlohmannRecord() {
    nlohmann::ordered_json record;
    record["counter"] = "round_lost";
    record["clientDeviceTs"] = TimeUtil::CurrentTimestamp();
    record["value"] = 42;
    record["kingdom"] = "game";
    record["phylum"] = "round";
    record["appLoadId"] = std::to_string(4265556440757449403);
    record["playerId"] = std::to_string(80002);
    benchmark::DoNotOptimize(record.dump());
}

void BM_NlohmannRecord(benchmark::State& state) {
    for (auto _ : state) BuildNlohmannRecord();
}
BENCHMARK(BM_NlohmannRecord);

std::chrono::nanoseconds ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// This thread's processor time, apart from what is spent while the timing is paused.
class CallingThreadTime {
public:
    void Pause() { _pausedAt = ThreadCpuTime(); }
    void Resume() { _paused += ThreadCpuTime() - _pausedAt; }
    double SecondsPerIteration(const benchmark::State& state) const {
        return std::chrono::duration<double>(ThreadCpuTime() - _start - _paused).count() /
               static_cast<double>(state.iterations());
    }

private:
    const std::chrono::nanoseconds _start = ThreadCpuTime();
    std::chrono::nanoseconds _paused{};
    std::chrono::nanoseconds _pausedAt{};
};

/// The nlohmann record, timed in blocks between the calls that it is set beside, so that both see the same load of the
/// machine. "x_nlohmann" is the call's cost as a multiple of the record's: the figure to hold at 2 or below.
class NlohmannYardstick {
public:
    void Measure(int records) {
        const auto start = ThreadCpuTime();
        for (int i = 0; i < records; ++i) BuildNlohmannRecord();
        _time += ThreadCpuTime() - start;
        _records += records;
    }

    void Report(benchmark::State& state, const CallingThreadTime& calls) {
        if (_records == 0) Measure(1000);
        const double perRecord = std::chrono::duration<double>(_time).count() / _records;
        state.counters["nlohmann_ns"] = perRecord * 1e9;
        state.counters["x_nlohmann"] = calls.SecondsPerIteration(state) / perRecord;
    }

private:
    std::chrono::nanoseconds _time{};
    int _records = 0;
};

/// Logs a count in each iteration. Every `block` calls, with the timing paused, it calls `between()` and times as many
/// nlohmann records.
void LogCountsInBlocks(benchmark::State& state, OfflineTrack& track, int block, const auto& between) {
    int calls = 0;
    CallingThreadTime time;
    NlohmannYardstick nlohmann;
    for (auto _ : state) {
        if (++calls == block) {
            state.PauseTiming();
            time.Pause();
            between();
            nlohmann.Measure(calls);
            calls = 0;
            time.Resume();
            state.ResumeTiming();
        }
        LogOneCount(track.Track());
    }
    nlohmann.Report(state, time);
}

/// With the queue emptied every 200 calls, so that it holds 0 to 200 events.
void BM_LogCountFromEmptyQueue(benchmark::State& state) {
    OfflineTrack track;
    track.Drain();
    LogCountsInBlocks(state, track, 200, [&track] { track.Drain(); });
}
BENCHMARK(BM_LogCountFromEmptyQueue);

/// With the normal queue full: each call also pushes out the oldest.
void BM_LogCountWith2000Queued(benchmark::State& state) {
    OfflineTrack track;
    for (int i = 0; i < 2000; ++i) LogOneCount(track.Track());
    track.Harness().Step();
    LogCountsInBlocks(state, track, 1000, [&track] { track.Harness().Step(); });
}
BENCHMARK(BM_LogCountWith2000Queued);

/// One frame of the app with the track service's queue empty, and with 2,000 events waiting for the network.
/// "pct_frame" is its share of a frame at 60 per second, to hold below 5.
void BM_FrameWithOfflineQueue(benchmark::State& state) {
    constexpr double kFrameSeconds = 1.0 / 60;
    OfflineTrack track;
    for (int i = 0; i < state.range(0); ++i) LogOneCount(track.Track());
    track.Harness().Step(10);
    const CallingThreadTime time;
    for (auto _ : state) track.Harness().Step();
    state.counters["pct_frame"] = 100 * time.SecondsPerIteration(state) / kFrameSeconds;
}
BENCHMARK(BM_FrameWithOfflineQueue)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
