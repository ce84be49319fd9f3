// TrackServiceConstants: the fixed tables of the typed calls' fields, and the heartbeat's default interval.
#pragma once

#include <array>
#include <string_view>

namespace Qorva::Track::TrackServiceConstants {

inline constexpr int kTrackHeartbeatDefaultIntervalSecs = 60;

/// The keys of a count detail's texts and numbers, in order; a call carries at most this many of each.
inline constexpr std::array<std::string_view, 8> kStringNames = {"string1", "string2", "string3", "string4",
                                                                 "string5", "string6", "string7", "string8"};
inline constexpr std::array<std::string_view, 8> kNumberNames = {"number1", "number2", "number3", "number4",
                                                                 "number5", "number6", "number7", "number8"};
/// The only fields that an encrypted association may ask to have encrypted.
inline constexpr std::array<std::string_view, 6> kEncryptAssociateAllowedEncryptFields = {
    "value", "kingdom", "class", "family", "genus", "value4"};

}  // namespace Qorva::Track::TrackServiceConstants
