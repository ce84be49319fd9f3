#include "kit/services/common/client/ServiceClientCommon.h"

#include "kit/foundation/util/Weakly.h"

namespace Qorva {

base::Task<ServiceTextResult> ServiceClientCommon::Send(ServiceCall call) {
    if (!CheckNotDisposed() || !Preconditions::NotNull(call.uri, "uri"))
        return Refuse("Service Client is disposed or uri is null");
    return call.kind == ServiceCall::Kind::Simple ? DoSimpleRequest(std::move(call)) : DoRequest(std::move(call));
}

base::Task<ServiceTextResult> ServiceClientCommon::Refuse(std::string message) {
    return base::CompletedTask(
        ServiceTextResult(TransportError::PreconditionFailed, nullptr, nullptr, std::move(message)));
}

ServiceSessionPtr ServiceClientCommon::Session() const {
    return CheckNotDisposed() ? _session.Get() : nullptr;
}

void ServiceClientCommon::SetSession(ServiceSessionPtr session) {
    if (!CheckNotDisposed()) return;
    _session.Set(session);
    if (!session) return;

    _sessionIsSet.Raise();
    if (!IsDisposed() && HasUserAuth()) _waitForReadySource.Get().TrySetResult();
    BroadcastReadiness();
    session->TokenSet.Subscribe(Weakly(weak_from_this(), [this] { BroadcastReadiness(); })).Detach();
}

void ServiceClientCommon::BroadcastReadiness() {
    // Any handler may dispose the client, or change its session.
    const auto isReady = [this] { return !IsDisposed() && HasUserAuth(); };
    if (isReady()) _ready.Raise();
    if (isReady()) {
        _waitForReadySource.Get().TrySetResult();
        return;
    }
    _waitForReadySource.With([](auto& source) {
        if (source.GetTask().IsDone()) source = {};
    });
}

bool ServiceClientCommon::HasUserAuth() const {
    const ServiceSessionPtr session = Session();
    return session && session->HasToken() && !IsInternalAuth;
}

void ServiceClientCommon::SetInternalAuth() {
    if (CheckNotDisposed()) IsInternalAuth = true;
}

std::optional<base::Task<>> ServiceClientCommon::WaitForReady() {
    if (!CheckNotDisposed()) return std::nullopt;
    return _waitForReadySource.Get().GetTask();
}

void ServiceClientCommon::SetAdditionnalHeaders(WebHeaders headers) {
    if (CheckNotDisposed()) AdditionalHeaders.Set(std::move(headers));
}

void ServiceClientCommon::SetQtkAppLoadId(std::optional<std::int64_t> appLoadId) {
    if (CheckNotDisposed()) QtkAppLoadId.Set(appLoadId);
}

void ServiceClientCommon::OnDispose() {
    _waitForReadySource.Set({});
}

}  // namespace Qorva
