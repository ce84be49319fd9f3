#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

/// A connection that sends the start of a request, and then waits.
class HalfRequest {
public:
    explicit HalfRequest(const LocalBackend& backend) {
        const std::string& url = backend.BaseUrl();
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const std::string_view start = "POST /qis/v2/app/42/account/create HTTP/1.1\r\nContent-Length: 99\r\n\r\n{";
        EXPECT_EQ(send(_socket, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    }
    HalfRequest(const HalfRequest&) = delete;
    ~HalfRequest() { close(_socket); }

    bool IsOpen() const {
        char byte = 0;
        return recv(_socket, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }
    /// Waits for the server to close it, for at most half a minute. It may answer first, as it likes.
    bool IsClosedByTheServer() const {
        const timeval patience{.tv_sec = 30, .tv_usec = 0};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char bytes[256];
        ssize_t received = 0;
        while ((received = recv(_socket, bytes, sizeof bytes, 0)) > 0) {
        }
        return received == 0;
    }

private:
    const int _socket = socket(AF_INET, SOCK_STREAM, 0);
};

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

TEST_F(Backend, AnswersBesideConnectionsThatAreSlowToSendAndClosesThemAtTheTimeLimit) {
    // A time limit that no answer could need, so that the answer cannot have waited for the slow ones to be closed.
    server.reset();
    server.emplace(DataPath("backend"), std::chrono::minutes(5));
    std::vector<std::unique_ptr<HalfRequest>> slow;
    for (int i = 0; i < 50; ++i) slow.push_back(std::make_unique<HalfRequest>(*server));
    EXPECT_EQ(Post("/qis/v2/app/42/account/create", "{}")["status"], 200);
    EXPECT_TRUE(std::ranges::all_of(slow, &HalfRequest::IsOpen));

    slow.clear();
    server.reset();
    server.emplace(DataPath("backend"), std::chrono::milliseconds(100));
    EXPECT_TRUE(HalfRequest(*server).IsClosedByTheServer());
    const HalfRequest idle(*server);
    EXPECT_EQ(Post("/qis/v2/app/42/account/create", "{}")["status"], 200);
}

}  // namespace
}  // namespace backend
