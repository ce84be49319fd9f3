/*
 * Maps whichever call record the variant holds to its static kApi.
 */
#include "kit/services/track/TrackCallArgs.h"

namespace Qorva::Track {

const TrackApi& ApiOf(const TrackCallArgs& call) {
    return std::visit([](const auto& args) -> const TrackApi& { return args.kApi; }, call);
}

}  // namespace Qorva::Track
