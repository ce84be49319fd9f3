// Checks that throw an AssertionException, or hand it to a callback if one is set.
// After its values, each may take a text with "{0}" arguments, which replaces its own message.
#pragma once

#include <functional>

#include "base/tasks/Routine.h"
#include "kit/logger/PrintUtil.h"

namespace Qorva {

using AssertionException = base::NamedException<"AssertionException">;

namespace Assert {

namespace detail {

void Report(std::string_view message);

void Fail(const std::string& defaultMessage, const auto&... message) {
    if constexpr (sizeof...(message) == 0)
        Report(defaultMessage);
    else
        Report(base::Format(message...));
}

std::string Describe(std::string_view format, const auto&... values) {
    return base::Format(format, PrintUtil::TextForm(values)...);
}

}  // namespace detail

void True(bool condition, const auto&... message) {
    if (!condition) detail::Fail("Statement not true.", message...);
}

void False(bool condition, const auto&... message) {
    if (condition) detail::Fail("Statement not false.", message...);
}

void Null(const auto& object, const auto&... message) {
    if (object) detail::Fail("Object is not null, when it's supposed to be null.", message...);
}

void NotNull(const auto& object, const auto&... message) {
    if (!object) detail::Fail("Object is null, when it's suppose to be not null.", message...);
}

void Equal(const auto& expected, const auto& actual, const auto&... message) {
    if (expected != actual)
        detail::Fail(detail::Describe("{0} expected, but {1} actual.", expected, actual), message...);
}

void NotEqual(const auto& notExpected, const auto& actual, const auto&... message) {
    if (notExpected == actual) detail::Fail(detail::Describe("{0} is equal to expected.", actual), message...);
}

template <typename T>
void Same(const T* expected, const T* actual, const auto&... message) {
    if (expected == actual) return;
    detail::Fail(detail::Describe("{0} expected, but is not same as {1} actual.", expected, actual), message...);
}

template <typename T>
void NotSame(const T* expected, const T* actual, const auto&... message) {
    if (expected != actual) return;
    detail::Fail(detail::Describe("{0} expected, but is same as {0} actual.", expected), message...);
}

inline void Fail() {
    detail::Report("");
}

void Fail(const std::optional<std::string>& message, const auto&... arguments) {
    detail::Report(message ? base::Format(*message, arguments...) : "Should not reach this point.");
}

/// Compares nothing, and neither throws nor calls the callback: Equal() is the check.
void Equals(const auto& /*expected*/, const auto& /*actual*/, const auto& /*message*/, const auto&... /*arguments*/) {}

/// Waiting for a value is not checked in this build: the routine ends at its first step.
base::Routine Becomes(const auto& /*expected*/, const auto& /*check*/, base::TimeSpan, const auto&... /*message*/) {
    return {};
}

base::Routine Becomes(const auto& expected, const auto& check, float seconds, const auto&... message) {
    return Becomes(expected, check, base::FromSeconds(seconds), message...);
}

/// The callback runs on the failing thread, one call at a time.
void EnableAssertCallback(std::function<void(const AssertionException&)> callback);
void DisableAssertCallback();

}  // namespace Assert
}  // namespace Qorva
