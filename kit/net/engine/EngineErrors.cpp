#include "kit/net/engine/EngineErrors.h"

#include "base/text/Numbers.h"
#include "platform/engine/web/WebTransport.h"

namespace Qorva::EngineErrors {
namespace {

using enum NSURLError;
using enum WebError;

constexpr int kNoCode = -1;

enum class Match { Whole, Prefix };

struct KnownText {
    std::string_view text;
    Match match;
    WebError error;
};

constexpr KnownText kKnownTexts[] = {
    {"A server with the specified hostname could not be found.", Match::Whole, NoDns},
    {"Could not resolve host:", Match::Prefix, NoDns},
    {"Resolving host timed out:", Match::Prefix, NoDns},
    {"java.net.UnknownHostException:", Match::Prefix, NoDns},
    {"No internet connection found.", Match::Whole, NoInternet},
    {"The Internet connection appears to be offline.", Match::Whole, NoInternet},
    {engine::WebErrors::kUnreachable, Match::Whole, NoInternet},
    {"Cannot resolve destination host", Match::Whole, NoInternet},
    {"java.net.NoRouteToHostException:", Match::Prefix, NoInternet},
    {"timeout exceeded", Match::Whole, Timeout},
    {"java.net.SocketTimeoutException:", Match::Prefix, Timeout},
    // Our engine's text for a transfer that ran out of time. Left unknown, it would not be retried, and where the
    // request has no overall time-out it would never be taken for one.
    {engine::WebErrors::kTimeout, Match::Whole, Timeout},
    {engine::WebErrors::kConnectionLost, Match::Whole, NetworkingError},
    {engine::WebErrors::kResponseTooLarge, Match::Whole, NetworkingError},
    // The texts of a secure connection that could not be made could be left unknown errors. But then such a failure
    // (a certificate that is not trusted, a network that intercepts the connection) would never take the status
    // offline, and the batchers would spend their retries on it and drop their jobs; the same failure reported by its
    // code is an SSL error too.
    {engine::WebErrors::kSsl, Match::Whole, SslError},
    {"javax.net.ssl.SSLHandshakeException:", Match::Prefix, SslError},
    {"javax.net.ssl.SSLException: SSL handshake", Match::Prefix, SslError},
};

WebError ErrorOfText(std::string_view error) {
    for (const auto& known : kKnownTexts)
        if (known.match == Match::Whole ? error == known.text : error.starts_with(known.text)) return known.error;
    return UnknownError;
}

WebError ErrorOfCode(NSURLError code) {
    if (code >= NSURLErrorClientCertificateRejected && code <= NSURLErrorSecureConnectionFailed) return SslError;
    switch (code) {
        case NSURLErrorNotConnectedToInternet:
        case NSURLErrorNetworkConnectionLost:
        case NSURLErrorCannotConnectToHost: return NoInternet;
        case NSURLErrorDNSLookupFailed:
        case NSURLErrorCannotFindHost: return NoDns;
        case NSURLErrorUnsupportedURL:
        case NSURLErrorBadURL: return BadRequest;
        case NSURLErrorTimedOut: return Timeout;
        default: return UnknownError;
    }
}

}  // namespace

int ParseiOSErrorCodeFromErrorString(std::string_view error) {
    const std::size_t comma = error.find(',');
    if (comma == std::string_view::npos) return kNoCode;
    return base::ParseInteger<int>(error.substr(0, comma)).value_or(kNoCode);
}

WebError GetWebError(std::string_view error) {
    if (error.empty()) return None;
    const int code = ParseiOSErrorCodeFromErrorString(error);
    return code < kNoCode ? ErrorOfCode(NSURLError{code}) : ErrorOfText(error);
}

bool IsRetryableLowLevelNetworkError(std::string_view error) {
    // An answer that was too large would be so again at once.
    if (error == engine::WebErrors::kResponseTooLarge) return false;
    const NSURLError code{ParseiOSErrorCodeFromErrorString(error)};
    const WebError kind = GetWebError(error);
    if (code == NSURLErrorUnknown) return kind == NetworkingError || kind == SslError;
    return kind == SslError || kind == NoInternet || kind == NoDns || code == NSURLErrorResourceUnavailable ||
           code == NSURLErrorUserCancelledAuthentication || code == NSURLErrorUserAuthenticationRequired;
}

}  // namespace Qorva::EngineErrors
