// The backslash escapes that all of the kit's JSON code agrees on.
#pragma once

#include <optional>
#include <string_view>

namespace Qorva {

/// How deep arrays and objects may nest in text that is parsed.
inline constexpr int kMaxJsonDepth = 256;

namespace detail {
inline constexpr std::string_view kEscapeLetters = "btnfr\"\\";
inline constexpr std::string_view kEscapedCharacters = "\b\t\n\f\r\"\\";
}  // namespace detail

/// The letter that stands for the character after a backslash, if it has one.
constexpr std::optional<char> EscapeLetterOf(char32_t character) {
    if (character > 0x7F) return std::nullopt;
    const auto index = detail::kEscapedCharacters.find(static_cast<char>(character));
    if (index == std::string_view::npos) return std::nullopt;
    return detail::kEscapeLetters[index];
}

/// The character that a backslash and this letter stand for. Nothing for "u" and for what is no escape.
constexpr std::optional<char> CharacterOfEscape(char letter) {
    if (letter == '/') return letter;
    const auto index = detail::kEscapeLetters.find(letter);
    if (index == std::string_view::npos) return std::nullopt;
    return detail::kEscapedCharacters[index];
}

}  // namespace Qorva
