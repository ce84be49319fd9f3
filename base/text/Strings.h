// Small operations on text. Letter case and white space mean ASCII here; other characters pass unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// 0 to 15, or -1 for a character that is no hexadecimal digit.
constexpr int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
/// Splits at LF, CR LF and CR. A final line break starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
/// Two lower-case digits per byte.
std::string ToHex(std::string_view bytes);

template <typename TTexts>
std::string Join(const TTexts& texts, std::string_view separator) {
    std::string joined;
    std::string_view gap;
    for (const auto& text : texts) {
        joined.append(gap).append(text);
        gap = separator;
    }
    return joined;
}

/// Orders the keys of a map that ignores letter case.
struct LessIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace base
