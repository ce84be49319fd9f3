#include "kit/foundation/diagnostics/SplunkKpiDataUploader.h"

#include <unistd.h>

#include <climits>
#include <random>

#include "base/files/File.h"
#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"
#include "base/time/Clock.h"
#include "kit/foundation/util/CommandLine.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/json/Json.h"

namespace Qorva {
namespace {

constexpr std::string_view kIndex = "rodovozezurirur_kpi";
constexpr std::string_view kSourceType = "qdk:profiler";
constexpr std::size_t kBlobLength = 512;
constexpr std::string_view kFailed = "Splunk upload failed.\n";

std::string Environment(const std::string& name) {
    return base::EnvironmentVariable(name).value_or("");
}

/// A file of the owner's alone, under a name that nobody could have taken before: it is created exclusively.
class TemporaryFile {
public:
    TemporaryFile(std::string_view prefix, std::string_view content) {
        std::random_device random;
        for (int attempt = 0;; ++attempt) {
            _path = base::Format("{0}{1}", prefix, base::FormatNumber(std::uint64_t(random()) << 32 | random(), "x16"));
            try {
                base::File file(_path, base::FileMode::CreateNew, base::FileAccess::Write,
                                base::FilePrivacy::OwnerOnly);
                file.Write(content);
                return;
            } catch (const base::IOException& error) {
                if (error.Code() != std::errc::file_exists || attempt == 8) throw;
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        try {
            base::DeleteFile(_path);
        } catch (...) {
        }
    }

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

/// The status of the last response that curl printed: a redirect or "100 Continue" comes before the final one.
std::optional<int> FinalStatus(std::string_view output) {
    std::optional<int> status;
    for (const auto& line : base::SplitLines(output)) {
        if (!line.starts_with("HTTP/")) continue;
        const auto words = base::Split(line, ' ');
        status = words.size() > 1 ? base::ParseInteger<int>(words[1]) : std::nullopt;
    }
    return status;
}

}  // namespace

std::string SplunkKpiDataUploader::DefaultSplunkToken() {
    return Environment("SPLUNK_TOKEN");
}

std::string SplunkKpiDataUploader::DefaultCurlPath() {
    return Environment("CURL_PATH");
}

std::string SplunkKpiDataUploader::DefaultCollectorUrl() {
    return base::EnvironmentVariable("KPI_COLLECTOR_URL").value_or(std::string(kDefaultCollectorUrl));
}

std::string SplunkKpiDataUploader::GitRepo() {
    return Environment("ghprbAuthorRepoGitUrl");
}

std::string SplunkKpiDataUploader::GitBranch() {
    return Environment("GIT_BRANCH");
}

std::string SplunkKpiDataUploader::GitCommit() {
    return Environment("ghprbActualCommit");
}

std::string SplunkKpiDataUploader::JenkinsJob() {
    return Environment("JOB_NAME");
}

std::string SplunkKpiDataUploader::DeviceName() {
    try {
        if (const auto read = ReflectionHelper::TryResolveStaticMethod<std::string()>("Qorva.Core.Platform.DeviceInfo",
                                                                                      "DeviceName")) {
            if (std::string name = read(); name != "Unknown") return name;
        }
    } catch (...) {
    }
    if (auto node = Environment("NODE_NAME"); !node.empty()) return node;
    char host[HOST_NAME_MAX + 1] = {};
    return gethostname(host, sizeof host - 1) == 0 ? host : "";
}

SplunkKpiDataUploader::SplunkKpiDataUploader(std::string splunkToken, std::string curlPath, std::string collectorUrl)
    : _splunkToken(std::move(splunkToken)), _curlPath(std::move(curlPath)), _collectorUrl(std::move(collectorUrl)) {}

bool SplunkKpiDataUploader::Upload(const std::optional<base::Dictionary>& logData) {
    std::optional<std::string> payload;
    if (logData) {
        base::Dictionary event = *logData;
        const std::pair<std::string_view, std::string> context[] = {
            {kCommonDateTimeKey, base::Clock::Current().UtcNow().ToLocalTime().ToString("o")},
            {kCommonPlatformKey, Platform()},
            {kCommonDeviceKey, DeviceName()},
            {kCommonGitRepoKey, GitRepo()},
            {kCommonGitBranchKey, GitBranch()},
            {kCommonGitCommitKey, GitCommit()},
            {kCommonJenkinsJobKey, JenkinsJob()},
            {kCommonQdkLanguageKey, QdkLanguage()},
        };
        for (const auto& [key, value] : context)
            if (!value.empty()) event.TryAdd(std::string(key), value);
        payload = Json::Serialize(base::Dictionary{
            {"index", std::string(kIndex)}, {"sourcetype", std::string(kSourceType)}, {"event", std::move(event)}});
    }
    _splunkUploadMessages.clear();
    return Upload(payload, _splunkUploadMessages);
}

bool SplunkKpiDataUploader::Upload(const std::optional<std::string>& payload, std::string& messages) const {
    const std::string blob(base::TruncateUtf16(payload.value_or(""), kBlobLength));
    messages.clear();
    try {
        const TemporaryFile header("SplunkCurlCallHeader", "Authorization: Splunk " + _splunkToken + "\n");
        // Without a payload the POST goes without a body.
        const std::optional<TemporaryFile> data =
            payload ? std::optional<TemporaryFile>(std::in_place, "SplunkCurlCallTempFile", *payload) : std::nullopt;
        std::vector<std::string> arguments{"-i", "-X", "POST", "-H", "@" + header.Path()};
        if (data) arguments.insert(arguments.end(), {"--data-binary", "@" + data->Path()});
        arguments.push_back(_collectorUrl);

        const CommandLineResults results = CommandLine::RunSpecific(_curlPath, std::move(arguments));
        if (results.exception) std::rethrow_exception(results.exception);
        const std::string& output = results.combinedOutput;
        if (results.exitCode != 0) {
            messages += base::Format("{0}\nBlob: {1}\n{2} - {3}\n", kFailed, blob, results.exitCode, output);
            return false;
        }
        if (output.empty()) return true;
        if (base::Contains(output, "Invalid token")) {
            messages += base::Format("{0}\nBlob: {1}\nSplunk KPI upload says your token is invalid.\n", kFailed, blob);
            return false;
        }
        if (base::Contains(output, "401 Unauthorized")) {
            messages += base::Format("{0}\nBlob: {1}\nSplunk KPI upload says you are unauthorized.\n", kFailed, blob);
            return false;
        }
        // Judged by curl's exit code and the two texts alone, any other answer would count as delivered. But curl ends
        // with 0 whatever the collector answers, so a refusal such as "400 Bad Request" or "503 Service Unavailable"
        // would be reported as a success; a final status outside 2xx fails instead.
        if (const auto status = FinalStatus(results.stdOut); !status || *status < 200 || *status > 299) {
            messages += base::Format("{0}\nBlob: {1}\n{2} - {3}\n", kFailed, blob,
                                     status ? base::FormatNumber(*status) : "no status", output);
            return false;
        }
        messages += base::Format("Blob: {0}\n{1}\n", blob, output);
        return true;
    } catch (...) {
        messages +=
            base::Format("{0}\nBlob: {1}\nException: {2}", kFailed, blob, base::MessageOf(std::current_exception()));
        return false;
    }
}

}  // namespace Qorva
