// NUVService: the experiment client over the common service client.
#pragma once

#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/common/results/ServiceErrors.h"
#include "kit/services/experiments/NUVServiceBase.h"

namespace Qorva::NUV {

/// Keeps the service client, the settings and the table by which a failed call's headers name its error. Posts to
/// "optimize/v3/assignments" and "optimize/v3/events".
class NUVService final : public NUVServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.NUV.NUVService";

    /// With a null argument it fails a precondition, and then every call.
    NUVService(std::shared_ptr<ServiceClientBase> serviceClient, ServicesSettingsPtr settings);

    /// "production", "staging", "development"; nothing for another value.
    static std::optional<std::string> NUVEnvironmentToString(NUVEnvironment environment);

    using NUVServiceBase::Assignments;
    base::Task<AssignmentsResult> Assignments(const std::vector<std::string>& experiments,
                                              const std::optional<Attributes>& attributes, std::optional<Qid> user,
                                              NUVEnvironment environment, bool includeGamewideExperiments,
                                              const std::optional<std::string>& clientIp) override;
    using NUVServiceBase::LogEvents;
    base::Task<LogEventsResult> LogEvents(const std::vector<NUVEvent>& events, std::optional<Qid> user,
                                          NUVEnvironment environment,
                                          const std::optional<std::string>& clientIp) override;

private:
    /// The members that both calls begin with.
    base::Dictionary Request(std::optional<Qid> user) const;

    std::shared_ptr<ServiceClientBase> _serviceClient;
    ServicesSettingsPtr _settings;
    /// Each error's name in upper snake case, from the lowest value up: the first that a reply's headers hold counts.
    ServiceUtils::ErrorTable<NUVServiceError> _serviceErrors;
};

}  // namespace Qorva::NUV
