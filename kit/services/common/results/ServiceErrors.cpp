#include "kit/services/common/results/ServiceErrors.h"

namespace Qorva::ServiceUtils {

bool IsNetworkConnectionProblemOrInternetIsUnreachable(const ErrorInfoPtr<>& errorInfo) {
    if (!errorInfo || !errorInfo->InnerError()) return false;
    const auto* webError = errorInfo->InnerError()->ErrorAs<WebErrorInfo<WebError>>();
    if (!webError) return false;

    using enum WebError;
    const WebError kind = webError->ErrorType;
    return kind == NetworkingError || kind == Timeout || kind == NoDns || kind == NoInternet;
}

detail::ErrorHeaders::ErrorHeaders(const IWebResponse& response)
    : category(response.GetHeader("ERROR-CATEGORY").value_or("")), message(response.GetHeader("ERROR-MESSAGE")) {}

detail::BodyError::BodyError(const base::Dictionary& body) {
    const base::Dictionary* error = CollectionsUtil::GetDictionary(body, "error");
    if (!error) error = CollectionsUtil::GetDictionary(body, "error_data");
    if (!error)
        throw base::Exception(
            R"(The given dictionary does not have valid values for neither key "error" nor "error_data")");

    code = CollectionsUtil::GetIntOrThrow(*error, "code");
    if (code > 0) code = -code;
    message = CollectionsUtil::GetStringOrThrow(*error, "message");
}

}  // namespace Qorva::ServiceUtils
