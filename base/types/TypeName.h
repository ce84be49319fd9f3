// The run-time name of a type that is looked up, logged or stored by name. The type declares it:
//
//     static constexpr std::string_view kTypeName = "Qorva.Core.Util.FileSystem";
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace base {

template <typename T>
concept NamedType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

/// What follows the last dot.
constexpr std::string_view ShortName(std::string_view fullName) {
    return fullName.substr(fullName.rfind('.') + 1);
}

template <NamedType T>
constexpr std::string_view ShortTypeName() {
    return ShortName(T::kTypeName);
}

/// The C++ name of any type, for messages only: it depends on the compiler.
std::string QualifiedNameOf(const std::type_info& type);
/// The same without namespaces and enclosing classes.
std::string ShortNameOf(const std::type_info& type);

}  // namespace base
