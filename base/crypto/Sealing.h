// Authenticated encryption with AES-256-GCM, and random bytes for keys. Input and output are raw bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::size_t kSealKeySize = 32;

/// `count` bytes from the operating system's generator. Throws base::Exception if it has none to give.
std::string RandomBytes(std::size_t count);

/// The nonce (12 random bytes), the cipher text and the tag (16 bytes), in this order. `key` has kSealKeySize bytes,
/// else base::ArgumentException.
std::string Seal(std::string_view key, std::string_view plain);

/// What Seal() was given, or nothing when `sealed` is too short, was changed, or was sealed under another key.
std::optional<std::string> Open(std::string_view key, std::string_view sealed);

}  // namespace base
