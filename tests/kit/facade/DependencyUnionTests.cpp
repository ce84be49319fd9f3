#include <gmock/gmock.h>

#include "kit/authentication/AuthenticationPackage.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "kit/metrics/analytics/AnalyticsPackage.h"
#include "kit/metrics/events/QTrackPackage.h"
#include "kit/services/experiments/NUVPackage.h"
#include "kit/services/track/TrackPackage.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::ElementsAreArray;
using testing::StartsWith;
using testing::ThrowsMessage;

std::string FullName(std::string_view area, std::string_view module) {
    return "Qorva.Sarvel." + std::string(area) + ".Source." + std::string(module);
}

/// The pairs that a module declares, as "if present -> then required".
std::vector<std::string> UnionsOf(const Qdk::Module& module) {
    std::vector<std::string> unions;
    for (const auto& rule : module.DependencyUnions()) {
        EXPECT_TRUE(rule.isRequired) << rule.ifPresent;
        unions.push_back(rule.ifPresent + " -> " + rule.thenRequired);
    }
    return unions;
}

TEST(DependencyUnions, EveryModuleDeclaresItsRowsOfTheTableInOrder) {
    const std::string ua = FullName("Metrics.UserAcquisition.Engine", "QdkDependencyMetricsUserAcquisitionEngine");
    const auto bridge = [](std::string_view area, std::string_view module) {
        return FullName("Metrics.UserAcquisition." + std::string(area) + ".Engine",
                        "QdkDependencyMetricsUserAcquisition" + std::string(module) + "Engine");
    };
    const auto row = [](const std::string& ifPresent, const std::string& thenRequired) {
        return ifPresent + " -> " + thenRequired;
    };
    const std::pair<std::shared_ptr<Qdk::Module>, std::vector<std::string>> table[] = {
        {std::make_shared<Track::QdkDependencyServicesTrack>(), {row(ua, bridge("Track", "Track"))}},
        {std::make_shared<NUV::QdkDependencyServicesNuv>(), {row(ua, bridge("NUV", "Nuv"))}},
        {std::make_shared<QTrack::QdkDependencyMetricsQTrack>(), {row(ua, bridge("QTrack", "QTrack"))}},
        {std::make_shared<UserAcquisition::Engine::QdkDependencyMetricsUserAcquisitionEngine>(),
         {row(FullName("Authentication", "QdkDependencyAuthentication"), bridge("Authentication", "Authentication")),
          row(FullName("Metrics.Analytics", "QdkDependencyMetricsAnalytics"), bridge("Analytics", "Analytics")),
          row(FullName("Metrics.QTrack", "QdkDependencyMetricsQTrack"), bridge("QTrack", "QTrack")),
          row(FullName("Services.NUV", "QdkDependencyServicesNuv"), bridge("NUV", "Nuv")),
          row(FullName("Services.Track", "QdkDependencyServicesTrack"), bridge("Track", "Track"))}},
        {std::make_shared<Analytics::QdkDependencyMetricsAnalytics>(),
         {row(ua, bridge("Analytics", "Analytics")),
          row(FullName("Services.Log", "QdkDependencyServicesLog"),
              FullName("Metrics.Analytics.Services.Log", "QdkDependencyMetricsAnalyticsServicesLog"))}},
        {std::make_shared<Authentication::QdkDependencyAuthentication>(),
         {row(ua, bridge("Authentication", "Authentication"))}},
    };
    for (const auto& [module, rows] : table) EXPECT_THAT(UnionsOf(*module), ElementsAreArray(rows)) << rows.front();
}

using DependencyUnionBuild = test::AppTest;

TEST_F(DependencyUnionBuild, TheUserAcquisitionModuleAloneNamesItselfAsTheDeclarerOfTheMissingTrackBridge) {
    Qdk::Builder builder({});
    builder.Register<UserAcquisition::Engine::QdkDependencyMetricsUserAcquisitionEngine>();
    EXPECT_THAT([&] { builder.Build(); },
                ThrowsMessage<base::Exception>(StartsWith(
                    "The class QdkDependencyMetricsUserAcquisitionEngine requires "
                    "QdkDependencyMetricsUserAcquisitionTrackEngine if QdkDependencyServicesTrack is registered.")));
}

}  // namespace
}  // namespace Qorva
