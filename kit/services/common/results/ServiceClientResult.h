// ServiceClientResult<T>: the outcome of one service call.
#pragma once

#include "base/values/Value.h"
#include "kit/net/web/WebRequestBase.h"

namespace Qorva {

enum class TransportError {
    None = 1,
    /// The web request was cancelled.
    Unknown = -1,
    /// The web request failed. Its own error is the inner one.
    InternalError = -2,
    CouldNotSerializeRequest = -3,
    /// The reply is no JSON object.
    CouldNotDeserializeResponse = -4,
    Timeout = -5,
    PreconditionFailed = -6,
};

constexpr auto EnumNames(TransportError) {
    using enum TransportError;
    return base::NameTable<TransportError>({{None, "None"},
                                            {Unknown, "Unknown"},
                                            {InternalError, "InternalError"},
                                            {CouldNotSerializeRequest, "CouldNotSerializeRequest"},
                                            {CouldNotDeserializeResponse, "CouldNotDeserializeResponse"},
                                            {Timeout, "Timeout"},
                                            {PreconditionFailed, "PreconditionFailed"}});
}

using TransportErrorInfoPtr = ErrorInfoPtr<WebErrorInfo<TransportError>>;

/// The text of a reply, held where the response holds it: an answer of many megabytes is not copied. Empty when
/// there is none. It keeps the response alive, and never changes.
class ReplyText {
public:
    ReplyText() = default;
    /// The response's own text.
    explicit ReplyText(const WebResponsePtr& response);
    /// A text of its own, for a reply that came without a response.
    ReplyText(std::string text) : _text(std::make_shared<const std::string>(std::move(text))) {}

    std::string_view View() const { return _text ? std::string_view(*_text) : std::string_view(); }
    operator std::string_view() const { return View(); }
    std::string ToString() const { return std::string(View()); }

    bool operator==(std::string_view text) const { return View() == text; }

private:
    std::shared_ptr<const std::string> _text;
};

/// What every ServiceClientResult<T> has, whatever its value.
class ServiceClientResultBase : public Result<WebErrorInfo<TransportError>> {
public:
    /// A failure.
    ServiceClientResultBase(TransportError error, WebRequestPtr request, WebResponsePtr response,
                            std::optional<std::string> message = {}, ErrorInfoPtr<> innerError = {},
                            bool isRetryable = false);
    /// A failure that is carried over from a result of another type.
    ServiceClientResultBase(TransportErrorInfoPtr errorInfo, WebRequestPtr request, WebResponsePtr response,
                            bool isRetryable);

    // Null when none was made, or none came.
    WebRequestPtr Request;
    WebResponsePtr Response;
    /// Whether the same call may succeed later.
    bool IsRetryable = false;

protected:
    ServiceClientResultBase(WebRequestPtr request, WebResponsePtr response)
        : Request(std::move(request)), Response(std::move(response)) {}

    std::string Describe(std::string_view value) const;
    std::string Describe(const base::Dictionary& value) const;
};

/// `T` is the reply's text, or the JSON object in it.
template <typename T>
class ServiceClientResult : public ServiceClientResultBase {
public:
    using ServiceClientResultBase::ServiceClientResultBase;
    /// A success.
    ServiceClientResult(T value, WebRequestPtr request, WebResponsePtr response)
        : ServiceClientResultBase(std::move(request), std::move(response)), ResponseValue(std::move(value)) {}

    /// Shows no secrets.
    std::string ToString() const { return Describe(ResponseValue); }

    /// Empty for a failure.
    T ResponseValue{};
};

using ServiceTextResult = ServiceClientResult<ReplyText>;
using ServiceJsonResult = ServiceClientResult<base::Dictionary>;

}  // namespace Qorva
