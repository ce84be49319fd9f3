#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "platform/engine/storage/FieldJson.h"
#include "tests/support/program/ChildProcess.h"

namespace {

using test::ChildProcess;
using test::Eventually;

struct SavedProgress {
    void DescribeFields(engine::Fields& fields) {
        fields("_highScore", highScore);
        fields("_numRoundsPlayed", rounds);
    }

    int highScore = 0;
    int rounds = 0;
};

/// Each test has an X server of its own, on a display that it finds free.
class Window : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Eventually([&] {
            for (const auto& line : base::SplitLines(_server.Output()))
                if (base::IsIntegerText(line)) display = ":" + line;
            return !display.empty();
        })) << _server.Output();
    }

    ~Window() override {
        _server.Signal(SIGTERM);
        _server.WaitForExit();
    }

    /// For a program to draw on the display. With a display, SDL loads the system's D-Bus library, which keeps a
    /// little memory until the process ends, so leaks are not looked for: the app's own are, where it runs without.
    ChildProcess::Environment OnDisplay() const {
        return {{"DISPLAY", display}, {"SDL_VIDEODRIVER", {}}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    }

    std::string display;

private:
    ChildProcess _server{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}};
};

TEST_F(Window, ARoundIsPlayedWithTheMouse) {
    const auto withWindow = [&](std::vector<std::string> command) {
        command.insert(command.begin(), {"xdotool", "search", "--onlyvisible", "--name", "^Tumbak$"});
        ChildProcess tool(command, {{"DISPLAY", display}});
        tool.WaitForExit();
        return tool.Output();
    };

    const test::TemporaryFolder home;
    const auto saved = [file = home.Path("tumbak/UserDataModels/UserDataModel.json")] {
        return base::FileExists(file) ? engine::FromJson<SavedProgress>(base::ReadFile(file)) : SavedProgress();
    };
    auto app = ChildProcess::Tumbak(home.Path(), OnDisplay());
    ASSERT_TRUE(Eventually([&] { return base::Contains(withWindow({"getwindowgeometry"}), "450x800"); }))
        << app.Output();

    // Under the thumb lies Play, then the climb until a tap misses, then OK, and Play again.
    ASSERT_TRUE(Eventually([&] {
        withWindow({"mousemove", "--window", "%1", "225", "680", "click", "1"});
        return saved().rounds >= 2;
    })) << app.Output();

    app.Signal(SIGTERM);
    EXPECT_EQ(app.WaitForExit(), 0) << app.Output();
    EXPECT_GE(saved().highScore, 1);
}

// Where the window holds the last frame, the painter draws again only what changed. The program draws each frame
// whole as well, compares the two, and shows that the partial frames ran: see PartialFrames.cpp.
TEST_F(Window, FramesDrawnInPartAreTheSameAsWholeOnes) {
    constexpr int kSoftwareOnly = 77;  // The program's, when SDL has nothing but its software renderer.
    ChildProcess frames({TUMBAK_PARTIAL_FRAMES}, OnDisplay());
    const std::optional<int> exitCode = frames.WaitForExit();
    if (exitCode == kSoftwareOnly) GTEST_SKIP() << frames.Output();
    EXPECT_EQ(exitCode, 0) << frames.Output();
}

}  // namespace
