/*
 * Drives the uploader from end to end: it starts curl, or a small script in its place, which posts
 * to a local HTTP server that the test reads afterwards. The expectations cover the request that
 * arrived, the verdict drawn from exit code, status and answer, and the text left in the upload
 * messages. Several tests also look for leftover files, as the payload passes through the working
 * folder. Environment variables and the current folder belong to the whole process, so the tests
 * put them back or remove them.
 */
#include "kit/foundation/diagnostics/SplunkKpiDataUploader.h"

#include <unistd.h>

#include <filesystem>

#include "base/files/Files.h"
#include "kit/foundation/diagnostics/StorageProfiling.h"
#include "kit/json/Json.h"
#include "tests/support/AppTest.h"
#include "tests/support/http/HttpServer.h"

namespace Qorva {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kPath = "services/collector/event";

/// What the uploader leaves in the working folder.
std::vector<std::string> TemporaryFiles() {
    std::vector<std::string> found;
    // Only names with this prefix count, so scripts and notes that a test puts into the same
    // folder do not disturb the result.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().starts_with("SplunkCurlCall")) found.push_back(entry.path());
    return found;
}

// Returns a reference into the object, so callers keep the parsed body in a named variable while
// they use its members.
const base::Value& Member(const base::Value& object, const std::string& key) {
    return object.Get<base::Dictionary>().At(key);
}

class KpiUploads : public test::AppTest {
protected:
    /// The uploader writes its files into the working folder, which is then this test's own.
    void SetUp() override { std::filesystem::current_path(DataPath()); }
    // The current folder is shared by the whole process, and later tests expect to begin where
    // this one did.
    void TearDown() override { std::filesystem::current_path(startFolder); }

    // Initialised while the fixture is constructed, that is before SetUp changes the folder.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    // Must stay above uploader, whose initialiser asks it for the address.
    test::HttpServer collector;
    SplunkKpiDataUploader uploader{"secret-token", "curl", collector.Url(kPath)};
};

TEST_F(KpiUploads, PostsTheEventWithItsContextAndTheTokenInAHeader) {
    collector.Enqueue({.status = 200, .body = R"({"text":"Success","code":0})"});
    // The caller names a platform of its own, and the check further down shows that the added
    // context does not replace it.
    EXPECT_TRUE(uploader.Upload(base::Dictionary{{"score", 3}, {"platform", "Own"}}));
    EXPECT_THAT(uploader.SplunkUploadMessages(), StartsWith("Blob: {\"index\":\"rodovozezurirur_kpi\""));
    EXPECT_THAT(uploader.SplunkUploadMessages(), HasSubstr("Success"));

    const auto requests = collector.Requests(kPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The token is expected in the header with the scheme "Splunk" before it.
    EXPECT_EQ(requests[0].Header("Authorization"), "Splunk secret-token");
    const base::Value body = Json::Deserialize(requests[0].body);
    const base::Value& event = Member(body, "event");
    EXPECT_EQ(Member(body, "sourcetype").ToString(), "qdk:profiler");
    EXPECT_EQ(Member(event, "score"), base::Value(3));
    EXPECT_EQ(Member(event, "platform").ToString(), "Own");
    EXPECT_EQ(Member(event, "qdkLanguage").ToString(), "C++");
    EXPECT_FALSE(Member(event, "device").ToString().empty());
    EXPECT_FALSE(Member(event, "dateTime").ToString().empty());
    EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}

TEST_F(KpiUploads, AFinalStatusOutside2xxFailsSinceCurlEndsWithZeroWhateverTheAnswer) {
    // 302 stands here as well: a redirect is the final answer and not a success.
    for (const int status : {400, 401, 403, 503, 302}) {
        collector.Enqueue({.status = status, .body = "refused"});
        EXPECT_FALSE(uploader.Upload(base::Dictionary{{"n", status}})) << status;
        EXPECT_THAT(uploader.SplunkUploadMessages(), StartsWith("Splunk upload failed.\n\nBlob: {")) << status;
    }
    // The hint about authorisation is added to the messages when the answer speaks of it.
    collector.Enqueue({.status = 401, .body = "401 Unauthorized"});
    EXPECT_FALSE(uploader.Upload(base::Dictionary()));
    EXPECT_THAT(uploader.SplunkUploadMessages(), HasSubstr("\nSplunk KPI upload says you are unauthorized.\n"));
    // A status of 200 is not enough, because the answer itself can still reject the token.
    collector.Enqueue({.status = 200, .body = R"({"text":"Invalid token","code":4})"});
    EXPECT_FALSE(uploader.Upload(base::Dictionary()));
    EXPECT_THAT(uploader.SplunkUploadMessages(), HasSubstr("\nSplunk KPI upload says your token is invalid.\n"));
}

TEST_F(KpiUploads, WithoutAPayloadThePostGoesWithoutABody) {
    // A stand-in for curl that notes its arguments, one a line.
    const std::string noting = DataPath("noting-curl"), noted = DataPath("arguments");
    // The script overwrites its notes at each run, so every check below sees the arguments of the
    // latest upload alone.
    base::ReplaceFile(noting, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + noted + "'\n");
    // The file needs the right to be executed before it can be started as a program.
    std::filesystem::permissions(noting, std::filesystem::perms::owner_all);
    SplunkKpiDataUploader noter("token", noting, collector.Url(kPath));

    std::string messages;
    // An absent payload differs from the payload "{}" below: no data option is passed at all.
    EXPECT_TRUE(noter.Upload(std::optional<std::string>(), messages));
    EXPECT_THAT(base::ReadFile(noted), testing::Not(HasSubstr("--data-binary")));
    EXPECT_TRUE(noter.Upload(std::string("{}"), messages));
    // The leading @ tells curl to read the body from a file, so the payload itself does not appear
    // among the arguments.
    EXPECT_THAT(base::ReadFile(noted), HasSubstr("--data-binary\n@"));
    EXPECT_TRUE(noter.Upload(std::optional<base::Dictionary>()));
    EXPECT_THAT(base::ReadFile(noted), testing::Not(HasSubstr("--data-binary")));
    EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}

TEST_F(KpiUploads, AnUploadProgramThatSaysNothingHasSucceeded) {
    const std::string silent = DataPath("silent-curl");
    // The script ends with code 0 and prints neither a status nor an answer, which the uploader
    // takes as success.
    base::ReplaceFile(silent, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(silent, std::filesystem::perms::owner_all);
    SplunkKpiDataUploader quiet("token", silent, collector.Url(kPath));
    EXPECT_TRUE(quiet.Upload(base::Dictionary{{"n", 1}}));
    EXPECT_EQ(quiet.SplunkUploadMessages(), "");
}

TEST_F(KpiUploads, ACurlThatFailsOrIsMissingFails) {
    const test::ClosedPort closed;
    SplunkKpiDataUploader unreachable("token", "curl", closed.Url());
    EXPECT_FALSE(unreachable.Upload(base::Dictionary()));
    // 7 is curl's exit code for a connection that could not be made, and it opens the line with
    // the reason.
    EXPECT_THAT(unreachable.SplunkUploadMessages(), HasSubstr("\n7 - "));

    SplunkKpiDataUploader missing("token", "/nonexistent/curl", collector.Url(kPath));
    std::string messages;
    EXPECT_FALSE(missing.Upload(std::string("{}"), messages));
    // Here the program did not start at all, so the messages carry the text of the exception
    // instead of an exit code.
    EXPECT_THAT(messages, StartsWith("Splunk upload failed.\n\nBlob: {}\nException: "));
    EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}

TEST_F(KpiUploads, TheDeviceIsTheBuildNodeWhenOneIsNamedElseTheMachine) {
    char host[256] = {};
    // The buffer is zeroed and its last byte is not offered, so the name is terminated even if it
    // is cut short.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    for (const auto& [node, device] : {std::pair<std::string, std::string>{"node-7", "node-7"}, {"", host}}) {
        setenv("NODE_NAME", node.c_str(), 1);
        EXPECT_EQ(SplunkKpiDataUploader::DeviceName(), device) << '"' << node << '"';
    }
    // Removed so that later tests do not take their device name from this one.
    unsetenv("NODE_NAME");
}

TEST_F(KpiUploads, AProfilingSummaryGoesUpAsOneEvent) {
    collector.Enqueue({.status = 200, .body = "{}"});
    const auto manager = StorageScopeManager::StorageScopeManagerInstance();
    // The total of 5 bytes checked at the end holds only while this is the one transfer registered
    // with the manager.
    manager->RegisterStorageOutputTransfer(DataPath("a"), 5);
    auto result = manager->GetStorageProfilingResult();
    // SendSummary is given no address or program, so the two variables lead it to the local
    // collector and to curl.
    setenv("KPI_COLLECTOR_URL", collector.Url(kPath).c_str(), 1);
    setenv("CURL_PATH", "curl", 1);
    const bool sent = result.SendSummary("token", "", false);
    // Both variables go before the ASSERT, which would leave the test at once on failure and let
    // them reach later tests.
    unsetenv("KPI_COLLECTOR_URL");
    unsetenv("CURL_PATH");
    ASSERT_TRUE(sent) << result.SplunkUploadMessages;
    const base::Value body = Json::Deserialize(collector.Requests(kPath).at(0).body);
    const base::Value& profiling = Member(Member(body, "event"), "storageProfiling");
    EXPECT_EQ(Member(profiling, "totalOutputBytes"), base::Value(5));
    EXPECT_EQ(Member(Member(profiling, "files").Get<base::List>().at(0), "file").ToString(), DataPath("a"));
}

}  // namespace
}  // namespace Qorva
