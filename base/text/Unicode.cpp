#include "base/text/Unicode.h"

namespace base {
namespace {

constexpr bool IsCharacter(char32_t value) {
    return value <= 0x10FFFF && !IsHighSurrogate(value) && !IsLowSurrogate(value);
}

constexpr std::size_t Utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xF4) return kReplacementCharacter;

    const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t character = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (position == text.size() || (text[position] & 0xC0) != 0x80) return kReplacementCharacter;
        character = character << 6 | (text[position++] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return character >= kSmallest[following] && IsCharacter(character) ? character : kReplacementCharacter;
}

void AppendUtf8(std::string& text, char32_t character) {
    if (!IsCharacter(character)) character = kReplacementCharacter;
    const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    constexpr char32_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(kLead[following] | character >> (6 * following));
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    for (std::size_t position = 0; position < text.size();) characters += DecodeUtf8(text, position);
    return characters;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : ToUtf32(text)) {
        if (Utf16Units(character) == 1) {
            units += static_cast<char16_t>(character);
        } else {
            units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) AppendUtf8(bytes, character);
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            character = CombineSurrogates(character, text[++i]);
        AppendUtf8(bytes, character);
    }
    return bytes;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t position = 0; position < text.size();) units += Utf16Units(DecodeUtf8(text, position));
    return units;
}

std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits) {
    for (std::size_t position = 0, units = 0; position < text.size();) {
        const std::size_t start = position;
        units += Utf16Units(DecodeUtf8(text, position));
        if (units > maxUnits) return text.substr(0, start);
    }
    return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace base
