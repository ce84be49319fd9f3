/*
 * Demangles the run-time name of a type and can cut its scopes off.
 */
#include "base/types/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace base {

std::string QualifiedNameOf(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return readable ? readable.get() : type.name();
}

std::string ShortNameOf(const std::type_info& type) {
    const std::string name = QualifiedNameOf(type);
    // The search ends at the first '<', so scopes within template arguments do not count:
    // a::B<c::D> gives B<c::D>.
    const auto scopeEnd = name.rfind("::", name.find('<'));
    return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 2);
}

}  // namespace base
