// Unit: the value of a result that has nothing to say.
#pragma once

#include <compare>
#include <functional>
#include <string>

namespace Qorva {

struct Unit {
    std::string ToString() const { return "()"; }
    auto operator<=>(const Unit&) const = default;
};

}  // namespace Qorva

template <>
struct std::hash<Qorva::Unit> {
    std::size_t operator()(Qorva::Unit) const { return 0; }
};
