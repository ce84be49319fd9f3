/*
 * Wraps one exchange of the current transport in an object that is polled. Send starts the
 * transfer and notes the time; IsDone moves the reply in, or gives up once the time-out has
 * passed, and then drops the transfer. The time-out is checked only there, so a request that
 * nobody polls does not time out.
 */
#include "platform/engine/web/WebRequest.h"

#include "base/net/Url.h"
#include "base/process/Global.h"
#include "base/time/Clock.h"
#include "platform/engine/web/CurlTransport.h"

namespace engine {
namespace {

struct CurrentTransport {
    WebTransport start = StartCurlTransfer;
};

bool BreaksLine(std::string_view text) {
    // The length is given because the text contains a NUL, at which it would otherwise end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

void ReplaceWebTransport(WebTransport transport) {
    base::Global<CurrentTransport>().start = std::move(transport);
}

WebRequest::WebRequest(std::string url, std::string method) : _message{std::move(url), std::move(method)} {}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (name.empty() || BreaksLine(name) || name.find(':') != std::string::npos)
        throw base::ArgumentException("The name of a request header is not valid.");
    if (BreaksLine(value)) throw base::ArgumentException("The value of the request header " + name + " is not valid.");
    _message.headers.Set(std::move(name), std::move(value));
}

void WebRequest::Send() {
    if (_sentAt) throw base::InvalidOperationException("The web request has already been sent.");
    _transfer = base::Global<CurrentTransport>().start(_message);
    // Set after the start, so that a transport that throws leaves the request unsent.
    _sentAt = base::Clock::Current().Monotonic();
}

bool WebRequest::IsDone() {
    // Without a transfer the request is either not yet sent or already done; _sentAt tells which.
    if (!_transfer) return _sentAt.has_value();

    if (auto reply = _transfer->TakeReply())
        _reply = std::move(*reply);
    else if (_timeout > 0 && base::Clock::Current().Monotonic() - *_sentAt > std::chrono::seconds(_timeout))
        _reply.error = WebErrors::kTimeout;
    else
        return false;

    // Progress is read before the reset, which aborts a transfer that has timed out.
    _finalProgress = _reply.responseCode > 0 ? WebProgress{1, 1} : _transfer->Progress();
    _transfer.reset();
    return true;
}

std::string EncodeForm(const base::OrderedMap<std::string, std::string>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty()) form += '&';
        form += base::PercentEncode(name) + '=' + base::PercentEncode(value);
    }
    return form;
}

}  // namespace engine
