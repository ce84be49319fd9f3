// What carries a web request to its server: libcurl, unless a test has put something else in its place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/values/OrderedMap.h"

namespace engine {

using WebHeaders = base::OrderedMap<std::string, std::string>;

/// Every failure to get a whole reply is reported by one of these texts. Callers decide by them what to try again.
namespace WebErrors {
inline constexpr std::string_view kTimeout = "Request timeout";
/// Followed by the host.
inline constexpr std::string_view kNoDnsPrefix = "Could not resolve host: ";
inline constexpr std::string_view kUnreachable = "Network is unreachable";
inline constexpr std::string_view kSsl =
    "An SSL error has occurred and a secure connection to the server cannot be made.";
inline constexpr std::string_view kConnectionLost = "The network connection was lost.";
/// The body passed the request's limit, after unpacking; what had arrived is dropped.
inline constexpr std::string_view kResponseTooLarge = "The response is larger than the limit.";
}  // namespace WebErrors

/// Room for the largest answer of the services, many times over.
inline constexpr std::size_t kDefaultMaxResponseSize = 8 << 20;

struct WebMessage {
    std::string url;
    std::string method = "GET";
    WebHeaders headers;
    std::string body;
    /// In bytes of the unpacked body. A "Content-Length" above it fails the exchange before the body is read.
    std::size_t maxResponseSize = kDefaultMaxResponseSize;
};

struct WebReply {
    /// One of the WebErrors, or a text such as "HTTP 404" for a status that is no success. Absent on success.
    std::optional<std::string> error;
    /// 0 when no server answered.
    std::int64_t responseCode = 0;
    WebHeaders headers;
    std::string body;
};

/// From 0 to 1.
struct WebProgress {
    float upload = 0;
    float download = 0;
};

/// One exchange that is under way. Neither call blocks. Destroying it aborts the exchange.
class WebTransfer {
public:
    virtual ~WebTransfer() = default;

    virtual WebProgress Progress() const = 0;
    /// Nothing until the exchange has ended.
    virtual std::optional<WebReply> TakeReply() = 0;
};

using WebTransport = std::function<std::unique_ptr<WebTransfer>(const WebMessage&)>;

/// Holds until the globals are reset. Main thread only.
void ReplaceWebTransport(WebTransport transport);

}  // namespace engine
