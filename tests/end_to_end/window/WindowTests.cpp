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

TEST(Window, ARoundIsPlayedWithTheMouse) {
    ChildProcess server({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    std::string display;
    ASSERT_TRUE(Eventually([&] {
        for (const auto& line : base::SplitLines(server.Output()))
            if (base::IsIntegerText(line)) display = ":" + line;
        return !display.empty();
    })) << server.Output();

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
    // With a display, SDL loads the system's D-Bus library, which keeps a little memory until the process ends. The
    // program's own leaks are looked for by the tests that run it without a display.
    auto app = ChildProcess::Tumbak(
        home.Path(), {{"DISPLAY", display}, {"SDL_VIDEODRIVER", {}}, {"ASAN_OPTIONS", "detect_leaks=0"}});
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
    server.Signal(SIGTERM);
    server.WaitForExit();
}

}  // namespace
