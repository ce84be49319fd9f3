#include "base/net/Url.h"

#include <algorithm>

#include "base/errors/Exception.h"
#include "base/net/Hosts.h"
#include "base/text/Numbers.h"

namespace base {
namespace {

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordOf(std::string_view text, std::string_view punctuation) {
    return !text.empty() && std::ranges::all_of(text, [=](char c) {
        return IsLetterOrDigit(c) || Contains(punctuation, {&c, 1});
    });
}

std::string HostOf(std::string_view authority) {
    std::string_view host = authority.substr(authority.rfind('@') + 1);
    const std::size_t colon = host.rfind(':');
    if (colon != std::string_view::npos && !host.ends_with(']')) {
        if (!ParseInteger<std::uint16_t>(host.substr(colon + 1))) throw FormatException("The port is not valid.");
        host = host.substr(0, colon);
    }

    const bool bracketed = host.starts_with('[') && host.ends_with(']');
    if (bracketed) host = host.substr(1, host.size() - 2);
    if (bracketed ? !IpAddress::Parse(host) : !IsWordOf(host, "-._")) throw FormatException("The host is not valid.");
    return ToLower(host);
}

}  // namespace

Url::Url(std::string_view text) {
    text = Trim(text);
    const std::string_view scheme = text.substr(0, text.find("://"));
    if (scheme.size() == text.size() || !IsWordOf(scheme, "+-.")) throw FormatException("The address has no scheme.");

    const std::string_view rest = text.substr(scheme.size() + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (!authority.empty() || !EqualsIgnoreCase(scheme, "file")) _host = HostOf(authority);
    _text = PercentEncode(text, ":/?#[]@!$&'()*+,;=%");
}

bool Url::IsLoopback() const {
    if (const auto address = IpAddress::Parse(_host)) return address->IsLoopback();
    return _host == "localhost" || _host.ends_with(".localhost");
}

std::string PercentEncode(std::string_view text, std::string_view alsoKept) {
    std::string encoded;
    for (const char c : text) {
        if (IsWordOf({&c, 1}, "-._~") || Contains(alsoKept, {&c, 1}))
            encoded += c;
        else
            encoded += '%' + ToUpper(ToHex({&c, 1}));
    }
    return encoded;
}

}  // namespace base
