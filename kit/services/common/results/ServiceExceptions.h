// Exceptions for services that would rather throw than return a failed result.
#pragma once

#include "base/text/Format.h"
#include "kit/net/web/WebTypes.h"

namespace Qorva {

class ServiceException : public base::NamedException<"ServiceException"> {
public:
    ServiceException(const std::string& category, const std::string& message, WebHeaders responseHeaders)
        : NamedException("Service error: " + category + " - " + message),
          ServiceMessage(message),
          ErrorCategory(category),
          ResponseHeaders(std::move(responseHeaders)) {}

    std::string ServiceMessage;
    std::string ErrorCategory;
    WebHeaders ResponseHeaders;
};

class ConnectException : public base::NamedException<"ConnectException"> {
public:
    ConnectException(WebError error, std::string_view message, int code)
        : NamedException(
              base::Format("Failed to connect to server: {0}, error code: {1}, message: {2}", error, code, message)) {}
};

}  // namespace Qorva
