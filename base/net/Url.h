// Url: an absolute address, checked and made fit to be sent.
#pragma once

#include <string>
#include <string_view>

namespace base {

class Url {
public:
    /// Reads "scheme://[user@]host[:port][rest]", where only the scheme "file" may lack the host. Throws
    /// FormatException.
    explicit Url(std::string_view text);

    /// In lower case, and without the brackets of an IPv6 address.
    const std::string& Host() const { return _host; }
    /// Whether the host is this machine.
    bool IsLoopback() const;
    /// With the characters escaped that may not stand in an address.
    const std::string& ToString() const { return _text; }

private:
    std::string _host;
    std::string _text;
};

/// Escapes every byte as "%XX", apart from letters, digits, "-._~" and those in `alsoKept`.
std::string PercentEncode(std::string_view text, std::string_view alsoKept = {});

}  // namespace base
