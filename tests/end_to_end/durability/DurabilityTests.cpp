// The real program, killed, given damaged files and failing disks: it starts clean, plays on, and loses nothing that
// it had kept.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "platform/backend/Services.h"
#include "platform/engine/storage/FieldJson.h"
#include "tests/support/http/HttpServer.h"
#include "tests/support/program/ChildProcess.h"

namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::Eventually;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers slow the program several times over.
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif

/// Every ninth frame: several rounds a second, each started and lost at the first missed rock.
const ChildProcess::Environment kPlaying = {{"TUMBAK_TAP_EVERY", "9"}};

/// What the game said about a file that it could not read.
const std::regex kSetAside("set aside|kept as|starts anew|could not be read|cannot be read|Corrupted data|skipping");

struct Progress {
    void DescribeFields(engine::Fields& fields) {
        fields("_highScore", highScore);
        fields("_numRoundsPlayed", rounds);
        fields("_numRocksScaled", rocks);
    }

    auto operator<=>(const Progress&) const = default;

    int highScore = 0;
    int rounds = 0;
    int rocks = 0;
};

std::ostream& operator<<(std::ostream& stream, const Progress& progress) {
    return stream << progress.rounds << " rounds, " << progress.rocks << " rocks, high score " << progress.highScore;
}

/// A data folder, and what the program keeps in it.
class DataFolder {
public:
    std::string Path(std::string_view relative = {}) const { return base::JoinPath(_home.Path("tumbak"), relative); }
    const std::string& Home() const { return _homePath; }

    Progress SavedProgress() const {
        const std::string file = Path("UserDataModels/UserDataModel.json");
        try {
            return engine::FromJson<Progress>(base::ReadFile(file));
        } catch (const base::Exception&) {  // Missing, or damaged by the test itself.
            return {};
        }
    }

    /// The files below the folder, by their paths in it, with their content.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        if (!base::FolderExists(Path())) return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Path())) {
            if (!entry.is_regular_file()) continue;
            try {
                files[std::filesystem::relative(entry.path(), Path()).string()] = base::ReadFile(entry.path().string());
            } catch (const base::Exception&) {
                // A running program saves through a temporary file that it renames over the old one, so a file
                // listed a moment ago may be gone; one that is still there must be readable.
                if (std::filesystem::exists(entry.path())) throw;
            }
        }
        return files;
    }

    /// The events in the batch files, by their batch and their place in it.
    std::set<std::string> QueuedEvents() const {
        std::set<std::string> events;
        for (const auto& [path, content] : Files())
            if (path.starts_with("trackCalls")) events.merge(EventsIn(content));
        return events;
    }

    /// Those of a batch file's whole lines: a line that was cut short never held its event.
    static std::set<std::string> EventsIn(const std::string& batchFile) {
        static const std::regex kEvent("\"bUuid\":\"([^\"]+)\",\"bIndex\":(\\d+)\\}");
        std::set<std::string> events;
        const std::string whole = batchFile.substr(0, batchFile.rfind('\n') + 1);
        for (const auto& line : base::SplitLines(whole))
            if (std::smatch match; std::regex_search(line, match, kEvent))
                events.insert(match[1].str() + "#" + match[2].str());
        return events;
    }

    /// The events that the program's own backend has received, named as in QueuedEvents().
    std::set<std::string> ReceivedEvents() const { return Received(Path("backend")); }

    static std::set<std::string> Received(const std::string& backendFolder) {
        static const std::regex kRecord("\"batchUuid\":\"([^\"]+)\",\"record\":\\{.*\"index\":(\\d+)\\}\\}$");
        std::set<std::string> events;
        for (const char* name : {"records.jsonl.old", "records.jsonl"}) {
            const std::string file = base::JoinPath(backendFolder, name);
            if (!base::FileExists(file)) continue;
            for (const auto& line : base::SplitLines(base::ReadFile(file)))
                if (std::smatch match; std::regex_search(line, match, kRecord))
                    events.insert(match[1].str() + "#" + match[2].str());
        }
        return events;
    }

    void CopyFrom(const DataFolder& other) const {
        std::filesystem::copy(other.Path(), Path(), std::filesystem::copy_options::recursive);
    }

private:
    test::TemporaryFolder _home;
    std::string _homePath = _home.Path();
};

std::set<std::string> Missing(const std::set<std::string>& expected, const std::set<std::string>& found) {
    std::set<std::string> missing;
    std::ranges::set_difference(expected, found, std::inserter(missing, missing.end()));
    return missing;
}

/// The names of the files that are new, gone or changed.
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
    std::set<std::string> changed;
    for (const auto& [name, content] : before)
        if (!after.contains(name) || after.at(name) != content) changed.insert(name);
    for (const auto& [name, content] : after)
        if (!before.contains(name)) changed.insert(name);
    return changed;
}

/// The account id that the program announced, or nothing.
std::optional<std::string> SignedInAs(const std::string& output) {
    static const std::regex kAnnouncement("Auth Success! Session Details: snid=QisGameAccount, qid=(\\d+), ");
    std::smatch match;
    if (!std::regex_search(output, match, kAnnouncement)) return std::nullopt;
    return match[1].str();
}

/// An address on this machine where nothing answers: the port is taken, and never listened on.
class RefusingAddress {
public:
    RefusingAddress() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        bind(_socket, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
        _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }
    RefusingAddress(const RefusingAddress&) = delete;
    RefusingAddress& operator=(const RefusingAddress&) = delete;
    ~RefusingAddress() { close(_socket); }

    const std::string& Url() const { return _url; }

private:
    int _socket = socket(AF_INET, SOCK_STREAM, 0);
    std::string _url;
};

ChildProcess::Environment With(ChildProcess::Environment environment, const ChildProcess::Environment& more) {
    environment.insert(more.begin(), more.end());
    return environment;
}

/// Asks it to quit, which it must do with 0.
void Quit(ChildProcess& app) {
    app.Signal(SIGINT);
    EXPECT_EQ(app.WaitForExit(), 0) << app.Output();
}

// Killed at any moment, online or off, the program starts clean the next time, keeps its progress and its account, and
// sends every event that it had queued in the end, the backlog of earlier starts included.
TEST(Durability, KilledAtRandomMomentsItLosesNothing) {
    const auto seed = base::ParseInteger<std::uint32_t>(base::EnvironmentVariable("TUMBAK_TEST_SEED").value_or(""))
                          .value_or(std::random_device()());
    std::cout << "Replay with TUMBAK_TEST_SEED=" << seed << "\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kKills = kSlowdown == 1 ? 36 : 24;
    const DataFolder folder;
    const RefusingAddress offline;
    std::optional<std::string> account;
    Progress progress;
    std::set<std::string> queued;
    bool backlog = false;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " of seed " + std::to_string(seed));
        // The first start makes the account; a third of the others are offline.
        const bool online = kill == 0 || random() % 3 != 0;
        auto app = ChildProcess::Tumbak(folder.Home(),
                                        online ? kPlaying : With(kPlaying, {{"TUMBAK_SERVICE_URL", offline.Url()}}));
        if (kill == 0) {
            // Until there is progress to keep, however slow the build.
            ASSERT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 1; })) << app.Output();
        } else if (online && backlog) {
            // While it reads back and sends what earlier starts left.
            ASSERT_TRUE(Eventually([&] { return base::Contains(app.Output(), "Loading jobs from file"); }))
                << app.Output();
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (50 * kSlowdown)));
        } else {
            ASSERT_TRUE(Eventually([&] { return base::FileExists(folder.Path("lock")); })) << app.Output();
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % (1500 * kSlowdown)));
        }
        app.Signal(SIGKILL);
        app.WaitForExit();

        const std::string output = app.Output();
        EXPECT_FALSE(std::regex_search(output, kSetAside)) << output;
        if (const auto signedIn = SignedInAs(output); signedIn && !account) account = signedIn;
        EXPECT_THAT(SignedInAs(output), testing::AnyOf(std::nullopt, account)) << output;
        const Progress saved = folder.SavedProgress();
        EXPECT_GE(saved, progress) << output;
        progress = std::max(progress, saved);

        const auto nowQueued = folder.QueuedEvents();
        backlog = !online && !nowQueued.empty();
        queued.insert(nowQueued.begin(), nowQueued.end());
    }
    EXPECT_GE(progress.rounds, 1);
    EXPECT_TRUE(account);

    auto app = ChildProcess::Tumbak(folder.Home());
    EXPECT_TRUE(Eventually([&] { return Missing(queued, folder.ReceivedEvents()).empty(); }))
        << testing::PrintToString(Missing(queued, folder.ReceivedEvents())) << app.Output();
    EXPECT_EQ(SignedInAs(app.Output()), account);
    Quit(app);
    EXPECT_FALSE(std::regex_search(app.Output(), kSetAside)) << app.Output();
}

/// A data folder as a player leaves it: progress, an account, and events that could not be sent yet.
struct PlayedFolder {
    static const PlayedFolder& Get() {
        static const PlayedFolder played;
        return played;
    }

    PlayedFolder() {
        {
            auto app = ChildProcess::Tumbak(folder.Home(), kPlaying);
            EXPECT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 2 && SignedInAs(app.Output()); }))
                << app.Output();
            Quit(app);
            account = SignedInAs(app.Output()).value_or("");
        }
        const RefusingAddress offline;
        auto app = ChildProcess::Tumbak(folder.Home(), With(kPlaying, {{"TUMBAK_SERVICE_URL", offline.Url()}}));
        EXPECT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 4; })) << app.Output();
        Quit(app);
    }

    DataFolder folder;
    std::string account;
};

enum class Damage {
    CutShort,
    // A batch file is cut in its last line, where the test knows what the cut leaves of it.
    CutInTheJson,
    CutInTheData,
    CutAtTheLineEnd,
    Emptied,
    Rubbish
};

struct DamagedFile {
    friend void PrintTo(const DamagedFile& file, std::ostream* stream) { *stream << file.path; }

    /// In the data folder. A batch file's name changes from start to start: the first one is taken.
    std::string path;
    /// Whether the program reads it at start, and so must say that it set it aside.
    bool read;
    /// What a reading of it that starts afresh takes away: the progress, the account, the queued events.
    bool holdsProgress = false, holdsAccount = false, holdsEvents = false;
};

const DamagedFile kFiles[] = {
    {.path = "UserDataModels/UserDataModel.json", .read = true, .holdsProgress = true},
    {.path = "UserDataModels/UserFakeLeaderBoardScoresDataModel.json", .read = true},
    {.path = "UserDataModels/UserSkinsDataModel.json", .read = true},
    {.path = "UserDataModels/UserWalletDataModel.json", .read = true},
    {.path = "android-id", .read = true},
    {.path = "preferences.json", .read = true, .holdsAccount = true},
    {.path = "protected-storage.key", .read = true, .holdsAccount = true},
    {.path = "backend/accounts.json", .read = true, .holdsAccount = true},
    {.path = "backend/records.jsonl", .read = false},
    {.path = "trackCallsNormal/trackCalls/", .read = true, .holdsEvents = true},
    {.path = "lock", .read = false},
};

/// Where the event's data begins in a line of a batch file, and where the quote that ends it is.
std::pair<std::size_t, std::size_t> DataIn(const std::string& line) {
    std::size_t begin = std::string::npos;
    for (const std::string_view key : {R"("trackCall":")", R"("trackEvent":")"})
        if (const auto found = line.find(key); found != std::string::npos) begin = found + key.size();
    EXPECT_NE(begin, std::string::npos) << line;
    std::size_t end = begin;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    return {begin, end};
}

/// A batch file's last line cut, the lines before it whole.
std::string CutInTheLastLine(const std::string& content, Damage damage) {
    EXPECT_TRUE(content.ends_with('\n')) << content;
    const std::size_t start = content.rfind('\n', content.size() - 2) + 1;  // After npos: 0, the first line.
    const std::string line = content.substr(start, content.size() - start - 1);
    const auto [data, dataEnd] = DataIn(line);
    std::size_t cut = line.size() - 1;  // In "|v1" or "|v2".
    if (damage == Damage::CutInTheJson) {
        // In the name of the member after the data: `...","bU`.
        cut = dataEnd + 4;
        EXPECT_EQ(line.substr(dataEnd, 4), "\",\"b") << line;
    } else if (damage == Damage::CutInTheData) {
        // Just after the data's first comma, which the line is then split at.
        const std::size_t comma = line.find(',', data);
        EXPECT_LT(comma + 2, dataEnd) << "The data has one member only: " << line;
        cut = comma + 2;
    }
    return content.substr(0, start + cut);
}

std::string Damaged(const std::string& content, Damage damage) {
    switch (damage) {
        case Damage::CutShort: return content.substr(0, content.size() / 2);
        case Damage::CutInTheJson:
        case Damage::CutInTheData:
        case Damage::CutAtTheLineEnd: return CutInTheLastLine(content, damage);
        case Damage::Emptied: return "";
        case Damage::Rubbish: break;
    }
    std::string rubbish;
    std::mt19937 random(7);
    for (std::size_t i = 0; i < std::max<std::size_t>(content.size(), 64); ++i) rubbish += static_cast<char>(random());
    return rubbish;
}

TEST(Durability, TheCasesNameEveryFileThatThePlayerLeaves) {
    std::set<std::string> named;
    for (const auto& file : kFiles) named.insert(file.path);
    for (const auto& [path, content] : PlayedFolder::Get().folder.Files()) {
        const std::string name = path.starts_with("trackCalls") ? base::FolderOf(path) + "/" : path;
        EXPECT_TRUE(named.contains(name)) << name;
    }
}

void PrintTo(Damage damage, std::ostream* stream) {
    constexpr const char* kDamages[] = {
        "cut short", "cut in the JSON",    "cut in the event's data", "cut at the line's end",
        "emptied",   "filled with rubbish"};
    *stream << kDamages[static_cast<int>(damage)];
}

/// What the game says about the cut line of a batch file, which it leaves out; the lines before it are read.
std::optional<std::regex> SaidAboutTheCutLine(Damage damage) {
    switch (damage) {
        // The text before the line's last comma is taken for the fields of a call of the oldest form: a whole
        // object, where the fields are members.
        case Damage::CutInTheJson: return std::regex("Precondition Failed! .*serializedData is valid");
        // There the data's string is left open.
        case Damage::CutInTheData:
            return std::regex("Error while deserializing saved call from line: .* in file .* -- skipping line\\.");
        case Damage::CutAtTheLineEnd:
            return std::regex("invalid serialization version; expected = v1 or v2, actual = v($|[^0-9])");
        default: return std::nullopt;
    }
}

/// The game starts and plays, says what it set aside, and keeps what the other files hold.
void StartWith(const DamagedFile& damaged, Damage damage) {
    const DataFolder& played = PlayedFolder::Get().folder;
    const auto before = played.Files();
    const auto queued = played.QueuedEvents();
    ASSERT_FALSE(queued.empty());
    std::string path = damaged.path;
    if (path.ends_with('/'))
        for (const auto& [name, content] : before)
            if (name.starts_with(path)) path = name;
    ASSERT_TRUE(before.contains(path)) << path;

    const DataFolder folder;
    folder.CopyFrom(played);
    const std::string content = Damaged(before.at(path), damage);
    base::ReplaceFile(folder.Path(path), content);

    auto app = ChildProcess::Tumbak(folder.Home(), kPlaying);
    const Progress progress = played.SavedProgress();
    ASSERT_TRUE(Eventually([&] {
        return folder.SavedProgress().rounds > (damaged.holdsProgress ? 0 : progress.rounds);
    })) << app.Output();
    Quit(app);
    const std::string output = app.Output();

    if (const auto cutLine = SaidAboutTheCutLine(damage)) {
        const auto said = [&](const std::string& line) { return std::regex_search(line, *cutLine); };
        EXPECT_TRUE(std::ranges::any_of(base::Split(output, '\n'), said)) << output;
    } else if (damaged.read && !content.empty()) {
        // A batch file is renamed when it is read back. What a damaged line holds is shown as it is, so that a line
        // of the log may have a lone CR in it.
        const std::string named = damaged.holdsEvents ? base::FolderOf(path) : base::FileNameOf(path);
        const auto said = [&](const std::string& line) {
            return base::Contains(line, named) && std::regex_search(line, kSetAside);
        };
        EXPECT_TRUE(std::ranges::any_of(base::Split(output, '\n'), said)) << output;
    }
    const auto after = folder.Files();
    for (const auto& [name, old] : before) {
        if (name == path) continue;
        EXPECT_FALSE(after.contains(name + ".damaged")) << name;
        // What play does not change. A new account is added to the backend's when the old one was lost.
        const bool unchanged = name == "android-id" || name == "protected-storage.key" ||
                               (name == "backend/accounts.json" && !damaged.holdsAccount) ||
                               (name.starts_with("UserDataModels/") && !name.ends_with("/UserDataModel.json"));
        if (unchanged) {
            EXPECT_EQ(after.at(name), old) << name;
        }
        if (name == "backend/records.jsonl") {
            EXPECT_TRUE(after.at(name).starts_with(old));
        }
    }
    // Sent, or still queued. Of a damaged batch file, what it still holds whole.
    std::set<std::string> kept = folder.QueuedEvents();
    kept.merge(folder.ReceivedEvents());
    auto expected = Missing(queued, DataFolder::EventsIn(before.at(path)));
    if (damaged.holdsEvents) expected.merge(DataFolder::EventsIn(content));
    EXPECT_THAT(Missing(expected, kept), testing::IsEmpty());
    if (!damaged.holdsProgress) {
        EXPECT_GE(folder.SavedProgress(), progress);
    }
    if (!damaged.holdsAccount) {
        EXPECT_EQ(SignedInAs(output), PlayedFolder::Get().account);
    }
}

class DamagedFileTest : public testing::TestWithParam<DamagedFile> {};

// One program of tests for each file, as each has to play a data folder full first.
TEST_P(DamagedFileTest, IsSetAsideAndTheOthersKeepTheirContent) {
    const auto damages = GetParam().holdsEvents ? std::vector{Damage::CutInTheJson, Damage::CutInTheData,
                                                              Damage::CutAtTheLineEnd, Damage::Emptied, Damage::Rubbish}
                                                : std::vector{Damage::CutShort, Damage::Emptied, Damage::Rubbish};
    for (const Damage damage : damages) {
        SCOPED_TRACE(testing::PrintToString(damage));
        StartWith(GetParam(), damage);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedFileTest, testing::ValuesIn(kFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                             std::string name;
                             for (const char c : info.param.path)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

/// The program's services, answered by a backend in the test's own folder, which the program's failing disk spares.
class OwnBackend {
public:
    OwnBackend() {
        _server.Handle("/", [this](const test::HttpRequest& request) {
            const auto reply = _services.Post({.path = request.path,
                                               .authorization = request.Header("Authorization").value_or(""),
                                               .body = request.body});
            return test::HttpReply{.status = reply.status, .body = reply.body};
        });
    }

    std::string Url() const { return _server.Url(); }
    std::set<std::string> ReceivedEvents() const { return DataFolder::Received(_folder.Path()); }
    std::size_t Batches() const { return _server.Requests("/track/events").size(); }

private:
    test::TemporaryFolder _folder;
    backend::Services _services{_folder.Path()};
    test::HttpServer _server;
};

/// Writes fail the way that `fault` names (see faults/WriteFaults.cpp) while the marker file exists.
ChildProcess::Environment FailingWrites(const std::string& marker, const std::string& fault) {
    return {{"LD_PRELOAD", TUMBAK_WRITE_FAULTS},
            {"TUMBAK_WRITE_FAULT_MARKER", marker},
            {"TUMBAK_WRITE_FAULT", fault},
            // The sanitizer's runtime comes after the preloaded library.
            {"ASAN_OPTIONS", base::EnvironmentVariable("ASAN_OPTIONS").value_or("") + ":verify_asan_link_order=0"}};
}

class FailingWritesTest : public testing::TestWithParam<std::string> {};

// While every write fails, play goes on, the files stay as they were and the log says so briefly; afterwards the
// program saves again.
TEST_P(FailingWritesTest, PlayGoesOnAndSavingResumes) {
    const OwnBackend backend;
    const DataFolder folder;
    const test::TemporaryFolder markerFolder;
    const std::string marker = markerFolder.Path("failing");
    auto app = ChildProcess::Tumbak(folder.Home(), With(With(kPlaying, FailingWrites(marker, GetParam())),
                                                        {{"TUMBAK_SERVICE_URL", backend.Url()}}));
    // Signed in, so that the rounds' events go out.
    ASSERT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 2 && SignedInAs(app.Output()); }))
        << app.Output();

    const std::size_t linesAtFault = base::SplitLines(app.Output()).size();
    base::ReplaceFile(marker, "");
    // A write that had begun may still end. The player's files and the settings are written one after another, so
    // once a save of the player's progress has failed, every write handed over before it has ended.
    ASSERT_TRUE(Eventually([&] {
        const auto lines = base::SplitLines(app.Output());
        return std::any_of(
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(linesAtFault, lines.size())), lines.end(),
            [](const std::string& line) { return base::Contains(line, "VESK: UserDataModel cannot be saved yet."); });
    })) << app.Output();
    // Apart from the batch files, which are not rewritten: a batch whose file fails is sent from memory; and from the
    // temporary file of a save that is failing, which comes and goes.
    const auto files = [&] {
        auto files = folder.Files();
        std::erase_if(files, [](const auto& file) {
            return file.first.starts_with("trackCalls") || file.first.ends_with(".tmp");
        });
        return files;
    };
    const auto before = files();
    const auto queued = folder.QueuedEvents();
    const Progress saved = folder.SavedProgress();
    const std::size_t linesBefore = base::SplitLines(app.Output()).size();
    const std::size_t eventsBefore = backend.ReceivedEvents().size();
    const std::size_t batchesBefore = backend.Batches();
    // Batches go out on the heartbeat, however slowly the rounds go on a busy machine: three more of them, with events
    // of the rounds played meanwhile.
    ASSERT_TRUE(Eventually([&] {
        return backend.Batches() >= batchesBefore + 3 && backend.ReceivedEvents().size() > eventsBefore;
    })) << app.Output();
    EXPECT_THAT(Changed(before, files()), testing::IsEmpty());
    const auto lines = base::SplitLines(app.Output());
    const auto complaints = std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(),
                                          [](const std::string& line) { return base::Contains(line, "Could not"); });
    // A line or two for each batch, whose file is given up, and one for each data model; not one for each write.
    const auto batches = static_cast<std::ptrdiff_t>(backend.Batches() - batchesBefore);
    EXPECT_LE(complaints, 2 * batches + 6) << app.Output();

    base::DeleteFile(marker);
    ASSERT_TRUE(Eventually([&] { return folder.SavedProgress().rounds > saved.rounds; })) << app.Output();
    Quit(app);
    const Progress resumed = folder.SavedProgress();

    auto again = ChildProcess::Tumbak(folder.Home(), {{"TUMBAK_SERVICE_URL", backend.Url()}});
    ASSERT_TRUE(Eventually([&] { return SignedInAs(again.Output()).has_value(); })) << again.Output();
    EXPECT_TRUE(Eventually([&] { return Missing(queued, backend.ReceivedEvents()).empty(); })) << again.Output();
    Quit(again);
    EXPECT_GE(folder.SavedProgress(), resumed);
    EXPECT_FALSE(std::regex_search(again.Output(), kSetAside)) << again.Output();
}

INSTANTIATE_TEST_SUITE_P(DiskFullOrReadOnly, FailingWritesTest, testing::Values("ENOSPC", "EACCES"));

// The events that had reached a batch file before the disk filled up are still there when the program is killed.
TEST(Durability, KilledWhileTheDiskIsFullItKeepsWhatWasQueued) {
    const DataFolder folder;
    const RefusingAddress offline;
    const test::TemporaryFolder markerFolder;
    const std::string marker = markerFolder.Path("failing");
    auto app = ChildProcess::Tumbak(
        folder.Home(), With(With(kPlaying, FailingWrites(marker, "ENOSPC")), {{"TUMBAK_SERVICE_URL", offline.Url()}}));
    ASSERT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 2; })) << app.Output();
    const auto queued = folder.QueuedEvents();
    base::ReplaceFile(marker, "");
    ASSERT_TRUE(Eventually([&] { return base::Contains(app.Output(), "Disk is full"); })) << app.Output();
    app.Signal(SIGKILL);
    app.WaitForExit();
    base::DeleteFile(marker);

    auto again = ChildProcess::Tumbak(folder.Home());
    EXPECT_TRUE(Eventually([&] { return Missing(queued, folder.ReceivedEvents()).empty(); }))
        << testing::PrintToString(Missing(queued, folder.ReceivedEvents())) << again.Output();
    Quit(again);
}

// On a disk whose syncs are slow, a kill while the player's file is being written leaves the last whole file, which
// is never older than what was on disk before; the next start finds nothing damaged.
TEST(Durability, KilledWhileASaveIsBeingWrittenItKeepsTheLastWholeFile) {
    const DataFolder folder;
    const test::TemporaryFolder markerFolder;
    const std::string marker = markerFolder.Path("slow");
    auto app = ChildProcess::Tumbak(folder.Home(), With(kPlaying, FailingWrites(marker, "SLOW")));
    ASSERT_TRUE(Eventually([&] { return folder.SavedProgress().rounds >= 1; })) << app.Output();

    base::ReplaceFile(marker, "");
    const Progress before = folder.SavedProgress();
    // The temporary file of a save waits for its sync.
    ASSERT_TRUE(Eventually([&] { return base::FileExists(folder.Path("UserDataModels/UserDataModel.json.tmp")); }))
        << app.Output();
    app.Signal(SIGKILL);
    app.WaitForExit();
    base::DeleteFile(marker);
    EXPECT_GE(folder.SavedProgress(), before) << app.Output();

    auto again = ChildProcess::Tumbak(folder.Home());
    ASSERT_TRUE(Eventually([&] { return SignedInAs(again.Output()).has_value(); })) << again.Output();
    Quit(again);
    EXPECT_FALSE(std::regex_search(again.Output(), kSetAside)) << again.Output();
    EXPECT_GE(folder.SavedProgress(), before);
}

/// The stored accounts' sealed values in a preferences file, by their keys.
std::map<std::string, std::string> SealedAccounts(const std::string& preferences) {
    static const std::regex kEntry(
        R"re("key"\s*:\s*"(qorva_accounts_v2_[^"]*)"\s*,\s*"value"\s*:\s*"(sealed1:[0-9a-f]+)")re");
    std::map<std::string, std::string> values;
    for (auto it = std::sregex_iterator(preferences.begin(), preferences.end(), kEntry); it != std::sregex_iterator();
         ++it)
        values[(*it)[1].str()] = (*it)[2].str();
    return values;
}

// A lost key leaves the stored account unreadable. The start that finds it so goes without the services, but it sets
// the value aside, never deleted; every later start signs in, with a new account, and sends what had piled up.
TEST(Durability, ALostKeyCostsTheAccountButNotTheServices) {
    const PlayedFolder& played = PlayedFolder::Get();
    const auto before = SealedAccounts(base::ReadFile(played.folder.Path("preferences.json")));
    ASSERT_EQ(before.size(), 1u);
    const auto& [key, sealed] = *before.begin();
    const DataFolder folder;
    folder.CopyFrom(played.folder);
    base::DeleteFile(folder.Path("protected-storage.key"));
    const auto queued = folder.QueuedEvents();

    const auto setAside = [&] {
        const auto now = SealedAccounts(base::ReadFile(folder.Path("preferences.json")));
        return now.contains(key + "_damaged") && now.at(key + "_damaged") == sealed;
    };
    {
        auto app = ChildProcess::Tumbak(folder.Home(), kPlaying);
        ASSERT_TRUE(Eventually([&] { return base::Contains(app.Output(), "The stored accounts cannot be read."); }))
            << app.Output();
        Quit(app);
        EXPECT_TRUE(setAside()) << app.Output();
    }
    std::optional<std::string> account;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        auto app = ChildProcess::Tumbak(folder.Home(), kPlaying);
        ASSERT_TRUE(Eventually([&] { return SignedInAs(app.Output()).has_value(); })) << app.Output();
        EXPECT_TRUE(Eventually([&] { return Missing(queued, folder.ReceivedEvents()).empty(); })) << app.Output();
        Quit(app);
        const std::string output = app.Output();
        EXPECT_FALSE(base::Contains(output, "The stored accounts cannot be read.")) << output;
        if (!account) account = SignedInAs(output);
        EXPECT_EQ(SignedInAs(output), account);
        EXPECT_NE(SignedInAs(output), played.account);
        EXPECT_TRUE(setAside());
    }
}

}  // namespace
