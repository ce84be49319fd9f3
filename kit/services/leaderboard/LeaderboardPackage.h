// The leaderboard client as a package, and the module that puts it into the container.
#pragma once

#include "kit/services/common/ServicesCommonPackage.h"
#include "kit/services/leaderboard/LeaderboardV2ServiceJson.h"

namespace Qorva::LeaderboardV2 {

class LeaderboardPackageBase : public Disposable {
public:
    /// Null once disposed, and for a package that was given null.
    virtual std::shared_ptr<LeaderboardServiceBase> Leaderboard() const = 0;
};

/// Over the container's service, which the container disposes.
class LeaderboardContainerPackage final : public LeaderboardPackageBase {
public:
    explicit LeaderboardContainerPackage(std::shared_ptr<LeaderboardV2ServiceJson> service);
    std::shared_ptr<LeaderboardServiceBase> Leaderboard() const override { return _service; }

private:
    std::shared_ptr<LeaderboardV2ServiceJson> _service;
};

/// For use without a container: makes its own service over the package's client.
class LeaderboardV2Package final : public LeaderboardPackageBase {
public:
    explicit LeaderboardV2Package(const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon);
    std::shared_ptr<LeaderboardServiceBase> Leaderboard() const override;

private:
    std::shared_ptr<LeaderboardV2ServiceJson> _service;
};

/// LeaderboardV2ServiceJson over the shared service client, also as LeaderboardServiceBase, and
/// LeaderboardPackageBase over it.
class QdkDependencyServicesLeaderboards final : public Qdk::Dependency<QdkDependencyServicesCommon> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.LeaderboardV2.QdkDependencyServicesLeaderboards";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva::LeaderboardV2
