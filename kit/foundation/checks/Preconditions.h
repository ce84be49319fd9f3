// Checks of arguments and state that never throw. A failed one logs an error and converts to false:
//
//     if (!Preconditions::NotNullOrEmpty(key, "key")) return;
//     if (!Preconditions::True(count < limit, "count < {0}", limit)) return;
//
// After the value, each check may take a text and its "{0}" arguments, which are formatted only on failure.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/text/Format.h"

namespace Qorva {

class PreconditionsResult {
public:
    /// A check that passed.
    PreconditionsResult() = default;
    explicit PreconditionsResult(std::string errorMessage) : _errorMessage(std::move(errorMessage)) {}

    const std::optional<std::string>& ErrorMessage() const { return _errorMessage; }
    operator bool() const { return !_errorMessage; }

private:
    std::optional<std::string> _errorMessage;
};

/// For a text, or a pointer or an optional that may hold one.
template <typename TText>
bool IsNullOrEmpty(const TText& text) {
    if constexpr (std::is_null_pointer_v<TText> || std::is_same_v<TText, std::nullopt_t>)
        return true;
    else if constexpr (std::is_convertible_v<TText, const char*> && !std::is_array_v<TText>)
        return !text || *text == '\0';
    else if constexpr (std::is_convertible_v<const TText&, std::string_view>)
        return std::string_view(text).empty();
    else
        return !text || IsNullOrEmpty(*text);
}

namespace Preconditions {

// The default message of each basic check, which opens its failure text.
inline constexpr std::string_view kTrueDefaultMessage = "Statement is not true.";
inline constexpr std::string_view kFalseDefaultMessage = "Statement is not false.";
inline constexpr std::string_view kNullObjectDefaultMessage = "Object is not null when it's supposed to be null.";
inline constexpr std::string_view kNotNullObjectDefaultMessage = "Object is null when it's supposed to be not null.";
inline constexpr std::string_view kNullStructDefaultMessage =
    "Nullable struct is not null when it's supposed to be null.";
inline constexpr std::string_view kNotNullStructDefaultMessage =
    "Nullable struct is null when it's supposed to be not null.";
inline constexpr std::string_view kNullOrEmptyDefaultMessage =
    "String is not null or empty when it's supposed to be null or empty.";
inline constexpr std::string_view kNotNullOrEmptyDefaultMessage =
    "String is null or empty when it's supposed to be not null or empty.";

namespace detail {

PreconditionsResult Fail(std::string_view defaultMessage, std::string_view message,
                         std::span<const base::FormatArgument> arguments);

template <typename... Args>
PreconditionsResult Check(bool passed, std::string_view defaultMessage, std::string_view message = {},
                          const Args&... arguments) {
    if (passed) return {};
    return Fail(defaultMessage, message,
                std::array<base::FormatArgument, sizeof...(Args)>{base::FormatArgument(arguments)...});
}

}  // namespace detail

PreconditionsResult True(bool condition, const auto&... message) {
    return detail::Check(condition, kTrueDefaultMessage, message...);
}

PreconditionsResult False(bool condition, const auto&... message) {
    return detail::Check(!condition, kFalseDefaultMessage, message...);
}

// For whatever tests false when it is absent: pointers, optionals, functions. A truth value is never absent: it is
// checked with True() or False().

template <typename T>
requires(!std::is_same_v<T, bool>) PreconditionsResult Null(const T& object, const auto&... message) {
    return detail::Check(!object, kNullObjectDefaultMessage, message...);
}

template <typename T>
requires(!std::is_same_v<T, bool>) PreconditionsResult NotNull(const T& object, const auto&... message) {
    return detail::Check(static_cast<bool>(object), kNotNullObjectDefaultMessage, message...);
}

template <typename T>
PreconditionsResult NullStruct(const std::optional<T>& value, const auto&... message) {
    return detail::Check(!value, kNullStructDefaultMessage, message...);
}

template <typename T>
PreconditionsResult NotNullStruct(const std::optional<T>& value, const auto&... message) {
    return detail::Check(value.has_value(), kNotNullStructDefaultMessage, message...);
}

PreconditionsResult NullOrEmpty(const auto& text, const auto&... message) {
    return detail::Check(IsNullOrEmpty(text), kNullOrEmptyDefaultMessage, message...);
}

PreconditionsResult NotNullOrEmpty(const auto& text, const auto&... message) {
    return detail::Check(!IsNullOrEmpty(text), kNotNullOrEmptyDefaultMessage, message...);
}

// These take a pointer to a service client, which lies above the foundation.

PreconditionsResult HasUserAuth(const auto& serviceClient) {
    return detail::Check(serviceClient && serviceClient->HasUserAuth(), "serviceClient has user auth.");
}

PreconditionsResult HasInternalAuth(const auto& serviceClient) {
    return detail::Check(serviceClient && serviceClient->HasInternalAuth(), "serviceClient has internal auth.");
}

PreconditionsResult HasUserOrInternalAuth(const auto& serviceClient) {
    if (auto present = NotNull(serviceClient, "serviceClient"); !present) return present;
    return True(serviceClient->HasUserAuth() || serviceClient->HasInternalAuth(),
                "serviceClient has user or internal auth.");
}

/// A call under the player's own authorisation must not name an id; an internal one must.
template <typename TId>
PreconditionsResult HasUserOrInternalAuth(const auto& serviceClient, const std::optional<TId>& id) {
    PreconditionsResult result = HasUserOrInternalAuth(serviceClient);
    if (result && serviceClient->HasUserAuth()) result = NullStruct(id);
    if (result && serviceClient->HasInternalAuth()) result = NotNullStruct(id);
    return result;
}

/// `callback` gets the text of every later failure, on the failing thread. Its exception reaches the check's caller.
void EnablePreconditionFailCallback(std::function<void(const std::string&)> callback);
void DisablePreconditionFailCallback();
/// This platform shows no dialog for a failed check.
inline void SetEnableModalDialog(bool) {}

}  // namespace Preconditions
}  // namespace Qorva
