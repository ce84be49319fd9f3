// WebRequest: one HTTP exchange, which runs in the background and is polled frame by frame.
//
//     WebRequest request("https://example.com/news.json");
//     request.Send();
//     while (!request.IsDone()) co_yield base::NextFrame();
//     if (!request.Reply().error) Show(request.Reply().body);
#pragma once

#include "base/time/TimeSpan.h"
#include "platform/engine/web/WebTransport.h"

namespace engine {

/// For one thread at a time. Knows http, https and file addresses, verifies certificates and follows redirects.
/// Destroying it aborts the exchange.
class WebRequest {
public:
    explicit WebRequest(std::string url, std::string method = "GET");

    /// Throws base::ArgumentException for a name or value that would break out of its line.
    void SetRequestHeader(std::string name, std::string value);
    void SetBody(std::string body) { _message.body = std::move(body); }
    /// In bytes of the unpacked body; a longer one fails with WebErrors::kResponseTooLarge.
    void SetMaxResponseSize(std::size_t bytes) { _message.maxResponseSize = bytes; }

    /// In whole seconds of the current clock; 0 means none.
    int Timeout() const { return _timeout; }
    void SetTimeout(int seconds) { _timeout = seconds; }

    /// Throws base::InvalidOperationException the second time.
    void Send();
    /// Takes in what has happened since the last call, the time-out included.
    bool IsDone();

    /// Empty until IsDone() has answered true.
    const WebReply& Reply() const { return _reply; }
    /// Moves the reply out, so that its body is not held twice.
    WebReply TakeReply() { return std::move(_reply); }
    WebProgress Progress() const { return _transfer ? _transfer->Progress() : _finalProgress; }

private:
    WebMessage _message;
    int _timeout = 0;
    std::optional<base::TimeSpan> _sentAt;
    std::unique_ptr<WebTransfer> _transfer;
    WebReply _reply;
    WebProgress _finalProgress;
};

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

/// The body of an HTML form.
std::string EncodeForm(const base::OrderedMap<std::string, std::string>& fields);

}  // namespace engine
