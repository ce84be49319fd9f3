// Unit: the value of a result that has nothing to say.
#pragma once

#include <compare>
#include <string>

namespace Qorva {

struct Unit {
    std::string ToString() const { return "()"; }
    auto operator<=>(const Unit&) const = default;
};

}  // namespace Qorva
