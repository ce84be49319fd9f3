/*
 * Fills 16 bytes at random and converts them to and from hexadecimal text.
 */
#include "base/values/Guid.h"

#include <unistd.h>

#include "base/errors/Exception.h"
#include "base/text/Strings.h"

namespace base {

Guid Guid::New() {
    Guid guid;
    if (getentropy(guid._bytes.data(), guid._bytes.size()) != 0) throw Exception("The system gives no random bytes.");
    // The version takes the upper half of byte 6, the variant the top two bits of byte 8; the
    // other 122 bits stay random.
    guid._bytes[6] = static_cast<char>((guid._bytes[6] & 0x0F) | 0x40);
    guid._bytes[8] = static_cast<char>((guid._bytes[8] & 0x3F) | 0x80);
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    Guid guid;
    const std::string digits = ReplaceAll(text, "-", "");
    // The exact length keeps both digit indices in the loop within the string.
    if (digits.size() != 2 * guid._bytes.size()) return std::nullopt;
    for (std::size_t i = 0; i < guid._bytes.size(); ++i)
        guid._bytes[i] = static_cast<char>(HexDigitValue(digits[2 * i]) * 16 + HexDigitValue(digits[2 * i + 1]));

    // A misplaced hyphen or a character that is no digit does not survive the way back.
    if (!EqualsIgnoreCase(text, guid.ToString()) && !EqualsIgnoreCase(text, guid.ToString("N"))) return std::nullopt;
    return guid;
}

std::string Guid::ToString(std::string_view pattern) const {
    std::string text = ToHex({_bytes.data(), _bytes.size()});
    // The positions are those in the finished text and must ascend, since each hyphen shifts what
    // follows: the second group ends at 8 + 1 + 4 = 13.
    if (pattern != "N")
        for (const std::size_t position : {8, 13, 18, 23}) text.insert(position, "-");
    return text;
}

}  // namespace base
