// WebResult: the outcome of one web request.
#pragma once

#include "kit/foundation/results/Result.h"
#include "kit/net/web/WebResponse.h"

namespace Qorva {

class WebRequestBase;
using WebRequestPtr = std::shared_ptr<WebRequestBase>;

namespace detail {
std::string DescribeWebError(std::string_view errorType, const WebRequestPtr& request, const WebResponsePtr& response);
}

/// The error value of a failed exchange. The request and the response may be null.
template <typename TError>
struct WebErrorInfo {
    std::string ToString() const { return detail::DescribeWebError(base::ToText(ErrorType), Request, Response); }

    TError ErrorType = TError::None;
    WebRequestPtr Request;
    WebResponsePtr Response;
};

class WebResult : public Result<WebErrorInfo<WebError>> {
public:
    /// A success.
    WebResult(WebRequestPtr request, WebResponsePtr response);
    /// A failure.
    WebResult(WebRequestPtr request, WebResponsePtr response, bool isRetryable, WebError error,
              std::optional<std::string> message, ErrorInfoPtr<> innerError = {}, std::exception_ptr exception = {});

    /// A failure without a response that may be tried again.
    static WebResult Retryable(WebRequestPtr request, WebError error, std::string message);

    std::string ToString() const;

    WebRequestPtr Request;
    /// Null when no server answered.
    WebResponsePtr Response;
    bool IsRetryable = false;
};

}  // namespace Qorva
