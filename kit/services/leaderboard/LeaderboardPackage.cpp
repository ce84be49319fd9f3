/*
 * Hands out the leaderboard service in two ways: one package wraps a service it is given, the
 * other builds its own from the common package's client and settings. Init registers the first way
 * with the container.
 */
#include "kit/services/leaderboard/LeaderboardPackage.h"

namespace Qorva::LeaderboardV2 {

LeaderboardContainerPackage::LeaderboardContainerPackage(std::shared_ptr<LeaderboardV2ServiceJson> service) {
    // After a null argument the package still exists, but Leaderboard() returns null.
    if (Preconditions::NotNull(service, "service")) _service = std::move(service);
}

LeaderboardV2Package::LeaderboardV2Package(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
    if (Preconditions::NotNull(servicesCommon, "servicesCommon"))
        _service = std::make_shared<LeaderboardV2ServiceJson>(servicesCommon->Client(), servicesCommon->Settings());
}

std::shared_ptr<LeaderboardServiceBase> LeaderboardV2Package::Leaderboard() const {
    return CheckNotDisposed() ? _service : nullptr;
}

void QdkDependencyServicesLeaderboards::Init(Qdk::Builder& builder) {
    builder.SetType<LeaderboardPackageBase, LeaderboardContainerPackage, LeaderboardV2ServiceJson>();
    builder.SetType<LeaderboardV2ServiceJson, LeaderboardV2ServiceJson, ServiceClientBase, ServicesSettings>();
    // The alias makes a request for the interface resolve through the registration of the concrete
    // service above.
    builder.SetAlias<LeaderboardServiceBase, LeaderboardV2ServiceJson>();
}

}  // namespace Qorva::LeaderboardV2
