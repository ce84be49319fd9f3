#include "kit/net/engine/EngineWebRequestWrapper.h"

#include "kit/net/profiling/NetworkProfiling.h"
#include "kit/tasks/EngineTaskUtil.h"
#include "kit/tasks/QTaskExtensions.h"
#include "platform/engine/Time.h"

namespace Qorva {

auto EngineWebRequestWrapper::WithProxy(const auto& function) const {
    const std::lock_guard lock(_mutex);
    if (_proxy) return function(*_proxy);
    return decltype(function(*_proxy))();
}

EngineWebRequestWrapper::EngineWebRequestWrapper(std::string url, WebMethod method, const WebHeaders& headers,
                                                 const WebBody& bytesToUpload,
                                                 const EngineWebRequestProxyFactory& createProxy)
    : Url(std::move(url)),
      _uploadSize(bytesToUpload ? bytesToUpload->size() : 0),
      _proxy(createProxy ? createProxy() : EngineWebRequestProxy::CreateProxy()),
      _lastProgressChangeTime(engine::Time::RealtimeSinceStartup()) {
    _proxy->InitializeEngineWebRequestProxy(Url, base::ToUpper(base::NameOf(method)));
    if (_uploadSize > 0) _proxy->SetUploadedBytes(*bytesToUpload);
    for (const auto& [name, value] : headers) _proxy->SetRequestHeader(name, value);
}

base::Task<bool> EngineWebRequestWrapper::Run() {
    if (IsDisposed()) return base::CompletedTask(false);

    const auto source = std::make_shared<const base::TaskCompletionSource<bool>>();
    {
        const std::lock_guard lock(_mutex);
        _taskSource = source;
    }
    const auto self = shared_from_this();
    return QTaskExtensions::CallbackOrForwardErrors(
        EngineTaskUtil::RunEngineCoroutine(Poll(self)), *source,
        [self, keptAlive = source](const base::Task<>&) { return self->HasFinished(); });
}

base::Routine EngineWebRequestWrapper::Poll(std::shared_ptr<EngineWebRequestWrapper> self) {
    Profiling::NetworkProfiler::RegisterNetworkOutgoingTransfer(self->Url, self->_uploadSize);
    self->WithProxy([](auto& proxy) { proxy.Send(); });
    while (!self->IsDisposed() && !self->IsWebRequestTimedOut() && !self->IsWebRequestProgressTimedOut() &&
           !self->HasFinished()) {
        co_yield base::NextFrame();
        self->NoteProgress();
    }
}

void EngineWebRequestWrapper::NoteProgress() {
    const float progress = GetProgress();
    if (std::exchange(_lastProgress, progress) != progress)
        _lastProgressChangeTime = engine::Time::RealtimeSinceStartup();
}

bool EngineWebRequestWrapper::HasFinished() const {
    return WithProxy([](auto& proxy) { return proxy.IsDone(); }) && !HoldCompletion;
}

engine::WebReply EngineWebRequestWrapper::WithFakes(engine::WebReply reply) const {
    if (_fakes.error) reply.error = _fakes.error;
    if (_fakes.responseHeaders) reply.headers = *_fakes.responseHeaders;
    if (_fakes.text) reply.body = *_fakes.text;
    return reply;
}

engine::WebReply EngineWebRequestWrapper::Reply() const {
    return WithProxy([this](auto& proxy) { return WithFakes(proxy.Reply()); });
}

engine::WebReply EngineWebRequestWrapper::TakeReply() {
    return WithProxy([this](auto& proxy) { return WithFakes(proxy.TakeReply()); });
}

float EngineWebRequestWrapper::DownloadProgress() const {
    return WithProxy([](auto& proxy) { return proxy.Progress().download; });
}

float EngineWebRequestWrapper::UploadProgress() const {
    return WithProxy([](auto& proxy) { return proxy.Progress().upload; });
}

float EngineWebRequestWrapper::GetProgress() const {
    return WithProxy([this](auto& proxy) {
        const engine::WebProgress progress = proxy.Progress();
        return _fakes.progress.value_or(progress.download + progress.upload);
    });
}

bool EngineWebRequestWrapper::IsWebRequestTimedOut() const {
    return _fakeTimeout || WithProxy([](auto& proxy) { return proxy.IsTimedOut(); });
}

bool EngineWebRequestWrapper::IsWebRequestProgressTimedOut() const {
    return ProgressTimeout != 0 && engine::Time::RealtimeSinceStartup() - _lastProgressChangeTime > ProgressTimeout;
}

int EngineWebRequestWrapper::RequestTimeout() const {
    return WithProxy([](auto& proxy) { return proxy.Timeout(); });
}

void EngineWebRequestWrapper::SetRequestTimeout(int seconds) {
    WithProxy([seconds](auto& proxy) { proxy.SetTimeout(seconds); });
}

void EngineWebRequestWrapper::SetMaxResponseSize(std::size_t bytes) {
    WithProxy([bytes](auto& proxy) { proxy.SetMaxResponseSize(bytes); });
}

void EngineWebRequestWrapper::FakeResponse(std::optional<std::string> error, std::optional<WebHeaders> responseHeaders,
                                           std::optional<std::string> text) {
    const auto source = WithProxy([&](auto&) {
        _fakes = {std::move(error), std::move(responseHeaders), std::move(text), _fakes.progress};
        return _taskSource.lock();
    });
    if (source) source->TrySetResult(true);
}

void EngineWebRequestWrapper::SetFakeProgress(std::optional<float> progress) {
    const std::lock_guard lock(_mutex);
    _fakes.progress = progress;
}

void EngineWebRequestWrapper::OnDispose() {
    const std::lock_guard lock(_mutex);
    _proxy.reset();
}

}  // namespace Qorva
