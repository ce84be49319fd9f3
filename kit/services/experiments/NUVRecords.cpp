#include "kit/services/experiments/NUVRecords.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::NUV {

NUVEvent::NUVEvent(std::string experiment, NUVEventType type, std::string payload,
                   std::optional<NUV::Attributes> attributes) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(experiment, "!string.IsNullOrEmpty(experiment)");
    checks.NotNullOrEmpty(payload, "!string.IsNullOrEmpty(payload)");
    if (!checks.IsSuccessful()) return;
    Experiment = std::move(experiment);
    Type = type;
    Payload = std::move(payload);
    Attributes = std::move(attributes);
}

NUVAssignmentResult::NUVAssignmentResult(std::string experiment, std::string variant,
                                         std::optional<NUV::Attributes> variables, std::optional<std::string> payload) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(experiment, "!string.IsNullOrEmpty(experiment)");
    checks.NotNullOrEmpty(variant, "!string.IsNullOrEmpty(variant)");
    checks.True(payload != "", "payload != String.Empty");
    checks.NotNull(variables, "variables");
    if (!checks.IsSuccessful()) return;
    Experiment = std::move(experiment);
    Variant = std::move(variant);
    Variables = std::move(variables);
    Payload = std::move(payload);
}

}  // namespace Qorva::NUV
