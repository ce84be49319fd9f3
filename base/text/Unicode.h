// UTF-8, in which all text is held, and UTF-16, in which lengths and positions are counted for the outside.
// Whatever is malformed reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

/// Reads the character at `position`, which lies inside the text, and moves past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t character);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

std::size_t Utf16Length(std::string_view text);
/// The longest beginning of at most `maxUnits` UTF-16 units that cuts no character in two.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace base
