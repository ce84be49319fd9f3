#include "kit/services/common/client/ServiceClientBase.h"

#include "kit/foundation/util/EventsUtil.h"
#include "kit/json/Json.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva {
namespace {

base::Value DeserializeOrNull(std::string_view text) {
    try {
        return Json::Deserialize(text);
    } catch (const base::Exception&) {
        return {};
    }
}

ServiceJsonResult ToJsonResult(const ServiceTextResult& text) {
    if (!text.IsSuccessful()) return {text.GetErrorInfo(), text.Request, text.Response, text.IsRetryable};
    base::Value reply = DeserializeOrNull(text.ResponseValue);
    if (auto* object = reply.GetIf<base::Dictionary>()) return {std::move(*object), text.Request, text.Response};
    return {TransportError::CouldNotDeserializeResponse, text.Request, text.Response};
}

base::Task<ServiceJsonResult> ParseReply(const base::Task<ServiceTextResult>& call) {
    return QTaskExtensions::CallbackOrForwardErrors(call,
                                                    [](const auto& ended) { return ToJsonResult(ended.Result()); });
}

base::Task<ServiceJsonResult> RefuseAsDisposed() {
    return base::CompletedTask(
        ServiceJsonResult(TransportError::PreconditionFailed, nullptr, nullptr, "Service Client is disposed"));
}

}  // namespace

RequestBody::RequestBody(const base::Dictionary& requestParams) : _json(Json::Serialize(requestParams)) {}

base::Task<ServiceTextResult> ServiceClientBase::RequestString(ServicePath uri, WebMethod method, RequestBody body,
                                                               ServiceSessionPtr overrideSession,
                                                               ServicesSettingsPtr overrideSettings) {
    return Send({.uri = std::move(uri),
                 .method = method,
                 .jsonStr = body.TakeJson(),
                 .overrideSession = std::move(overrideSession),
                 .overrideSettings = std::move(overrideSettings)});
}

base::Task<ServiceJsonResult> ServiceClientBase::RequestJson(ServicePath uri, WebMethod method, RequestBody body,
                                                             ServiceSessionPtr overrideSession,
                                                             ServicesSettingsPtr overrideSettings) {
    return ParseReply(RequestString(std::move(uri), method, std::move(body), std::move(overrideSession),
                                    std::move(overrideSettings)));
}

base::Task<ServiceJsonResult> ServiceClientBase::RequestJsonWithString(ServicePath uri, WebMethod method,
                                                                       std::string request,
                                                                       ServicesSettingsPtr overrideSettings) {
    if (!CheckNotDisposed()) return RefuseAsDisposed();
    return RequestJson(std::move(uri), method, std::move(request), nullptr, std::move(overrideSettings));
}

base::Task<ServiceTextResult> ServiceClientBase::SimpleRequestString(ServicePath uri, WebMethod method,
                                                                     const base::Dictionary& requestParams,
                                                                     WebHeaders headers,
                                                                     ServicesSettingsPtr overrideSettings) {
    return SendSimple(std::move(uri), method, RequestBody(requestParams).TakeJson(), std::move(headers),
                      std::move(overrideSettings));
}

base::Task<ServiceTextResult> ServiceClientBase::SimpleRequestString(ServicePath, WebMethod, WebBody, WebHeaders,
                                                                     ServicesSettingsPtr) {
    return base::CompletedTask(
        ServiceTextResult(TransportError::Unknown, nullptr, nullptr, "Calling an unimplemented virtual method."));
}

base::Task<ServiceTextResult> ServiceClientBase::SendSimple(ServicePath uri, WebMethod method, WebBody jsonStr,
                                                            WebHeaders headers, ServicesSettingsPtr overrideSettings) {
    return Send({.kind = ServiceCall::Kind::Simple,
                 .uri = std::move(uri),
                 .method = method,
                 .jsonStr = std::move(jsonStr),
                 .headers = std::move(headers),
                 .overrideSettings = std::move(overrideSettings)});
}

base::Task<ServiceJsonResult> ServiceClientBase::SimpleRequestJson(ServicePath uri, WebMethod method, RequestBody body,
                                                                   WebHeaders headers,
                                                                   ServicesSettingsPtr overrideSettings) {
    if (!CheckNotDisposed()) return RefuseAsDisposed();
    return ParseReply(
        SendSimple(std::move(uri), method, body.TakeJson(), std::move(headers), std::move(overrideSettings)));
}

bool ServiceClientBase::HasInternalAuth() const {
    Log<ServiceClientBase>::Error("Override HasInternalAuth in implementation");
    return false;
}

void ServiceClientBase::RaiseSessionExpired() const {
    EventsUtil::SafeInvoke(SessionExpired, Log<ServiceClientBase>::Instance());
}

void ServiceClientBase::RaiseAccountDeleted() const {
    EventsUtil::SafeInvoke(AccountDeleted, Log<ServiceClientBase>::Instance());
}

}  // namespace Qorva
