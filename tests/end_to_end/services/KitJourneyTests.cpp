// The whole game with the service kit, against a test server that answers as the local backend does.

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/files/Files.h"
#include "base/text/Format.h"
#include "framework/services/ParloModule.h"
#include "game/shell/ParloManager.h"
#include "platform/backend/Services.h"
#include "platform/engine/scene/Scene.h"
#include "platform/providers/attribution/AttributionSdk.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/http/HttpServer.h"

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kAuthSuccess = "Auth Success! Session Details: snid=QisGameAccount";

/// Two rocks, and a fall.
void PlayAShortRound(test::Player& player) {
    player.StartRound();
    for (int rock = 0; rock < 2; ++rock) EXPECT_TRUE(player.Grab());
    player.Miss();
    player.LeaveGameOver();
}

class KitJourney : public test::GameTest {
protected:
    KitJourney() {
        server.Handle("/", [this](const test::HttpRequest& request) {
            const auto reply = services.Post({.path = request.path.substr(0, request.path.find('?')),
                                              .authorization = request.Header("Authorization").value_or(""),
                                              .body = request.body});
            return test::HttpReply{.status = reply.status, .body = reply.body};
        });
    }

    bool HasLogged(std::string_view text) const {
        return std::ranges::any_of(Log(), [&](const auto& line) { return line.find(text) != std::string::npos; });
    }

    /// Until the login has ended and the main menu is shown.
    std::string SignIn() {
        player.Launch(server.Url());
        EXPECT_TRUE(PumpUntil([&] { return HasLogged(kAuthSuccess); }));
        return VeskEngineCore::ParloModule::Instance()->Qid();
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) paths.push_back(request.path);
        return paths;
    }

    std::string Records() const { return base::ReadFile(serverFolder.Path("records.jsonl")); }

    /// The server's whole lines, in the order in which they came. It may be appending to the last one.
    std::vector<nlohmann::json> RecordLines() const {
        std::string records = Records();
        records.erase(records.find_last_of('\n') + 1);  // All of it when there is no line break.
        std::vector<nlohmann::json> lines;
        for (const auto& line : base::Split(records, '\n'))
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    /// The batches go out on the track service's heartbeat, and the server has them before it answers.
    bool RecordsContain(std::string_view text) {
        StepFor(10s);
        return PumpUntil([&] {
            return base::FileExists(serverFolder.Path("records.jsonl")) && Records().find(text) != std::string::npos;
        });
    }

    test::TemporaryFolder serverFolder;
    backend::Services services{serverFolder.Path()};
    test::HttpServer server;
};

TEST_F(KitJourney, SignsInOnTheFirstStartShowsTheAccountAndReportsARound) {
    const std::string qid = SignIn();
    EXPECT_EQ(qid.size(), 11u);
    EXPECT_TRUE(qid.starts_with('2')) << qid;
    EXPECT_TRUE(HasLogged(base::Format("qid={0}, playerId={0}", qid)));

    player.Choose("Settings");
    player.WaitUntilShown("PlayerId");
    EXPECT_EQ(player.TextOf("PlayerId"), qid);
    player.Choose("Close");

    SkipTutorial();
    PlayAShortRound(player);
    // Past the tutorial, whose rounds count, the round is the player's third; the next one is set up after it.
    const int round = Data::AppConstants::FTUENumRounds;
    ASSERT_TRUE(RecordsContain(base::Format(R"("kingdom":"load","phylum":"{0}")", round + 1)));

    // The account is made before anything else is sent, and everything after it is tracking.
    const auto paths = Paths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_THAT(paths.front(), testing::MatchesRegex("/qis/v2/app/[0-9]+/account/create"));
    EXPECT_THAT(std::vector(paths.begin() + 1, paths.end()), Each(std::string("/track/events")));

    // The session's own records come first, then the game's counts in the order of play, all of this account.
    const auto lines = RecordLines();
    std::vector<std::string> counters, gameCounts;
    for (const auto& line : lines) {
        EXPECT_EQ(line["playerId"], qid);
        const auto& record = line["record"];
        counters.push_back(record.value("counter", ""));
        if (counters.back() == "game")
            gameCounts.push_back(base::Format("{0} {1} {2}", record["kingdom"].get<std::string>(),
                                              record.value("phylum", "-"), record.value("class", "-")));
    }
    const auto first = [&](std::string_view counter) {
        return std::ranges::find(counters, counter) - counters.begin();
    };
    EXPECT_LT(first("cold_app_load_id"), first("session"));
    EXPECT_LT(first("session"), first("qis_auth"));
    EXPECT_LT(first("qis_auth"), first("game"));
    EXPECT_THAT(gameCounts,
                ElementsAre("load 0 -", base::Format("start {0} -", round), base::Format("high_score {0} -", round),
                            base::Format("engagement {0} -", round), base::Format("failed {0} 4", round),
                            base::Format("load {0} -", round + 1)));
}

TEST_F(KitJourney, GivesTheKitItsOwnVersionAndEveryModuleTheGameUses) {
    auto& switches = Qorva::FeaturesEnabledSwitch::Current();
    for (bool Qorva::FeaturesEnabledSwitch::*flag :
         {&Qorva::FeaturesEnabledSwitch::IdentityEnabled, &Qorva::FeaturesEnabledSwitch::MessagingEnabled,
          &Qorva::FeaturesEnabledSwitch::TrackEnabled, &Qorva::FeaturesEnabledSwitch::AnalyticsEnabled,
          &Qorva::FeaturesEnabledSwitch::NuvEnabled, &Qorva::FeaturesEnabledSwitch::LogEnabled,
          &Qorva::FeaturesEnabledSwitch::UserAcquisitionEnabled, &Qorva::FeaturesEnabledSwitch::AuthenticationEnabled})
        switches.*flag = false;
    SignIn();
    const Qorva::Parlo* kit = engine::Scenes::FindComponent<Brindlewick::ParloManager>()->Qdk();
    ASSERT_TRUE(kit);
    EXPECT_TRUE(kit->Identity() && kit->Messaging() && kit->Authentication() && kit->Track() && kit->Analytics() &&
                kit->Nuv() && kit->Log() && kit->UserAcquisition());

    // The app's configuration holds another version; the kit is always told its own.
    ASSERT_TRUE(RecordsContain(R"("counter":"client_build_version")"));
    for (const auto& line : RecordLines()) {
        if (line["record"].value("counter", "") == "client_build_version") {
            EXPECT_EQ(line["record"].value("kingdom", ""), "0.2");
        }
    }
}

TEST_F(KitJourney, StartsAttributionWithTheAppsConfigurationOnceSignedIn) {
    const std::string qid = SignIn();
    const auto& sdk = providers::AttributionSdk::Shared();
    ASSERT_TRUE(PumpUntil([&] { return sdk.IsStarted(); }));
    EXPECT_EQ(sdk.Config()->appToken, "q7mzx3rbk5tn");
    EXPECT_EQ(sdk.Config()->environment, providers::AttributionEnvironment::Production);
    EXPECT_TRUE(sdk.Config()->appSecret.has_value());
    EXPECT_THAT(sdk.SessionParameters(), Contains(std::pair<std::string, std::string>("QID", qid)));
    for (const auto& line : Log()) {
        EXPECT_THAT(line, Not(HasSubstr("q7mzx3rbk5tn")));
        EXPECT_THAT(line, Not(HasSubstr("1111111111")));
    }
}

TEST_F(KitJourney, RefreshesTheSameAccountOnTheNextStart) {
    const std::string qid = SignIn();
    Restart();
    ClearLog();
    const std::size_t firstRun = Paths().size();
    EXPECT_EQ(SignIn(), qid);

    const auto paths = Paths();
    EXPECT_EQ(std::ranges::count_if(paths, [](const auto& path) { return path.ends_with("/account/create"); }), 1);
    // The first run's last batch may still come in after it has ended.
    const auto signIn = std::find_if(paths.begin() + static_cast<std::ptrdiff_t>(firstRun), paths.end(),
                                     [](const std::string& path) { return path.starts_with("/qis/"); });
    ASSERT_NE(signIn, paths.end());
    EXPECT_THAT(*signIn, testing::MatchesRegex("/qis/v2/app/[0-9]+/token/refresh"));
}

TEST_F(KitJourney, KeepsReportingAcrossAPause) {
    SignIn();
    App().SetPaused(true);
    Step(3);
    App().SetPaused(false);
    SkipTutorial();
    PlayAShortRound(player);
    EXPECT_TRUE(RecordsContain(R"("kingdom":"failed")"));
}

/// A service that refuses, says nothing or talks rubbish leaves the game as it is without one.
class KitFailure : public test::GameTest, public testing::WithParamInterface<std::string> {
protected:
    int CountInTrackFiles(std::string_view text) const {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath()))
            if (entry.is_regular_file() && entry.path().string().find("trackCalls") != std::string::npos) {
                const std::string content = base::ReadFile(entry.path().string());
                for (auto at = content.find(text); at != std::string::npos; at = content.find(text, at + 1)) ++count;
            }
        return count;
    }

    std::string ServiceUrl() {
        if (GetParam() == "refusing") return closedPort.Url();
        if (GetParam() == "silent") server.Always("/", {.held = true});
        if (GetParam() == "rubbish") server.Always("/", {.body = "}{ <html>"});
        return server.Url();
    }

    test::HttpServer server;
    test::ClosedPort closedPort;
};

TEST_P(KitFailure, LeavesTheGamePlayableAndQuitsAtOnce) {
    // The kit's time-outs run on the test's clock, which moves only between frames and stands still while the app
    // quits: a frame or a quit that waited for the silent service's answer, or for its call's time-out, would never
    // end.
    player.Launch(ServiceUrl());
    SkipTutorial();
    for (int round = 0; round < 2; ++round) PlayAShortRound(player);
    EXPECT_EQ(VeskEngineCore::ParloModule::Instance()->Qid(), "");

    Quit();
    for (const auto& line : Log()) EXPECT_THAT(line, Not(HasSubstr("Auth Success!")));
    // What could not be sent waits in the track service's files for the next start.
    EXPECT_EQ(CountInTrackFiles(R"(\"kingdom\":\"failed\")"), 2);
}

INSTANTIATE_TEST_SUITE_P(WithAService, KitFailure, testing::Values("refusing", "silent", "rubbish"),
                         [](const auto& kind) { return kind.param; });

}  // namespace
