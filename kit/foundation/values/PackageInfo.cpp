#include "kit/foundation/values/PackageInfo.h"

#include <algorithm>

namespace Qorva {
namespace {

constexpr PackageInfo kPackages[] = {
    {"Qorva.Parlo.Core", "3.0.2"},
    {"Qorva.Parlo.Core.UserAcquisition.Engine", "3.0.2"},
    {"Qorva.Parlo.Core.Track", "2.1.2"},
    {"Qorva.Parlo.Core.Messaging", "2.1.2"},
    {"Qorva.Parlo.Core.Log", "2.1.2"},
    {"Qorva.Parlo.Core.Leaderboard", "2.1.2"},
    {"Qorva.Parlo.Core.Identity", "2.1.2"},
    {"Qorva.Parlo.Core.Nuv", "2.1.2"},
    {"Qorva.Parlo.Core.Engine", "2.2.2"},
    {"Qorva.Parlo.Core.Authentication", "3.0.2"},
    {"Qorva.Parlo.Core.Analytics", "2.1.2"},
    {"Qorva.Qdk.Services.Track", "2.4.2"},
    {"Qorva.Qdk.Services.Messaging", "1.2.2"},
    {"Qorva.Qdk.Services.Log", "2.1.2"},
    {"Qorva.Qdk.Services.LeaderboardV2", "0.3.2"},
    {"Qorva.Qdk.Services.Identity", "5.1.2"},
    {"Qorva.Qdk.Services.NUV", "1.3.2"},
    {"Qorva.Qdk.Services.Common", "3.0.1"},
    {"Qorva.Metrics.QTrack", "2.1.2"},
    {"Qorva.Metrics.UserAcquisition", "2.13.1"},
    {"Qorva.Metrics.UserAcquisition.Track.Engine", "1.0.2"},
    {"Qorva.Metrics.UserAcquisition.NUV.Engine", "1.2.1"},
    {"Qorva.Metrics.UserAcquisition.Authentication.Engine", "1.0.2"},
    {"Qorva.Metrics.UserAcquisition.Analytics.Engine", "1.1.1"},
    {"Qorva.Metrics.Analytics", "3.0.2"},
    {"Qorva.Metrics.Analytics.Services.Log", "1.0.2"},
    {"Qorva.Core", "1.0.2"},
    {"Qorva.Core.ProtoBuf", "1.0.15"},
    {"Qorva.Core.QLogger", "2.1.1"},
    {"Qorva.Core.QLogger.Engine", "2.1.1"},
    {"Qorva.Core.EngineUtil", "2.2.2"},
    {"Qorva.Core.Tasks", "2.0.12"},
    {"Qorva.Core.Tasks.Engine", "3.0.4"},
    {"Qorva.Core.Platform", "0.8.1"},
    {"Qorva.Core.Platform.Engine", "0.6.1"},
    {"Qorva.Core.Net", "3.3.1"},
    {"Qorva.Core.Net.Engine", "2.2.2"},
    {"Qorva.Core.JsonUtil", "1.1.2"},
    {"Qorva.Core.ErrorHandling", "0.5.17"},
    {"Qorva.Core.Util", "3.3.1"},
    {"Qorva.Core.CustomCoroutines", "1.1.21"},
    {"Qorva.Core.CustomCoroutines.Engine", "1.1.22"},
    {"Qorva.Core.Build", "2.0.2"},
    {"Qorva.Authentication", "4.0.3"},
    {"Qorva.Authentication.Engine", "2.2.8"},
};

}  // namespace

std::span<const PackageInfo> PackageInfo::All() {
    return kPackages;
}

const PackageInfo* PackageInfo::Find(std::string_view packageName) {
    const auto* found = std::ranges::find(kPackages, packageName, &PackageInfo::packageName);
    return found == std::end(kPackages) ? nullptr : found;
}

}  // namespace Qorva
