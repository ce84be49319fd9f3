// Taking apart the values of an enumeration of flags.
#pragma once

#include <algorithm>
#include <bit>
#include <vector>

#include "base/types/EnumNames.h"

namespace Qorva::EnumUtils {

struct FlagKinds {
    bool includeZero = false;
    /// Named values that have several bits.
    bool includeUnions = false;
};

/// The named values whose bits are all set in `value`, in ascending order.
template <base::NamedEnum TEnum>
std::vector<TEnum> GetFlags(TEnum value, FlagKinds kinds = {}) {
    const auto bitsOf = [](TEnum flags) { return static_cast<std::make_unsigned_t<TEnum>>(flags); };
    std::vector<TEnum> flags;
    for (const auto& [flag, name] : base::kEnumEntries<TEnum>) {
        const auto bits = bitsOf(flag);
        const bool wanted = bits == 0 ? kinds.includeZero : kinds.includeUnions || std::has_single_bit(bits);
        if (wanted && (bitsOf(value) & bits) == bits) flags.push_back(flag);
    }
    std::ranges::sort(flags, {}, bitsOf);
    return flags;
}

/// The named values that are zero or a single bit, in ascending order.
template <base::NamedEnum TEnum>
std::vector<TEnum> GetFlagsIndividual() {
    return GetFlags(static_cast<TEnum>(~std::underlying_type_t<TEnum>()), {.includeZero = true});
}

}  // namespace Qorva::EnumUtils
