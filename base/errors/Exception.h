// The exception family. Every error has a type name, a message and perhaps an inner error, so that it can be logged
// and reported without knowing its C++ type.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace base {

class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::exception_ptr inner = nullptr)
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the inner error is kept, not thrown.
        : _message(std::move(message)), _inner(std::move(inner)) {}

    virtual std::string_view TypeName() const { return "Exception"; }
    const std::string& Message() const { return _message; }
    const std::exception_ptr& Inner() const { return _inner; }
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
    std::exception_ptr _inner;
};

/// A string literal as a template argument.
template <std::size_t N>
struct FixedString {
    constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, characters); }
    constexpr std::string_view View() const { return {characters, N - 1}; }
    char characters[N];
};

/// Declares a member of the family: `using ParseException = NamedException<"ParseException">;`
template <FixedString Name, typename TParent = Exception>
class NamedException : public TParent {
public:
    using TParent::TParent;
    std::string_view TypeName() const override { return Name.View(); }
};

using ArgumentException = NamedException<"ArgumentException">;
using ArgumentNullException = NamedException<"ArgumentNullException", ArgumentException>;
using ArgumentOutOfRangeException = NamedException<"ArgumentOutOfRangeException", ArgumentException>;
using FormatException = NamedException<"FormatException">;
using InvalidCastException = NamedException<"InvalidCastException">;
using InvalidOperationException = NamedException<"InvalidOperationException">;
using KeyNotFoundException = NamedException<"KeyNotFoundException">;
using NotImplementedException = NamedException<"NotImplementedException">;
using NotSupportedException = NamedException<"NotSupportedException">;
using NullReferenceException = NamedException<"NullReferenceException">;
using ObjectDisposedException = NamedException<"ObjectDisposedException", InvalidOperationException>;
using OperationCanceledException = NamedException<"OperationCanceledException">;
using OverflowException = NamedException<"OverflowException">;
using TimeoutException = NamedException<"TimeoutException">;

/// An error that is passed on without being thrown.
template <typename TException = Exception, typename... Args>
std::exception_ptr MakeError(Args&&... args) {
    return std::make_exception_ptr(TException(std::forward<Args>(args)...));
}

/// The error as a `TException`, or null. The pointer is valid while `error` is.
template <typename TException>
const TException* ErrorAs(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TException& match) {
        return &match;
    } catch (...) {
    }
    return nullptr;
}

// These accept any error, also one from outside the family. No error gives an empty answer.
std::string TypeNameOf(const std::exception_ptr& error);
std::string MessageOf(const std::exception_ptr& error);
std::exception_ptr InnerOf(const std::exception_ptr& error);
/// "Type: message", followed by " ---> Type: message" for each inner error.
std::string Describe(const std::exception_ptr& error);

}  // namespace base
