// Measures the real program in its window beside the yardstick, from the outside, as a person would use it: each run
// starts the yardstick and then the app on the X display in DISPLAY, reads their processes' CPU time and peak memory,
// looks at the screen, and taps with xdotool. The display must show nothing else, and be larger than 450 x 800.
// Both run with the allocation counter preloaded, which counts their main threads' calls of malloc, calloc and
// realloc, and tells those of the graphics driver apart.
//
//   bench_app_window [runs] [seconds measured in each state] [the app's program, for another build of it]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MainThreadAllocations.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kWidth = 450, kHeight = 800;
/// The app's Play button: a white arrow on green.
constexpr int kPlayX = 225, kPlayY = 680, kPlayGreenX = 150;
/// How long a tap is given to show its effect before it counts as not taken.
constexpr auto kTapAnswer = 50ms;

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

struct Rgb {
    int r, g, b;
};

/// Both programs' windows open in the middle of the display, which has no window manager to move them.
class Desktop {
public:
    Desktop() : _display(XOpenDisplay(nullptr)) {
        if (!_display) throw std::runtime_error("There is no X display: set DISPLAY.");
        _origin = {(DisplayWidth(_display, 0) - kWidth) / 2, (DisplayHeight(_display, 0) - kHeight) / 2};
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop() { XCloseDisplay(_display); }

    /// In the window, from its top left corner.
    Rgb Pixel(int x, int y) const {
        XImage* image =
            XGetImage(_display, DefaultRootWindow(_display), _origin.x + x, _origin.y + y, 1, 1, AllPlanes, ZPixmap);
        if (!image) throw std::runtime_error("The screen cannot be read.");
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }

    bool ShowsPlay() const {
        const Rgb arrow = Pixel(kPlayX, kPlayY), button = Pixel(kPlayGreenX, kPlayY);
        return arrow.r > 230 && arrow.g > 230 && arrow.b > 230 && button.g > button.r + 40 && button.g > button.b + 40;
    }

    void Tap(int x, int y) const {
        const std::string at[] = {std::to_string(_origin.x + x), std::to_string(_origin.y + y)};
        const char* arguments[] = {"xdotool", "mousemove", at[0].c_str(), at[1].c_str(), "click", "1", nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
            throw std::runtime_error("xdotool cannot be started.");
        waitpid(pid, nullptr, 0);
    }

private:
    ::Display* _display;
    struct {
        int x, y;
    } _origin{};  // In pixels of the display.
};

/// Waits for `condition`, polling every two milliseconds. Throws when it does not hold within `limit`.
void WaitUntil(const std::function<bool()>& condition, Clock::duration limit, const std::string& what) {
    for (const auto deadline = Clock::now() + limit; !condition(); std::this_thread::sleep_for(2ms))
        if (Clock::now() > deadline) throw std::runtime_error("Waited in vain for " + what + ".");
}

/// The window of a program that has just ended may stay on the screen for a moment, where it would pass for the next
/// one's. The display shows black where there is no window.
void WaitUntilBare(const Desktop& screen) {
    const auto black = [&](int x, int y) {
        const Rgb pixel = screen.Pixel(x, y);
        return pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
    };
    WaitUntil([&] { return black(kWidth / 2, kHeight / 2) && black(kPlayX, kPlayY); }, 10s, "an empty screen");
}

/// A child process, ended with SIGTERM when it goes out of scope.
class Program {
public:
    Program(const std::string& path, const std::map<std::string, std::string>& environment) {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            if (!environment.contains(text.substr(0, text.find('=')))) variables.push_back(text);
        }
        for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
        std::vector<char*> pointers;
        for (auto& variable : variables) pointers.push_back(variable.data());
        pointers.push_back(nullptr);

        // Output would only disturb the figures' table.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* arguments[] = {path.c_str(), nullptr};
        launched = Clock::now();
        const int failure =
            posix_spawn(&_pid, path.c_str(), &actions, nullptr, const_cast<char**>(arguments), pointers.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failure != 0) throw std::runtime_error(path + " cannot be started.");
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }

    /// User and system time of all its threads so far.
    double CpuSeconds() const {
        std::ifstream file("/proc/" + std::to_string(_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));  // The name may hold blanks.
        std::string field;
        for (int i = 3; i < 14; ++i) fields >> field;
        long user = 0, system = 0;
        fields >> user >> system;
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    /// The peak resident memory so far, in MiB.
    double PeakMib() const {
        std::ifstream file("/proc/" + std::to_string(_pid) + "/status");
        for (std::string line; std::getline(file, line);)
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        throw std::runtime_error("The process has ended.");
    }

    /// The share of one processor that it used over `span`, from now on.
    double CpuShare(Clock::duration span) const {
        const double before = CpuSeconds();
        std::this_thread::sleep_for(span);
        return (CpuSeconds() - before) / Seconds(span);
    }

    pid_t Pid() const { return _pid; }

    Clock::time_point launched;

private:
    pid_t _pid = 0;
};

/// Main-thread allocations a second.
struct Allocations {
    double all = 0;
    /// Those that the graphics driver made, which depend on how many times a frame it is asked to draw.
    double ofDriver = 0;
};

/// The counts of one program, in a file that the counter preloaded into it writes.
class AllocationCounter {
public:
    AllocationCounter() {
        char path[] = "/tmp/tumbak-allocations-XXXXXX";
        const int file = mkstemp(path);
        if (file < 0 || ftruncate(file, sizeof(bench::AllocationCounts)) != 0)
            throw std::runtime_error("The allocation counts cannot be made.");
        _path = path;
        void* mapped = mmap(nullptr, sizeof(bench::AllocationCounts), PROT_READ, MAP_SHARED, file, 0);
        close(file);
        if (mapped == MAP_FAILED) throw std::runtime_error("The allocation counts cannot be mapped.");
        _counts = static_cast<const bench::AllocationCounts*>(mapped);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter() {
        munmap(const_cast<bench::AllocationCounts*>(_counts), sizeof(bench::AllocationCounts));
        std::filesystem::remove(_path);
    }

    /// What the program is to be started with.
    std::map<std::string, std::string> Environment() const {
        return {{"LD_PRELOAD", ALLOCATION_COUNTER}, {"MAIN_THREAD_ALLOCATIONS", _path}};
    }

    /// Over `span`, from now on, together with the share of one processor that the program used meanwhile.
    std::pair<double, Allocations> Measure(const Program& program, Clock::duration span) const {
        const std::vector<std::uint64_t> before = Calls();
        const double cpuShare = program.CpuShare(span);
        const std::vector<std::uint64_t> after = Calls();
        const auto driver = DriverCode(program.Pid());
        Allocations allocations;
        for (std::size_t slot = 0; slot < before.size(); ++slot) {
            const auto calls = static_cast<double>(after[slot] - before[slot]) / Seconds(span);
            allocations.all += calls;
            if (slot == bench::AllocationCounts::kCallers) break;  // The unplaced, whose callers are not known.
            const std::uintptr_t from = _counts->callers[slot].from.load(std::memory_order_relaxed);
            if (std::ranges::any_of(driver,
                                    [&](const auto& range) { return from >= range.first && from < range.second; }))
                allocations.ofDriver += calls;
        }
        return {cpuShare, allocations};
    }

private:
    /// Of each caller's slot, and the unplaced last.
    std::vector<std::uint64_t> Calls() const {
        std::vector<std::uint64_t> calls;
        calls.reserve(bench::AllocationCounts::kCallers + 1);
        for (const auto& caller : _counts->callers) calls.push_back(caller.calls.load(std::memory_order_relaxed));
        calls.push_back(_counts->unplaced.load(std::memory_order_relaxed));
        return calls;
    }

    /// The address ranges that the driver's code is mapped at: Mesa's drivers are named *_dri.so.
    static std::vector<std::pair<std::uintptr_t, std::uintptr_t>> DriverCode(pid_t pid) {
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
        std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
        for (std::string line; std::getline(maps, line);) {
            if (!line.ends_with("_dri.so")) continue;
            std::uintptr_t low = 0, high = 0;
            if (std::sscanf(line.c_str(), "%lx-%lx", &low, &high) == 2) ranges.emplace_back(low, high);
        }
        return ranges;
    }

    std::string _path;
    const bench::AllocationCounts* _counts;
};

struct Figures {
    double firstFrame = 0;  // Seconds from launch: for the yardstick, its first frame; for the app, a menu that works.
    double warmStart = 0;   // For the app: the same, on the second start.
    double menuCpu = 0, climbCpu = 0;  // Shares of one processor.
    double menuPeak = 0, climbPeak = 0;
    Allocations menuAllocations, climbAllocations;
};

Figures MeasureYardstick(const Desktop& screen, Clock::duration span) {
    WaitUntilBare(screen);
    const Rgb before = screen.Pixel(kWidth / 2, kHeight / 2);
    const AllocationCounter counter;
    const Program yardstick(YARDSTICK, counter.Environment());
    WaitUntil(
        [&] {
            const Rgb now = screen.Pixel(kWidth / 2, kHeight / 2);
            return now.r != before.r || now.g != before.g || now.b != before.b;
        },
        10s, "the yardstick's first frame");
    Figures figures;
    figures.firstFrame = Seconds(Clock::now() - yardstick.launched);
    std::this_thread::sleep_for(1s);
    std::tie(figures.menuCpu, figures.menuAllocations) = counter.Measure(yardstick, span);
    figures.climbCpu = figures.menuCpu;
    figures.climbAllocations = figures.menuAllocations;
    figures.menuPeak = figures.climbPeak = yardstick.PeakMib();
    return figures;
}

/// From the launch, until a tap on Play starts a round. Taps at once when the menu shows, and again each time a tap
/// went unanswered.
double TimeToAWorkingMenu(const Desktop& screen, const Program& app) {
    WaitUntil([&] { return screen.ShowsPlay(); }, 60s, "the main menu");
    for (const auto deadline = Clock::now() + 30s; Clock::now() < deadline;) {
        const auto tapped = Clock::now();
        screen.Tap(kPlayX, kPlayY);
        for (const auto answer = Clock::now() + kTapAnswer; Clock::now() < answer; std::this_thread::sleep_for(2ms))
            if (!screen.ShowsPlay()) return Seconds(tapped - app.launched);
    }
    throw std::runtime_error("The main menu took no tap.");
}

Figures MeasureApp(const Desktop& screen, Clock::duration span, const std::string& program) {
    const std::string data = std::filesystem::temp_directory_path() / ("tumbak-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const AllocationCounter counter;
    std::map<std::string, std::string> environment = counter.Environment();
    environment["XDG_DATA_HOME"] = data;
    Figures figures;
    {
        // The first start, on an empty data folder: to a round whose tutorial holds the climber before each of the
        // first three rocks, and past them, to a climber that swings freely. A tap more would let go.
        WaitUntilBare(screen);
        const Program app(program, environment);
        figures.firstFrame = TimeToAWorkingMenu(screen, app);
        // Each tap leaves the hand time to swing to its rock and stop there.
        for (int rock = 0; rock < 3; ++rock) {
            std::this_thread::sleep_for(2500ms);
            screen.Tap(kWidth / 2, kHeight / 2);
        }
        std::this_thread::sleep_for(1s);
        std::tie(figures.climbCpu, figures.climbAllocations) = counter.Measure(app, span);
        figures.climbPeak = app.PeakMib();
    }
    {
        WaitUntilBare(screen);
        const Program app(program, environment);
        WaitUntil([&] { return screen.ShowsPlay(); }, 60s, "the main menu");
        std::this_thread::sleep_for(1s);
        std::tie(figures.menuCpu, figures.menuAllocations) = counter.Measure(app, span);
        figures.menuPeak = app.PeakMib();
    }
    {
        WaitUntilBare(screen);
        const Program app(program, environment);
        figures.warmStart = TimeToAWorkingMenu(screen, app);
    }
    std::filesystem::remove_all(data);
    return figures;
}

struct Range {
    double low = 1e300, high = -1e300;
    void Add(double value) { low = std::min(low, value), high = std::max(high, value); }
};

}  // namespace

int main(int argc, char** argv) {
    try {
        const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
        const auto span = std::chrono::seconds(argc > 2 ? std::atoi(argv[2]) : 10);
        const std::string program = argc > 3 ? argv[3] : TUMBAK_APP;
        const Desktop desktop;
        std::map<std::string, Range> ranges;
        std::printf("%-4s %-30s %10s %10s %8s\n", "run", "figure", "app", "yardstick", "ratio");
        for (int run = 1; run <= runs; ++run) {
            const Figures yardstick = MeasureYardstick(desktop, span);
            const Figures app = MeasureApp(desktop, span, program);
            const auto row = [&](const char* name, double ofApp, double ofYardstick, const char* limit) {
                std::printf("%-4d %-30s %10.3f %10.3f %8.2f  (at most %s)\n", run, name, ofApp, ofYardstick,
                            ofApp / ofYardstick, limit);
                ranges[name].Add(ofApp / ofYardstick);
            };
            row("CPU at the menu (share)", app.menuCpu, yardstick.menuCpu, "1.5");
            row("CPU while climbing (share)", app.climbCpu, yardstick.climbCpu, "1.5");
            row("peak memory, menu (MiB)", app.menuPeak, yardstick.menuPeak, "1.5");
            row("peak memory, climbing (MiB)", app.climbPeak, yardstick.climbPeak, "1.5");
            const auto ours = [](const Allocations& allocations) { return allocations.all - allocations.ofDriver; };
            row("allocations at the menu (/s)", app.menuAllocations.all, yardstick.menuAllocations.all, "1");
            row("not the driver's, at the menu", ours(app.menuAllocations), ours(yardstick.menuAllocations), "1");
            row("allocations climbing (/s)", app.climbAllocations.all, yardstick.climbAllocations.all, "1");
            row("not the driver's, climbing", ours(app.climbAllocations), ours(yardstick.climbAllocations), "1");
            row("first start to a working menu", app.firstFrame, yardstick.firstFrame, "3");
            row("next start to a working menu", app.warmStart, yardstick.firstFrame, "3");
            std::fflush(stdout);
        }
        std::printf("\nratios over %d runs:\n", runs);
        for (const auto& [name, range] : ranges)
            std::printf("  %-30s %5.2f - %.2f\n", name.c_str(), range.low, range.high);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
