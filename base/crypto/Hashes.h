// Message digests. Input and output are raw bytes; ToHex() makes them readable.
#pragma once

#include <string>
#include <string_view>

namespace base {

std::string Sha1(std::string_view data);
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);

}  // namespace base
