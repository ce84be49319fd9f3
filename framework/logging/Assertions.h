// Assertions: checks of invariants. The Verify family logs and throws; the Assert family is compiled out.
#pragma once

#include <string_view>

#include "base/errors/Exception.h"

namespace VeskEngineCore {

/// Its message is the name of the variable.
using UninitializedVariableException = base::NamedException<"UninitializedVariableException">;

/// Marks a reference that whoever builds the scene must fill in. It checks nothing.
template <typename T>
using NotNull = T;

namespace Assertions {

inline void Assert(bool /*condition*/, std::string_view /*message*/) {}
void AssertNotNull(const auto& /*obj*/, std::string_view /*varName*/) {}
inline void AssertNotNullOrEmpty(std::string_view /*text*/, std::string_view /*varName*/) {}

/// Logs the message, and throws base::Exception.
[[noreturn]] void Fail(std::string_view message);

/// Fails when the condition is false.
inline void Verify(bool condition, std::string_view message) {
    if (!condition) Fail(message);
}

/// Throws UninitializedVariableException.
void VerifyNotNullOrEmpty(std::string_view text, std::string_view varName);

namespace detail {
[[noreturn]] void FailUninitialized(std::string_view kind, std::string_view varName);
}

/// Throws UninitializedVariableException for a pointer or handle that tests false.
void VerifyNotNull(const auto& obj, std::string_view varName) {
    if (!obj) detail::FailUninitialized("variable", varName);
}

}  // namespace Assertions
}  // namespace VeskEngineCore
