// SplunkKpiDataUploader: posts developer KPI events to the KPI event collector by running an external curl program.
// It is meant for build machines and test runs, which give the collector token and the program's path in the
// environment. The calls block until the program has ended.
//
// The token never appears on a command line: the authorisation header goes to curl in a file that only the owner may
// read. The files are created exclusively, under names with a random part, and are deleted afterwards.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/values/Value.h"

namespace Qorva {

class SplunkKpiDataUploader {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.Storage.Profiling.SplunkKpiDataUploader";

    static constexpr std::string_view kCommonDateTimeKey = "dateTime";
    static constexpr std::string_view kCommonPlatformKey = "platform";
    static constexpr std::string_view kCommonDeviceKey = "device";
    static constexpr std::string_view kCommonGitRepoKey = "gitRepo";
    static constexpr std::string_view kCommonGitBranchKey = "gitBranch";
    static constexpr std::string_view kCommonGitCommitKey = "gitCommit";
    static constexpr std::string_view kCommonJenkinsJobKey = "jenkinsJob";
    static constexpr std::string_view kCommonQdkLanguageKey = "qdkLanguage";

    /// Where events go unless "KPI_COLLECTOR_URL" names another address.
    static constexpr std::string_view kDefaultCollectorUrl =
        "http://kpi-collector.example.com:8088/services/collector/event";

    // Each is the empty text when its environment variable is unset.

    /// "SPLUNK_TOKEN"
    static std::string DefaultSplunkToken();
    /// "CURL_PATH"
    static std::string DefaultCurlPath();
    /// "KPI_COLLECTOR_URL", else kDefaultCollectorUrl.
    static std::string DefaultCollectorUrl();
    static std::string GitRepo();
    static std::string GitBranch();
    static std::string GitCommit();
    static std::string JenkinsJob();
    static std::string QdkLanguage() { return "C++"; }
    /// The operating system's family.
    static std::string Platform() { return "Unix"; }
    /// The kit's device name when it knows one, else "NODE_NAME" when it is not empty, else the machine's name.
    static std::string DeviceName();

    SplunkKpiDataUploader(std::string splunkToken, std::string curlPath,
                          std::string collectorUrl = DefaultCollectorUrl());

    /// Adds the context fields that the event lacks and that have a value, and posts the event, or without one an
    /// empty body. True when the collector accepted it with a status of 2xx.
    bool Upload(const std::optional<base::Dictionary>& logData);
    /// Posts the text as it is, or an empty body. `messages` gets what went wrong, or the collector's answer.
    bool Upload(const std::optional<std::string>& payload, std::string& messages) const;

    /// Those of the last Upload() of an event.
    const std::string& SplunkUploadMessages() const { return _splunkUploadMessages; }

private:
    const std::string _splunkToken;
    const std::string _curlPath;
    const std::string _collectorUrl;
    std::string _splunkUploadMessages;
};

}  // namespace Qorva
