#include "kit/net/engine/EngineErrors.h"

#include "base/text/Numbers.h"
#include "kit/net/engine/EngineWebRequest.h"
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

using Request = EngineWebRequest;
// Our engine opens a name it cannot look up as other engines do.
static_assert(engine::WebErrors::kNoDnsPrefix.starts_with(Request::kNoDnsPre));

constexpr KnownText kKnownTexts[] = {
    {Request::kNoDns, Match::Whole, NoDns},
    {Request::kNoDnsPre, Match::Prefix, NoDns},
    {Request::kDnsTimeoutPre, Match::Prefix, NoDns},
    {Request::kDnsAndroidPre, Match::Prefix, NoDns},
    {Request::kNoInternet, Match::Whole, NoInternet},
    {Request::kNoInternet2, Match::Whole, NoInternet},
    {Request::kNoInternet3, Match::Whole, NoInternet},
    {Request::kNoInternet4, Match::Whole, NoInternet},
    {Request::kNoInternetAndroid, Match::Prefix, NoInternet},
    {Request::kClientTimeout, Match::Whole, Timeout},
    {Request::kClientTimeoutAndroid, Match::Prefix, Timeout},
    // Our engine's text for a transfer that ran out of time. Left unknown, it would not be retried, and where the
    // request has no overall time-out it would never be taken for one.
    {engine::WebErrors::kTimeout, Match::Whole, Timeout},
    {Request::kConnectionLost, Match::Whole, NetworkingError},
    {engine::WebErrors::kResponseTooLarge, Match::Whole, NetworkingError},
    // The texts of a secure connection that could not be made could be left unknown errors. But then such a failure
    // (a certificate that is not trusted, a network that intercepts the connection) would never take the status
    // offline, and the batchers would spend their retries on it and drop their jobs; the same failure reported by its
    // code is an SSL error too.
    {Request::kSslHandshakeErrorIos, Match::Whole, SslError},
    {Request::kSslHandshakeErrorAndroid1, Match::Prefix, SslError},
    {Request::kSslHandshakeErrorAndroid2, Match::Prefix, SslError},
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
