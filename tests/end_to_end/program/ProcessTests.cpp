#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "platform/backend/Services.h"
#include "tests/support/http/HttpServer.h"
#include "tests/support/program/ChildProcess.h"

namespace {

using test::ChildProcess;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The account id of the session that the app announced, once it has.
std::string AwaitSession(ChildProcess& app) {
    static const std::regex kAnnouncement("Auth Success! Session Details: snid=QisGameAccount, qid=(\\d+), ");
    std::smatch match;
    std::string output;
    const bool announced = test::Eventually([&] {
        output = app.Output();
        return std::regex_search(output, match, kAnnouncement);
    });
    EXPECT_TRUE(announced) << output;
    return announced ? match[1].str() : "";
}

/// Asks it to quit, and gives the exit code. How long that takes is the machine's affair: a quit that waits for an
/// answer shows in what the log says of the request (see HeldCalls()), not in a time limit.
std::optional<int> Quit(ChildProcess& app, int signal = SIGINT) {
    app.Signal(signal);
    return app.WaitForExit();
}

/// The numbers of the service calls to `path` that the log shows sent and not ended: the log names every call that
/// ends, as completed, failed, timed out or canceled. A quit that lets such a call go leaves it so; one that runs on
/// until the call is answered or times out logs its end. (A quit that blocks for a time of its own, and lets the call
/// go only then, is told apart by the clock alone.)
std::vector<std::string> HeldCalls(const std::string& output, std::string_view path) {
    const std::regex kSent("Request #([0-9]+) - Service Call to " + std::string(path));
    std::vector<std::string> held;
    for (auto sent = std::sregex_iterator(output.begin(), output.end(), kSent); sent != std::sregex_iterator(); ++sent)
        if (!base::Contains(output, "Response #" + (*sent)[1].str() + " - Service Call to "))
            held.push_back((*sent)[1].str());
    return held;
}

/// Waits until the log shows a call to `path` held, then quits; the calls held then must be held still at the end.
/// Earlier calls may have ended meanwhile, as a slow start lets their time-out run out.
void QuitWhileHeld(ChildProcess& app, std::string_view path) {
    std::vector<std::string> held;
    ASSERT_TRUE(test::Eventually([&] { return !(held = HeldCalls(app.Output(), path)).empty(); })) << app.Output();
    EXPECT_EQ(Quit(app), 0) << app.Output();
    EXPECT_THAT(HeldCalls(app.Output(), path), testing::IsSupersetOf(held)) << app.Output();
}

/// What the track service keeps on disk for the next start.
std::string QueuedEvents(const test::TemporaryFolder& home) {
    std::string queued;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path("tumbak")))
        if (entry.is_regular_file() && entry.path().string().find("trackCalls") != std::string::npos)
            queued += base::ReadFile(entry.path().string());
    return queued;
}

/// The warnings and errors of the kit and of the engine, apart from the one that a machine without sound gives.
std::vector<std::string> WarningsAndErrors(const std::string& output) {
    static const std::regex kComplaint(R"((\] (WARN|ERROR): |^(warning|error): ).*)");
    std::vector<std::string> complaints;
    for (const std::string& line : base::Split(output, '\n'))
        if (std::regex_search(line, kComplaint) && line.find("There is no audio device") == std::string::npos)
            complaints.push_back(line);
    return complaints;
}

TEST(Program, ExitsWithZeroOnAQuitSignalDuringStartUp) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const test::TemporaryFolder home;
        auto app = ChildProcess::Tumbak(home.Path());
        ASSERT_TRUE(test::Eventually([&] { return base::FileExists(home.Path("tumbak/lock")); })) << app.Output();
        EXPECT_EQ(Quit(app, signal), 0) << app.Output();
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

TEST(Program, SignsInAtItsOwnBackendAndKeepsTheAccount) {
    const test::TemporaryFolder home;
    std::string qid;
    {
        auto app = ChildProcess::Tumbak(home.Path());
        qid = AwaitSession(app);
        // The start-up's own count of the game reaches the backend's file.
        EXPECT_TRUE(test::Eventually([&] {
            return base::FileExists(home.Path("tumbak/backend/records.jsonl")) &&
                   base::ReadFile(home.Path("tumbak/backend/records.jsonl")).find(R"("counter":"game")") !=
                       std::string::npos;
        })) << app.Output();
        EXPECT_EQ(Quit(app), 0) << app.Output();
        EXPECT_THAT(app.Output(), HasSubstr("/account/create"));
        EXPECT_THAT(WarningsAndErrors(app.Output()), IsEmpty());
    }
    EXPECT_TRUE(base::FileExists(home.Path("tumbak/backend/accounts.json")));

    auto app = ChildProcess::Tumbak(home.Path());
    EXPECT_EQ(AwaitSession(app), qid);
    EXPECT_EQ(Quit(app), 0) << app.Output();
    EXPECT_THAT(app.Output(), HasSubstr("/token/refresh"));
    EXPECT_THAT(app.Output(), Not(HasSubstr("/account/create")));
    EXPECT_THAT(WarningsAndErrors(app.Output()), IsEmpty());
}

TEST(Program, QuitsAtOnceWhileTheLoginWaitsForAnAnswer) {
    test::HttpServer server;
    server.Always("/", {.held = true});
    const test::TemporaryFolder home;
    auto app = ChildProcess::Tumbak(home.Path(), {{"TUMBAK_SERVICE_URL", server.Url()}});
    ASSERT_TRUE(test::Eventually([&] { return !server.Requests().empty(); })) << app.Output();
    QuitWhileHeld(app, "qis/");
    EXPECT_FALSE(base::FileExists(home.Path("tumbak/backend")));
    EXPECT_THAT(QueuedEvents(home), HasSubstr("cold_app_load_id"));
}

TEST(Program, QuitsAtOnceWithABatchInFlightAndKeepsItsEvents) {
    const test::TemporaryFolder serverFolder;
    backend::Services services(serverFolder.Path());
    test::HttpServer server;
    server.Handle("/", [&](const test::HttpRequest& request) {
        const auto reply = services.Post({.path = request.path,
                                          .authorization = request.Header("Authorization").value_or(""),
                                          .body = request.body});
        return test::HttpReply{.status = reply.status, .body = reply.body};
    });
    server.Always("/track/events", {.held = true});

    const test::TemporaryFolder home;
    auto app = ChildProcess::Tumbak(home.Path(), {{"TUMBAK_SERVICE_URL", server.Url()}});
    ASSERT_TRUE(test::Eventually([&] { return !server.Requests("/track/events").empty(); })) << app.Output();
    QuitWhileHeld(app, "track/events");
    EXPECT_THAT(QueuedEvents(home), HasSubstr("loadingInit"));
}

TEST(Program, AddsTheMissingSlashToTheServiceUrl) {
    test::HttpServer server;
    const test::TemporaryFolder home;
    std::string url = server.Url();
    url.pop_back();
    auto app = ChildProcess::Tumbak(home.Path(), {{"TUMBAK_SERVICE_URL", url}});
    ASSERT_TRUE(test::Eventually([&] { return !server.Requests().empty(); })) << app.Output();
    EXPECT_THAT(server.Requests().front().path, testing::MatchesRegex("/qis/v2/app/[0-9]+/account/create"));
    EXPECT_EQ(Quit(app), 0) << app.Output();
}

TEST(Program, RefusesAServiceUrlThatIsNoWebAddress) {
    for (const char* url : {"example.com", "ftp://example.com/", "http://", "https:///path"}) {
        const test::TemporaryFolder home;
        auto app = ChildProcess::Tumbak(home.Path(), {{"TUMBAK_SERVICE_URL", url}});
        EXPECT_EQ(app.WaitForExit(), 1) << url;
        EXPECT_THAT(app.Output(), HasSubstr("TUMBAK_SERVICE_URL must be an http or https address")) << url;
    }
}

}  // namespace
