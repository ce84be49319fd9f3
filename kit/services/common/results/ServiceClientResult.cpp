#include "kit/services/common/results/ServiceClientResult.h"

#include "base/text/Secrets.h"
#include "kit/json/Json.h"

namespace Qorva {

ReplyText::ReplyText(const WebResponsePtr& response) {
    if (response && response->Text()) _text = std::shared_ptr<const std::string>(response, &*response->Text());
}

ServiceClientResultBase::ServiceClientResultBase(TransportError error, WebRequestPtr request, WebResponsePtr response,
                                                 std::optional<std::string> message, ErrorInfoPtr<> innerError,
                                                 bool isRetryable)
    : ServiceClientResultBase(
          Failure(WebErrorInfo<TransportError>{error, request, response}, std::move(message), std::move(innerError)),
          request, response, isRetryable) {}

ServiceClientResultBase::ServiceClientResultBase(TransportErrorInfoPtr errorInfo, WebRequestPtr request,
                                                 WebResponsePtr response, bool isRetryable)
    : Result(std::move(errorInfo)),
      Request(std::move(request)),
      Response(std::move(response)),
      IsRetryable(isRetryable) {}

std::string ServiceClientResultBase::Describe(std::string_view value) const {
    const std::string outcome = PeekSuccessful() ? "Success: ResponseValue=" + base::MaskSecretsCut(value)
                                                 : "Error: Info=" + base::ToText(GetErrorInfo());
    return base::Format("{0}, Request={1}, Response={2}, IsRetryable={3}", outcome, Request, Response, IsRetryable);
}

std::string ServiceClientResultBase::Describe(const base::Dictionary& value) const {
    return Describe(Json::Serialize(value));
}

}  // namespace Qorva
