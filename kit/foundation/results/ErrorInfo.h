// ErrorInfo: why an operation failed. ErrorInfo<TError> has a typed error value; ErrorInfo<> is any of them.
#pragma once

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "kit/logger/PrintUtil.h"

namespace Qorva {

template <typename TError = void>
class ErrorInfo;

/// Records never change, and are passed on by pointer.
template <typename TError = void>
using ErrorInfoPtr = std::shared_ptr<const ErrorInfo<TError>>;

template <>
class ErrorInfo<void> {
public:
    /// Has no error value.
    explicit ErrorInfo(std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                       std::exception_ptr exception = {});
    virtual ~ErrorInfo() = default;

    /// The given message; failing that, the error value's text, the inner error's message, or the exception's.
    const std::string& Message() const { return _message; }
    const ErrorInfoPtr<>& InnerError() const { return _innerError; }
    const std::exception_ptr& Exception() const { return _exception; }

    /// Empty when there is no error value.
    virtual std::any AnyError() const { return {}; }
    virtual std::string ErrorText() const { return {}; }

    /// The error value if it is a `TError`, else null.
    template <typename TError>
    const TError* ErrorAs() const {
        const auto* typed = dynamic_cast<const ErrorInfo<TError>*>(this);
        return typed ? &typed->Error() : nullptr;
    }

    std::string ToString() const;

private:
    std::string _message;
    ErrorInfoPtr<> _innerError;
    std::exception_ptr _exception;
};

template <typename TError>
class ErrorInfo final : public ErrorInfo<> {
public:
    explicit ErrorInfo(TError error, std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                       std::exception_ptr exception = {})
        : ErrorInfo<>(message ? std::move(message) : MessageOf(error), std::move(innerError), std::move(exception)),
          _error(std::move(error)) {}

    const TError& Error() const { return _error; }
    std::any AnyError() const override { return _error; }
    std::string ErrorText() const override { return PrintUtil::TextForm(_error); }

private:
    static std::optional<std::string> MessageOf(const TError& error) {
        if (PrintUtil::detail::IsAbsent(error)) return std::nullopt;
        return PrintUtil::ConvertToString(error);
    }

    TError _error;
};

/// A new record, which converts to every failed result of that error type: `return Failure(Error::Full, "No room.");`
/// `nullptr` stands for no error value, and a string literal for a std::string.
template <typename TError>
auto Failure(TError error, std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
             std::exception_ptr exception = {}) {
    if constexpr (std::is_null_pointer_v<TError>) {
        return std::make_shared<const ErrorInfo<>>(std::move(message), std::move(innerError), std::move(exception));
    } else {
        using Held = std::conditional_t<std::is_same_v<TError, const char*>, std::string, TError>;
        return std::make_shared<const ErrorInfo<Held>>(std::move(error), std::move(message), std::move(innerError),
                                                       std::move(exception));
    }
}

}  // namespace Qorva
