// Runs the whole app in this process, without a window and so without drawing, on a manual clock, and measures what
// its frames cost the main thread:
//   - the spread of a frame's work at the main menu and over rounds played by a player whose taps scatter;
//   - a frame while climbing past rock 10 against one past rock 10,000, in rounds of perfect grabs;
//   - the heap in use after 50 rounds against after 500.
// The service kit runs against the local backend, as in the real program.
//
//   bench_app_frames [rounds for the heap, 500 by default] [deep rock, 10000 by default]

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/data/AppConstants.h"
#include "game/data/UserDataModels.h"
#include "platform/backend/LocalBackend.h"
#include "platform/engine/Application.h"
#include "tests/support/game/Player.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60;

/// From the start of one frame to the start of the next, which is the first frame's whole work (and the little that
/// the player does between frames): in real time, and in the main thread's processor time, which other processes on
/// a busy machine do not stretch. The worst frames are kept with the real time of each of their stretches.
class FrameTimes {
public:
    /// Of a frame: from its input phase to its animation phase (the input, the components' updates and routines),
    /// to its tweens, to its layout (the tweens, the late updates, which save the player's files), to its drawing,
    /// and from there to the next frame (drawing, end-of-frame routines, the settings' save, the player's taps).
    static constexpr const char* kStretches[] = {"updates", "animation", "tweens and late updates", "layout",
                                                 "drawing and after"};
    static constexpr std::size_t kWorstKept = 5;

    struct Frame {
        double wall = 0, cpu = 0;
        std::array<double, std::size(kStretches)> stretches{};
        /// How often the main thread waited (for a lock, the disk, a page) and was put aside for another thread.
        long waits = 0, preemptions = 0;
    };

    void Start() {
        _wall.clear();
        _cpu.clear();
        _worst.clear();
        _last.reset();
    }
    void Stop() { _last.reset(); }
    /// In milliseconds.
    const std::vector<double>& Wall() const { return _wall; }
    const std::vector<double>& Cpu() const { return _cpu; }
    /// The worst first.
    const std::vector<Frame>& Worst() const { return _worst; }

private:
    struct Moment {
        Clock::time_point wall;
        double cpu;
        rusage usage;
    };

    static rusage ThreadUsage() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage;
    }

    static double ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    static double Ms(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

    void Mark() {
        const Moment now{Clock::now(), ThreadCpuMs(), ThreadUsage()};
        if (_last) {
            Frame frame{Ms(now.wall - _last->wall),
                        now.cpu - _last->cpu,
                        {},
                        now.usage.ru_nvcsw - _last->usage.ru_nvcsw,
                        now.usage.ru_nivcsw - _last->usage.ru_nivcsw};
            _phases[std::size(kStretches)] = now.wall;
            for (std::size_t stretch = 0; stretch < std::size(kStretches); ++stretch)
                frame.stretches[stretch] = Ms(_phases[stretch + 1] - _phases[stretch]);
            _wall.push_back(frame.wall);
            _cpu.push_back(frame.cpu);
            Keep(frame);
        }
        _last = now;
        _phases[0] = now.wall;
    }

    void Keep(const Frame& frame) {
        if (_worst.size() == kWorstKept && frame.wall <= _worst.back().wall) return;
        if (_worst.size() == kWorstKept) _worst.pop_back();
        _worst.insert(std::ranges::upper_bound(_worst, frame.wall, std::greater(), &Frame::wall), frame);
    }

    base::Subscription MarkPhase(engine::FramePhase phase) {
        return engine::Application::On(phase).Subscribe(
            [this, phase] { _phases[static_cast<std::size_t>(phase)] = Clock::now(); });
    }

    std::vector<double> _wall, _cpu;
    std::vector<Frame> _worst;
    std::optional<Moment> _last;
    std::array<Clock::time_point, std::size(kStretches) + 1> _phases{};
    base::Subscription _everyFrame = engine::Application::On(engine::FramePhase::Input).Subscribe([this] { Mark(); });
    base::Subscription _phaseMarks[4] = {MarkPhase(engine::FramePhase::Animation),
                                         MarkPhase(engine::FramePhase::Tweens), MarkPhase(engine::FramePhase::Layout),
                                         MarkPhase(engine::FramePhase::Render)};
};

double Quantile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.at(static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1)));
}

void PrintSpread(const char* what, const FrameTimes& times) {
    std::printf(
        "%-28s %7zu frames  median %.3f ms  99th percentile %.3f ms, of processor time %.3f ms (at most %.3f)"
        "  99.9th percentile %.3f ms, of processor time %.3f ms  worst %.3f ms, of processor time %.3f ms\n",
        what, times.Wall().size(), Quantile(times.Wall(), 0.5), Quantile(times.Wall(), 0.99),
        Quantile(times.Cpu(), 0.99), kFrameMs / 10, Quantile(times.Wall(), 0.999), Quantile(times.Cpu(), 0.999),
        Quantile(times.Wall(), 1), Quantile(times.Cpu(), 1));
    for (const auto& frame : times.Worst()) {
        std::printf("  a worst frame: %.3f ms, of processor time %.3f ms, %ld waits, %ld preemptions:", frame.wall,
                    frame.cpu, frame.waits, frame.preemptions);
        for (std::size_t stretch = 0; stretch < std::size(FrameTimes::kStretches); ++stretch)
            std::printf("  %s %.3f", FrameTimes::kStretches[stretch], frame.stretches[stretch]);
        std::printf("\n");
    }
    std::fflush(stdout);
}

/// In-use heap: what malloc has handed out and not had back, in its arenas and in mapped blocks.
double HeapMib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024 * 1024);
}

/// A fresh app, with its own data folder and backend, at the main menu.
struct App {
    App() {
        backend.emplace(harness.DataPath("backend"));
        // The start waits for its files on a clock that runs as fast as the frames do; the frames measured after it
        // do not, as in the real frame loop, which hands its files over and goes on.
        player.Launch(backend->BaseUrl());
        harness.waitsForFiles = false;
        // The rounds to come have no tutorial hand.
        Data::UserDataModels::Instance()->UserData().SetNumRoundsPlayed(Data::AppConstants::FTUENumRounds);
    }
    ~App() {
        harness.Quit();  // Before the backend, which the kit may still be sending to.
    }

    test::AppHarness harness;
    std::optional<backend::LocalBackend> backend;
    test::Player player{harness};
};

void MeasureSpread() {
    App app;
    FrameTimes frames;
    frames.Start();
    app.harness.StepFor(std::chrono::seconds(20));
    PrintSpread("frame work at the main menu", frames);

    frames.Start();
    for (int round = 0; round < 30; ++round) app.player.PlayRound(0.05f);
    PrintSpread("frame work over 30 rounds", frames);
}

/// In each of a few rounds of perfect grabs, the median frame of 100 rocks past rock 10 and of 100 past the deep rock.
void MeasureDeepClimb(int deepRock) {
    constexpr int kRounds = 3, kRocksMeasured = 100;
    App app;
    FrameTimes frames;
    const auto climbTo = [&](int rock) {
        while (app.player.Game().CurrentRock()->RockId() < rock)
            if (!app.player.Grab()) throw std::runtime_error("The climber fell at rock " + std::to_string(rock) + ".");
    };
    const auto measure = [&](int from) {
        climbTo(from);
        frames.Start();
        climbTo(from + kRocksMeasured);
        frames.Stop();
        return std::pair{Quantile(frames.Cpu(), 0.5), Quantile(frames.Wall(), 0.5)};
    };
    for (int round = 1; round <= kRounds; ++round) {
        app.player.StartRound();
        const auto shallow = measure(10), deep = measure(deepRock);
        std::printf(
            "round %d: median frame past rock 10 %.4f ms, past rock %d %.4f ms: %.2f of it (at most 1.1);"
            " in real time %.4f ms and %.4f ms: %.2f\n",
            round, shallow.first, deepRock, deep.first, deep.first / shallow.first, shallow.second, deep.second,
            deep.second / shallow.second);
        std::fflush(stdout);
        app.player.Miss();
        app.player.LeaveGameOver();
    }
}

void MeasureHeap(int rounds) {
    App app;
    double afterFifty = 0;
    for (int round = 1; round <= rounds; ++round) {
        app.player.PlayRound(0.05f);
        // The harness keeps every line that the app logs, and the player what they heard and felt; the app does not.
        app.harness.ClearLog();
        app.player.Noticing() = {};
        if (round == 50) afterFifty = HeapMib();
    }
    const double afterAll = HeapMib();
    std::printf("heap in use after 50 rounds %.2f MiB, after %d rounds %.2f MiB: %+.1f%% (at most 5%%)\n", afterFifty,
                rounds, afterAll, 100 * (afterAll / afterFifty - 1));
}

}  // namespace

int main(int argc, char** argv) {
    // mallinfo2() counts the blocks that each thread's cache keeps after they are freed as in use, and those caches
    // fill slowly over hundreds of rounds. Without them, the heap is what the app holds. A GLIBC_TUNABLES that is
    // set already is kept.
    if (!std::getenv("GLIBC_TUNABLES")) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0", 1);
        execv("/proc/self/exe", argv);
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
    const int deepRock = argc > 2 ? std::atoi(argv[2]) : 10'000;
    try {
        MeasureSpread();
        MeasureDeepClimb(deepRock);
        MeasureHeap(rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
