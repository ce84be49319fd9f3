#include "kit/net/engine/EngineWebRequestProxy.h"

#include "base/time/Clock.h"

namespace Qorva {

void EngineWebRequestProxy::InitializeEngineWebRequestProxy(const std::string& url, const std::string& method) {
    _request.emplace(url, method);
}

void EngineWebRequestProxy::SetRequestHeader(const std::string& name, const std::string& value) {
    _request->SetRequestHeader(name, value);
}

void EngineWebRequestProxy::Send() {
    _sentAt = base::Clock::Current().Monotonic();
    _request->Send();
}

bool EngineWebRequestProxy::IsTimedOut() {
    return _sentAt && Timeout() >= 1 &&
           base::Clock::Current().Monotonic() - *_sentAt > std::chrono::seconds(Timeout()) && IsDone() &&
           _request->Reply().error == engine::WebErrors::kTimeout;
}

}  // namespace Qorva
