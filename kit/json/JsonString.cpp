#include "kit/json/JsonString.h"

#include "base/text/Format.h"
#include "base/text/Secrets.h"
#include "base/text/Unicode.h"
#include "kit/json/Escapes.h"

namespace Qorva {

JsonString::JsonString(std::string text)
    : JsonString(std::make_shared<const std::string>(std::move(text)), 0, std::string_view::npos) {}

// The offset is clamped because substr throws when it starts past the end; an excessive length it
// cuts itself. With 5 bytes and offset 9, the slice is empty at 5. _raw must be set after _text,
// whose storage it views.
JsonString::JsonString(std::shared_ptr<const std::string> text, std::size_t offset, std::size_t length)
    : _text(std::move(text)),
      _raw(std::string_view(*_text).substr(std::min(offset, _text->size()), length)),
      _hasEscapes(base::Contains(_raw, "\\")) {}

std::size_t JsonString::Length() const {
    if (const std::int64_t known = _length.Get(); known != kUnknownLength) return static_cast<std::size_t>(known);
    // Throws on a bad escape before anything is cached, so a later call fails again.
    const std::size_t length = base::Utf16Length(ToString());
    _length.Set(static_cast<std::int64_t>(length));
    return length;
}

std::int32_t JsonString::GetHashCode() const {
    if (const std::int32_t known = _hash.Get()) return known;
    // Unsigned, so that overflow wraps. "ab" gives 1 * 33 + 97 = 130, then 130 * 33 + 98 = 4388.
    std::uint32_t hash = 1;
    for (const char16_t unit : base::ToUtf16(ToString())) hash = hash * 33 + unit;
    // 0 marks a hash not yet worked out, so a real 0 becomes 1.
    const auto value = static_cast<std::int32_t>(hash == 0 ? 1 : hash);
    _hash.Set(value);
    return value;
}

std::string JsonString::Unescape() const {
    std::string text;
    text.reserve(_raw.size());
    for (std::size_t position = 0;;) {
        const std::size_t backslash = _raw.find('\\', position);
        // Without a further backslash the count is huge, and substr stops at the end of the slice.
        text += _raw.substr(position, backslash - position);
        if (backslash == std::string_view::npos) return text;

        position = backslash + 1;
        if (position == _raw.size()) Fail("Unfinished escape sequence at pos", backslash);
        if (_raw[position] == 'u') {
            // Back to the backslash, where ReadCodeUnits expects its run to start; it leaves the
            // position just after the run.
            position = backslash;
            text += ReadCodeUnits(position);
        } else if (const auto character = CharacterOfEscape(_raw[position])) {
            text += *character;
            ++position;
        } else {
            Fail(base::Format("Invalid escape sequence '{0}' at pos", base::DecodeUtf8(_raw, position)), backslash + 1);
        }
    }
}

/// A run of "\u" escapes, taken together so that surrogates find each other.
std::string JsonString::ReadCodeUnits(std::size_t& position) const {
    std::u16string units;
    while (_raw.substr(position).starts_with("\\u")) {
        position += 2;
        int unit = 0;
        for (const std::size_t end = position + 4; position < end; ++position) {
            const int digit = position < _raw.size() ? base::HexDigitValue(_raw[position]) : -1;
            if (digit < 0) Fail("Invalid hex character at position", position);
            unit = unit * 16 + digit;
        }
        units += static_cast<char16_t>(unit);
    }
    return base::ToUtf8(units);
}

void JsonString::Fail(const std::string& fault, std::size_t position) const {
    // Turns a byte position in the slice into a UTF-16 index in the whole text. If the slice
    // starts at byte 1 and "é" precedes position 3, byte 4 becomes index 3, as "é" takes two bytes
    // but one unit.
    const std::size_t index = base::Utf16Length(std::string_view(*_text).substr(0, Offset() + position));
    throw base::ArgumentException(base::Format("{0} {1}.  String: {2}", fault, index, base::MaskSecrets(*_text)));
}

}  // namespace Qorva
