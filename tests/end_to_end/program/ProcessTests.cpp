#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include "base/files/Files.h"
#include "tests/support/program/ChildProcess.h"

namespace {

using test::ChildProcess;
using testing::HasSubstr;

TEST(Program, ExitsWithZeroOnAQuitSignal) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const test::TemporaryFolder home;
        auto app = ChildProcess::Tumbak(home.Path());
        ASSERT_TRUE(test::Eventually([&] { return base::FileExists(home.Path("tumbak/lock")); })) << app.Output();
        app.Signal(signal);
        EXPECT_EQ(app.WaitForExit(), 0) << app.Output();
    }
}

TEST(Program, DoesNotRunUnseenWithoutADisplay) {
    const test::TemporaryFolder home;
    auto app = ChildProcess::Tumbak(home.Path(), {{"SDL_VIDEODRIVER", {}}, {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}});
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_EQ(app.Output(), "Tumbak cannot run. There is no display. To run without one, set SDL_VIDEODRIVER=dummy.\n");
}

TEST(Program, RefusesADataFolderThatAnotherCopyUses) {
    const test::TemporaryFolder home;
    base::CreateFolder(home.Path("tumbak"));
    base::File otherCopy(home.Path("tumbak/lock"), base::FileMode::Create, base::FileAccess::Write);
    ASSERT_TRUE(otherCopy.TryLock());

    auto app = ChildProcess::Tumbak(home.Path());
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_THAT(app.Output(), HasSubstr("already running"));
}

TEST(Program, SaysWhenItsDataFolderCannotBeMade) {
    const test::TemporaryFolder home;
    base::ReplaceFile(home.Path("file"), "");
    auto app = ChildProcess::Tumbak(home.Path("file"));
    EXPECT_EQ(app.WaitForExit(), 1);
    EXPECT_THAT(app.Output(), HasSubstr("Could not create"));
}

}  // namespace
