// WebClientNoOp: the web client of a kit without an engine. Every request fails with NoInternet, and is not retryable.
#pragma once

#include "kit/net/web/WebClientBase.h"

namespace Qorva {

class WebClientNoOp final : public WebClientBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.WebClientNoOp";

    WebRequestPtr CreateRequest(WebMethod method, const std::string& url, WebBody payload) override;
    /// Nothing in the form is escaped.
    WebRequestPtr CreateRequest(const std::string& url, const std::optional<FormFields>& parameters) override;
};

}  // namespace Qorva
