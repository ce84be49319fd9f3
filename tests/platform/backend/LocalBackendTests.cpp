#include <httplib.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/RecordFile.h"
#include "tests/support/AppTest.h"

namespace backend {
namespace {

using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kBatch = R"({"batches":[{"batchUuid":"u","records":[{"index":0},{"index":1}]}],"appLoadId":"7"})";

class Backend : public test::AppTest {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        StartBackend();
        created = Post("/qis/v2/app/42/account/create", "{}").at("data");
        token = created["qis_token"]["token"];
    }

    void StartBackend() {
        server.reset();
        server.emplace(DataPath("backend"));
    }

    /// The reply's body, with its HTTP status added as "status".
    Json Post(const std::string& path, const std::string& body) {
        httplib::Client client(server->BaseUrl().substr(0, server->BaseUrl().size() - 1));
        client.set_compress(true);
        client.set_read_timeout(60);
        const auto result = client.Post(path, {{"Authorization", "token " + token}}, body, "application/json");
        if (!result) return {{"status", 0}};
        Json reply = Json::parse(result->body);
        reply["status"] = result->status;
        return reply;
    }

    Json Refresh(const Json& credentials) {
        return Post("/qis/v2/app/42/token/refresh",
                    Json{{"install_credentials", credentials}, {"token", "old"}}.dump());
    }

    std::vector<std::string> Records() const {
        const std::string path = DataPath("backend/records.jsonl");
        return base::SplitLines(base::FileExists(path) ? base::ReadFile(path) : "");
    }

    std::optional<LocalBackend> server;
    Json created;
    std::string token;
};

TEST_F(Backend, KeepsAnAccountAcrossRunsButNotItsSecrets) {
    EXPECT_THAT(created["game_account"]["player_id"].get<std::string>(), testing::MatchesRegex("2[0-9]{10}"));
    Json credentials = created["install_credentials"];
    const std::string stored = base::ReadFile(DataPath("backend/accounts.json"));
    EXPECT_THAT(stored, Not(HasSubstr(credentials["secret"].get<std::string>())));
    EXPECT_THAT(stored, Not(HasSubstr(token)));

    StartBackend();
    EXPECT_EQ(Refresh(credentials)["data"]["game_account"], created["game_account"]);

    credentials["secret"] = "guess";
    EXPECT_EQ(Refresh(credentials)["error_data"]["category"], "qis.auth.invalidAccountCredentials");
    credentials["id"] = "5";
    EXPECT_EQ(Refresh(credentials)["error_data"]["category"], "qis.account.accountNotFound");
}

TEST_F(Backend, TakesRecordsOnlyWithTheCurrentToken) {
    EXPECT_EQ(Post("/track/events", kBatch)["batches"], 1);
    EXPECT_EQ(Post("/log/v1/app/42/levels", R"({"data":[{"m":"a"}]})")["data"], Json::parse(R"([{"status_code":0}])"));
    EXPECT_EQ(Post("/log/v1/app/42/perf/sn/47/client/3/metric/fps", R"({"value":60})")["status"], 200);
    ASSERT_EQ(Records().size(), 4u);
    EXPECT_EQ(Json::parse(Records()[1]), (Json{{"path", "/track/events"},
                                               {"playerId", created["game_account"]["player_id"]},
                                               {"appLoadId", "7"},
                                               {"batchUuid", "u"},
                                               {"record", {{"index", 1}}}}));

    Refresh(created["install_credentials"]);
    EXPECT_EQ(Post("/track/events", kBatch)["status"], 403);
    EXPECT_EQ(Records().size(), 4u);
}

TEST_F(Backend, RefusesBadRequestsWithoutHarm) {
    const std::tuple<const char*, std::string, int> cases[] = {
        {"/leaderboards", "{}", 404},
        {"/qis/v2/app/x/account/create", "{}", 400},
        {"/qis/v2/app/42/token/refresh", R"({"install_credentials":7})", 400},
        {"/track/events", "rubbish", 400},
        {"/track/events", R"({"batches":[{"batchUuid":"u","records":[{}]},{"records":3}]})", 400},
        {"/log/v1/app/42/level/info", R"({"a":)" + std::string(50'000, '[') + std::string(50'000, ']') + "}", 400},
        {"/track/events", std::string(5 << 20, ' '), 413}};
    for (const auto& [path, body, status] : cases) {
        const Json reply = Post(path, body);
        EXPECT_EQ(reply["status"], status) << body.substr(0, 60);
        EXPECT_EQ(reply.value("http_code", 0), status);
    }
    EXPECT_THAT(Records(), testing::IsEmpty());
    EXPECT_EQ(Post("/track/events", kBatch)["status"], 200);
}

TEST_F(Backend, AsksForARetryWhenTheDiskFails) {
    base::InjectFileFaults([](base::FileOperation, const std::string&) { return std::errc::no_space_on_device; });
    EXPECT_EQ(Post("/track/events", kBatch)["status"], 503);
    EXPECT_EQ(Post("/qis/v2/app/42/account/create", "{}")["status"], 503);
}

TEST_F(Backend, TheRecordFileIsBoundedAndSurvivesATornLine) {
    const std::string path = DataPath("lines");
    base::ReplaceFile(path, "to");
    RecordFile file(path, 10);
    for (const char* line : {"one\n", "two\n", "six\n"}) file.Append(line);
    EXPECT_EQ(base::ReadFile(path + ".old"), "to\none\n");
    EXPECT_EQ(base::ReadFile(path), "two\nsix\n");
}

}  // namespace
}  // namespace backend
