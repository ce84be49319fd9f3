// NUVServiceBase: asks which variant of each named experiment the player is assigned, with its variables and the
// payload that its events carry, and reports those events back.
//
//     const auto assigned = co_await nuv->Assignments({"onboarding"}, {}, std::nullopt, std::nullopt);
//     const auto* onboarding = assigned.Assignments.Find("onboarding");
#pragma once

#include <vector>

#include "base/tasks/Task.h"
#include "kit/services/common/session/PlayerIds.h"
#include "kit/services/experiments/NUVRecords.h"

namespace Qorva::NUV {

/// Usable from any thread. Each call is one request under the session's authorisation; its task ends with a failed
/// result for a failed precondition, a failed request or a reply that cannot be read, and with a success whose
/// entries may each have failed.
class NUVServiceBase {
public:
    virtual ~NUVServiceBase() = default;

    /// In production, without the experiments of the whole game.
    base::Task<AssignmentsResult> Assignments(const std::vector<std::string>& experiments,
                                              const std::optional<Attributes>& attributes, std::optional<Qid> user,
                                              const std::optional<std::string>& clientIp) {
        return Assignments(experiments, attributes, user, NUVEnvironment::Production, false, clientIp);
    }
    /// `user` only under the app's own authorisation. An empty name is left out.
    virtual base::Task<AssignmentsResult> Assignments(const std::vector<std::string>& experiments,
                                                      const std::optional<Attributes>& attributes,
                                                      std::optional<Qid> user, NUVEnvironment environment,
                                                      bool includeGamewideExperiments,
                                                      const std::optional<std::string>& clientIp) = 0;

    base::Task<LogEventsResult> LogEvents(const std::vector<NUVEvent>& events, std::optional<Qid> user,
                                          const std::optional<std::string>& clientIp) {
        return LogEvents(events, user, NUVEnvironment::Production, clientIp);
    }
    /// An empty event is left out.
    virtual base::Task<LogEventsResult> LogEvents(const std::vector<NUVEvent>& events, std::optional<Qid> user,
                                                  NUVEnvironment environment,
                                                  const std::optional<std::string>& clientIp) = 0;
};

}  // namespace Qorva::NUV
