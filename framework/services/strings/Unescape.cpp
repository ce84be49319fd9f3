/*
 * Walks a text unit by unit in UTF-16 and replaces each backslash escape by the character it
 * stands for. The Take functions share one view of what is left, shorten it by what they read, and
 * give no value for a malformed escape. That makes Unescape() drop its work and return the input.
 */
#include "framework/services/strings/Unescape.h"

#include <optional>

#include "base/text/Strings.h"
#include "base/text/Unicode.h"

namespace VeskEngineCore {
namespace {

// The work is done in UTF-16, in which two \u escapes can make one character. Each Take consumes what it reads.
using Rest = std::u16string_view;

// Reads up to maxDigits and stops at the first unit that is no digit of the radix, leaving it in
// place. With radix 8, "101" gives 1 * 64 + 0 * 8 + 1 = 65, an 'A'.
std::optional<char16_t> TakeNumber(Rest& rest, int radix, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    for (; digits < maxDigits && !rest.empty() && rest.front() < 0x80; ++digits, rest.remove_prefix(1)) {
        const int digit = base::HexDigitValue(static_cast<char>(rest.front()));
        if (digit < 0 || digit >= radix) break;
        value = value * radix + digit;
    }
    if (digits < minDigits) return std::nullopt;
    return static_cast<char16_t>(value);
}

std::optional<char16_t> TakeControl(Rest& rest) {
    if (rest.empty()) return std::nullopt;
    const char16_t letter = rest.front();
    rest.remove_prefix(1);
    if ((letter < u'@' || letter > u'_') && (letter < u'a' || letter > u'z')) return std::nullopt;
    // Keeps the low five bits, so 'A' (0x41) and 'a' (0x61) both give 1.
    return static_cast<char16_t>(letter & 0x1F);
}

bool IsWordCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

/// `rest` begins behind the backslash.
std::optional<char16_t> TakeEscape(Rest& rest) {
    constexpr Rest kLetters = u"abefnrtv";
    constexpr Rest kMeanings = u"\a\b\x1B\f\n\r\t\v";

    if (rest.empty()) return std::nullopt;
    // Without an octal digit this consumes nothing, so the tests below still see the letter. \777
    // is 511, cut to 255.
    if (const auto octal = TakeNumber(rest, 8, 1, 3)) return static_cast<char16_t>(*octal & 0xFF);

    const char16_t kind = rest.front();
    rest.remove_prefix(1);
    if (kind == u'x') return TakeNumber(rest, 16, 2, 2);
    if (kind == u'u') return TakeNumber(rest, 16, 4, 4);
    if (kind == u'c') return TakeControl(rest);
    if (const std::size_t letter = kLetters.find(kind); letter != Rest::npos) return kMeanings[letter];
    if (IsWordCharacter(kind)) return std::nullopt;
    return kind;
}

}  // namespace

std::string Unescape(std::string_view text) {
    const std::u16string units = base::ToUtf16(text);
    std::u16string resolved;
    for (Rest rest = units; !rest.empty();) {
        std::optional<char16_t> unit = rest.front();
        rest.remove_prefix(1);
        if (unit == u'\\') unit = TakeEscape(rest);
        if (!unit) return std::string(text);
        resolved += *unit;
    }
    return base::ToUtf8(resolved);
}

}  // namespace VeskEngineCore
