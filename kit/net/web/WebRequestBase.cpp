#include "kit/net/web/WebRequestBase.h"

#include "base/text/Secrets.h"

namespace Qorva {

void WebRequestEvents::ClearHandlers() {
    OnRequestStarted.Clear();
    OnError.Clear();
    OnSuccess.Clear();
}

void WebRequestEvents::RaiseOutcome(const WebResult& result) const {
    (result.IsSuccessful() ? OnSuccess : OnError).Raise({result, result.Request});
}

std::optional<std::string> WebRequestBase::Text() const {
    return IsDisposed() ? std::nullopt : Bytes();
}

void WebRequestBase::SetText(std::string text) {
    if (!IsDisposed()) SetBytes(std::move(text));
}

std::string WebRequestBase::ToString() const {
    std::string text = base::Format("{0} {1}", Method(), base::MaskSecrets(Url()));
    if (Bytes() && Headers().Contains("Content-Encoding"))
        text += base::Format("  Encoded Payload: ({0} bytes, not shown)", Bytes()->size());
    else if (Bytes())
        text += "  Payload: " + base::MaskSecretsCut(*Bytes());
    text += '\n';
    for (const auto& [name, value] : Headers())
        text += base::Format("request.header: {0} = {1}\n", name, MaskHeader(name, value));
    return text;
}

}  // namespace Qorva
