// What an operation returns that can fail:
//
//     Result<>                  success, or a failure with an error of any type
//     Result<TError>            success, or a failure with a TError
//     Result<TSuccess, TError>  a value, or a failure with a TError
//
// Each derives from the one above it. A value converts to a success, and an error record to a failure:
//
//     Result<Letter, PostError> Open(const Result<Envelope, PostError>& envelope) {
//         if (!envelope.IsSuccessful()) return envelope.GetErrorInfo();
//         if (envelope.SuccessValue().IsEmpty()) return Failure(PostError::Empty, "Nothing inside.");
//         return envelope.SuccessValue().Content();
//     }
#pragma once

#include <atomic>

#include "base/events/Event.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/results/ErrorInfo.h"

namespace Qorva {

template <typename... T>
class Result;

namespace detail {

/// What reading the wrong side of a result gives, after the misuse has been logged.
template <typename T>
const T& StandIn() {
    if constexpr (std::is_default_constructible_v<T>) {
        static const T kDefault = T();
        return kDefault;
    } else {
        throw base::InvalidOperationException("The result holds no such value.");
    }
}

/// A flag that readers on any thread may set, and that is copied with its owner.
struct CheckedFlag {
    CheckedFlag() = default;
    CheckedFlag(const CheckedFlag& other) noexcept : value(other.value.load()) {}
    CheckedFlag& operator=(const CheckedFlag& other) noexcept {
        value = other.value.load();
        return *this;
    }

    mutable std::atomic<bool> value = false;
};

}  // namespace detail

/// Reading the outcome marks a result as checked.
template <>
class Result<> {
public:
    /// A success.
    Result() = default;
    /// A failure.
    template <typename TError>
    Result(ErrorInfoPtr<TError> errorInfo) : _isSuccessful(false), _errorInfo(std::move(errorInfo)) {
        AnyError().Raise(*this);
    }

    static Result Success() { return {}; }
    /// `error` is a value of any type, or nullptr.
    template <typename TError>
    static Result Error(TError error, std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                        std::exception_ptr exception = {}) {
        return Failure(std::move(error), std::move(message), std::move(innerError), std::move(exception));
    }
    template <typename TError>
    static Result Error(ErrorInfoPtr<TError> errorInfo) {
        return errorInfo;
    }

    bool IsSuccessful() const;
    /// Does not mark the result as checked.
    bool PeekSuccessful() const { return _isSuccessful; }
    /// Null for a success.
    const ErrorInfoPtr<>& GetErrorInfo() const;
    /// For a success: a failed precondition, and nothing.
    std::any ErrorValue() const;

    bool IsErrorChecked() const { return _checked.value; }
    void PreventUncheckedError() const { _checked.value = true; }
    void DiscardErrors() const { PreventUncheckedError(); }
    void ResetErrorCheck() const { _checked.value = false; }

    std::string ToString() const;

    /// Raised for every failure, on the thread that creates it.
    static const base::Event<const Result&>& AnyError();

protected:
    /// GetErrorInfo() for a caller that takes the result to be a failure.
    const ErrorInfo<>* ExpectErrorInfo() const;

private:
    bool _isSuccessful = true;
    detail::CheckedFlag _checked;
    ErrorInfoPtr<> _errorInfo;
};

template <typename TError>
class Result<TError> : public Result<> {
public:
    using ErrorType = TError;

    Result() = default;
    Result(ErrorInfoPtr<TError> errorInfo) : Result<>(std::move(errorInfo)) {}

    static Result Success() { return {}; }
    static Result Error(TError error, std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                        std::exception_ptr exception = {}) {
        return Failure(std::move(error), std::move(message), std::move(innerError), std::move(exception));
    }
    static Result Error(ErrorInfoPtr<TError> errorInfo) { return errorInfo; }

    ErrorInfoPtr<TError> GetErrorInfo() const {
        return std::static_pointer_cast<const ErrorInfo<TError>>(Result<>::GetErrorInfo());
    }

    /// For a success: a failed precondition, and the default value.
    const TError& ErrorValue() const {
        const auto* errorInfo = static_cast<const ErrorInfo<TError>*>(ExpectErrorInfo());
        return errorInfo ? errorInfo->Error() : detail::StandIn<TError>();
    }
};

template <typename TSuccess, typename TError>
class Result<TSuccess, TError> : public Result<TError> {
public:
    using SuccessType = TSuccess;

    Result(TSuccess value) : _value(std::move(value)) {}
    Result(ErrorInfoPtr<TError> errorInfo) : Result<TError>(std::move(errorInfo)) {}

    static Result Success(TSuccess value) { return Result(std::move(value)); }
    static Result Error(TError error, std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                        std::exception_ptr exception = {}) {
        return Failure(std::move(error), std::move(message), std::move(innerError), std::move(exception));
    }
    static Result Error(ErrorInfoPtr<TError> errorInfo) { return errorInfo; }

    /// For a failure: a failed precondition, and the default value.
    const TSuccess& SuccessValue() const {
        return Preconditions::True(_value.has_value()) ? *_value : detail::StandIn<TSuccess>();
    }

    TSuccess GetValueOrDefaultOnError() const { return SuccessOrDefault(); }
    TSuccess SuccessOrDefault() const { return SuccessOrElse(TSuccess()); }
    TSuccess SuccessOrElse(TSuccess other) const { return this->IsSuccessful() ? *_value : other; }
    const TSuccess& SuccessOrThrow() const {
        if (!this->IsSuccessful()) throw base::Exception("Result was not successful.");
        return *_value;
    }

    /// Calls one of the two, with the value or with the error value.
    auto Match(const auto& onSuccess, const auto& onError) const {
        return this->IsSuccessful() ? onSuccess(*_value) : onError(this->ErrorValue());
    }

    /// A failure keeps its error record.
    auto Map(const auto& mapper) const {
        using Mapped = Result<std::decay_t<decltype(mapper(*_value))>, TError>;
        return this->IsSuccessful() ? Mapped::Success(mapper(*_value)) : Mapped::Error(this->GetErrorInfo());
    }

    /// A failure keeps nothing but the mapped error value.
    auto MapError(const auto& mapper) const {
        using Mapped = Result<TSuccess, std::decay_t<decltype(mapper(this->ErrorValue()))>>;
        return this->IsSuccessful() ? Mapped::Success(*_value) : Mapped::Error(mapper(this->ErrorValue()));
    }

    Result And(const Result& other) const { return this->IsSuccessful() ? other : *this; }
    Result Or(const Result& other) const { return this->IsSuccessful() ? *this : other; }

    std::string ToString() const { return _value ? "Success: " + PrintUtil::TextForm(*_value) : Result<>::ToString(); }

private:
    std::optional<TSuccess> _value;
};

namespace ResultHelper {

/// For an outcome that is dropped on purpose: marks the given result as checked, and returns a copy of it.
template <std::derived_from<Result<>> TResult>
TResult DropErrors(const TResult& result) {
    result.PreventUncheckedError();
    return result;
}

}  // namespace ResultHelper
}  // namespace Qorva
