#include "kit/net/web/WebResult.h"

#include "kit/net/web/WebRequestBase.h"

namespace Qorva {

std::string detail::DescribeWebError(std::string_view errorType, const WebRequestPtr& request,
                                     const WebResponsePtr& response) {
    return base::Format("[WebErrorInfo: ErrorType={0}, Request={1}, Response={2}]", errorType, request, response);
}

WebResult::WebResult(WebRequestPtr request, WebResponsePtr response)
    : Request(std::move(request)), Response(std::move(response)) {}

WebResult::WebResult(WebRequestPtr request, WebResponsePtr response, bool isRetryable, WebError error,
                     std::optional<std::string> message, ErrorInfoPtr<> innerError, std::exception_ptr exception)
    : Result(Failure(WebErrorInfo<WebError>{error, request, response}, std::move(message), std::move(innerError),
                     std::move(exception))),
      Request(std::move(request)),
      Response(std::move(response)),
      IsRetryable(isRetryable) {}

WebResult WebResult::Retryable(WebRequestPtr request, WebError error, std::string message) {
    return {std::move(request), nullptr, true, error, std::move(message)};
}

std::string WebResult::ToString() const {
    if (PeekSuccessful()) return base::Format("Success - Request: {0}\nResponse: {1}", Request, Response);
    return base::Format("Error - Error Info: {0}, Retryable: {1}, Request: {2}\nResponse: {3}", GetErrorInfo(),
                        IsRetryable, Request, Response);
}

}  // namespace Qorva
