/*
 * Walks serialized JSON once from left to right, checks each token and appends it to the writer's
 * text without the blanks between tokens. Copy() drives the walk and CopyToken() picks a method by
 * the token's first character. What links one token to the next is `_previous`, the last character
 * of the token before, together with the writer's stack of groups. Each token is appended as soon
 * as it passes, and nothing here takes back earlier tokens when a later one throws.
 */
#include "kit/json/ValidatingCopier.h"

#include "base/text/Format.h"
#include "base/text/Secrets.h"
#include "kit/json/Escapes.h"

namespace Qorva {
namespace {

constexpr bool IsOneOf(char c, std::string_view characters) {
    return characters.find(c) != std::string_view::npos;
}

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void JsonWriter::ValidatingCopier::Copy() {
    while (_position < _json.size()) {
        if (IsBlank(_json[_position])) {
            // Blanks leave `_previous` alone, so "1 2" is still seen as a number right after a
            // number and refused.
            ++_position;
        } else {
            CopyToken();
            // Each token method moves on by at least one character, so this index is valid and
            // names the token's last character.
            _previous = _json[_position - 1];
        }
    }
    // A comma is otherwise judged by the token after it, and at the end of the text there is none.
    if (_previous == ',') Throw("Ending comma in serialized JSON string.  String: {0}");
}

void JsonWriter::ValidatingCopier::CopyToken() {
    const char first = _json[_position];
    switch (first) {
        case '"': return CopyString();
        case ',': return CopyComma();
        case ':': return CopyColon();
        case 't':
        case 'f':
        case 'n': return CopyWord();
        case '[':
            return CopyOpener(GroupType::Array,
                              "Unexpected array start in serialized JSON string at index {0}.  String: {1}");
        case '{':
            return CopyOpener(GroupType::Object,
                              "Unexpected object start in serialized JSON string at index {0}.  String: {1}");
        case ']':
            return CopyCloser(GroupType::Array,
                              "Serialized JSON string will unexpectedly terminate an array at index {0}.  String: {1}");
        case '}':
            return CopyCloser(
                GroupType::Object,
                "Serialized JSON string will unexpectedly terminate an object at index {0}.  String: {1}");
    }
    // A lone "-" gets in here as well. CopyNumber() refuses it because it does not end in a digit.
    if (first == '-' || base::IsDigit(first)) return CopyNumber();
    FailNaming(_position, "Unexpected character '{0}' in serialized JSON string at index {1}.  String: {2}");
}

void JsonWriter::ValidatingCopier::CopyString() {
    if (HasValueEnded()) Fail("Unexpected string start in serialized json string at index {0}.  String: {1}");
    // `start` stays on the opening quote, so the copy below takes both quotes along. Escapes are
    // checked but copied as written, not decoded.
    const std::size_t start = _position++;
    while (_position < _json.size() && _json[_position] != '"') {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass for control characters without this cast.
        const auto code = static_cast<unsigned char>(_json[_position]);
        if (code < ' ')
            Throw("Unescaped control character {0} found in JSON string at index {1}.  String: {2}", code, Index());
        // A backslash as the very last character has no letter to look at. Stepping over it ends
        // the loop, and the string is then reported as unterminated.
        if (code == '\\' && _position + 1 < _json.size())
            SkipEscape();
        else
            ++_position;
    }
    if (_position == _json.size()) Throw("String unterminated in serialized JSON string.  String: {0}");
    _writer._text.Append(_json.substr(start, ++_position - start));
}

// Expects the position on a backslash with at least one more character behind it, which
// CopyString() has tested. Leaves the position just past the escape.
void JsonWriter::ValidatingCopier::SkipEscape() {
    const char letter = _json[_position + 1];
    // The position is still on the backslash here, so the message names the letter but gives the
    // backslash's index.
    if (letter != 'u' && !CharacterOfEscape(letter))
        FailNaming(_position + 1, "Unexpected escape sequence \\{0} in JSON string at index {1}.  String: {2}");

    ++_position;
    if (letter == 'u') {
        // Four digits and the closing quote; no character takes more than four bytes.
        constexpr int kLongestRest = 5 * 4;
        if (base::Utf16Length(_json.substr(_position + 1, kLongestRest)) < 5)
            Fail(
                "Unexpected end of string where hex digit is expected in serialized JSON string at index {0}.  "
                "String: {1}");
        for (int digit = 0; digit < 4; ++digit) {
            if (base::HexDigitValue(_json[++_position]) >= 0) continue;
            FailNaming(_position,
                       "Unexpected character {0} where hex digit expected in serialized JSON string at "
                       "index {1}.  String: {2}");
        }
    }
    // The position is on the escape's last character, either the letter or the fourth hex digit.
    ++_position;
}

void JsonWriter::ValidatingCopier::CopyNumber() {
    if (HasValueEnded())
        FailNaming(_position, "Unexpected number start {0} in serialized json string at index {1}.  String: {2}");

    const std::size_t start = _position;
    // The first digit of the whole part: "01" and "-01" are no JSON numbers.
    const std::size_t firstDigit = _json[start] == '-' ? start + 1 : start;
    // std::exchange() sets a flag and returns its former value, so the second "." or "e" finds it
    // true. In "1e5.2" the point is refused because `hasExponent` is already set.
    bool hasPoint = false;
    bool hasExponent = false;
    // Moving on before reading is right because CopyToken() has judged the first character, and it
    // makes the look back at `_position - 1` valid.
    while (++_position < _json.size()) {
        const char c = _json[_position];
        const bool afterDigit = base::IsDigit(_json[_position - 1]);
        if (base::IsDigit(c)) {
            // In "-01" `firstDigit` is 1, and the "1" at 2 follows a "0" there, so it fails. In
            // "0.01" the character after the first digit is the point, so the later zeros pass.
            if (_position == firstDigit + 1 && _json[firstDigit] == '0')
                Fail("Serialized JSON string has a number with a leading zero at index {0}.  String: {1}");
            continue;
        }
        // The ending character is not consumed; Copy() meets it next. A colon is not in the list,
        // so "1:" fails below as an unexpected character.
        if (IsBlank(c) || IsOneOf(c, ",]}")) break;

        if (IsOneOf(c, "+-")) {
            // "1e+5" passes, while "1-2" and "1+2" fail. The leading minus never gets here, as the
            // loop starts behind it.
            if (!IsOneOf(_json[_position - 1], "eE"))
                FailNaming(_position,
                           "Serialized json string has {0} not at beginning or immediately after exponent "
                           "at index {1}.  String: {2}");
        } else if (c == '.') {
            // Digits must stand on both sides of a point, and before an exponent: "-.5", "1.e5" and "-e5" are no
            // JSON numbers, though each ends in a digit.
            if (std::exchange(hasPoint, true) || hasExponent || !afterDigit)
                Fail("Serialized json string has an unexpected decimal at index {0}.  String: {1}");
        } else if (IsOneOf(c, "eE")) {
            if (std::exchange(hasExponent, true))
                Fail("Serialized JSON string has a number with multiple exponents at index {0}.  String: {1}");
            if (!afterDigit)
                Fail("Serialized JSON string has an exponent without a digit before it at index {0}.  String: {1}");
        } else {
            FailNaming(_position, "Unexpected character {0} in serialized JSON string at index {1}.  String: {2}");
        }
    }
    // "1.", "-" or "1e+" would pass a walk that let any number end the text, and go out as JSON that no reader takes;
    // a sign, point or exponent left without its digits would also let the next token pass as if nothing had ended.
    if (!base::IsDigit(_json[_position - 1]))
        Fail("Serialized JSON string has a number that does not end in a digit at index {0}.  String: {1}");
    _writer._text.Append(_json.substr(start, _position - start));
}

void JsonWriter::ValidatingCopier::CopyWord() {
    // A walk that tested only the letters would pass "1 true" as "1true" and "nullnull" as it stands: text that no
    // reader takes. A word after an ended value is refused like any other token there.
    if (HasValueEnded()) Fail("Unexpected token in serialized JSON string at index {0}.  String: {1}");
    for (const std::string_view word : {"true", "false", "null"}) {
        // Only the word itself is compared. In "nullx" the "null" is copied, and the "x" then
        // fails in CopyToken(); in "truefalse" the second word is refused because a value has just
        // ended.
        if (!_json.substr(_position).starts_with(word)) continue;
        _writer._text.Append(word);
        _position += word.size();
        return;
    }
    Fail("Unexpected token in serialized JSON string at index {0}.  String: {1}");
}

void JsonWriter::ValidatingCopier::CopyComma() {
    // This refuses a comma at the start of the text, after an opener, after a colon and after
    // another comma.
    if (!HasValueEnded()) Fail("Unexpected comma in serialized JSON string at index {0}.  String: {1}");
    _writer.WriteComma();
    ++_position;
}

void JsonWriter::ValidatingCopier::CopyColon() {
    // Only arrays are ruled out, not everything outside an object, so that `"a":1` without braces
    // can be copied into an object the writer has already opened.
    if (_previous != '"' || _writer.IsInside(GroupType::Array))
        Fail("Unexpected colon not after a string terminator for an object key at index {0}.  String: {1}");
    _writer._text.Append(':');
    ++_position;
}

void JsonWriter::ValidatingCopier::CopyOpener(GroupType type, std::string_view fault) {
    if (HasValueEnded()) Fail(fault);
    _writer.OpenGroup(type);
    ++_position;
}

void JsonWriter::ValidatingCopier::CopyCloser(GroupType type, std::string_view fault) {
    // "[1}" fails on the group's type and "[1,]" on the comma, while "[]" passes. As the stack is
    // the writer's, a "]" here can also close an array opened before this text.
    if (!_writer.IsInside(type) || IsOneOf(_previous, ":,")) Fail(fault);
    _writer.CloseGroup();
    ++_position;
}

/// "e" and "l" end the words true, false and null.
bool JsonWriter::ValidatingCopier::HasValueEnded() const {
    // Strings end in a quote, numbers in a digit and groups in a bracket or brace, so one
    // character is enough to tell. The initial blank, an opener, a comma and a colon all give
    // false, which lets a value start. A new kind of token must end in a character that keeps this
    // true.
    return base::IsDigit(_previous) || IsOneOf(_previous, "\"]}el");
}

void JsonWriter::ValidatingCopier::Fail(std::string_view format) const {
    Throw(format, Index());
}

void JsonWriter::ValidatingCopier::FailNaming(std::size_t character, std::string_view format) const {
    // Decodes the whole character, since a single byte of a multi-byte one would garble the
    // message.
    Throw(format, base::DecodeUtf8(_json, character), Index());
}

// The masked text goes in after the other arguments, so its placeholder is one past theirs: {0}
// when there are none, {1} after an index, {2} after a character and an index.
template <typename... Args>
void JsonWriter::ValidatingCopier::Throw(std::string_view format, const Args&... arguments) const {
    throw base::ArgumentException(base::Format(format, arguments..., base::MaskSecrets(_json)));
}

std::size_t JsonWriter::ValidatingCopier::Index() const {
    // Converts the byte position to UTF-16 units. In `"é" x` the "x" is byte 5 but index 4, as "é"
    // takes two bytes and one unit. It counts from the start of the text each time, which is
    // affordable because only failing paths call it.
    return base::Utf16Length(_json.substr(0, _position));
}

}  // namespace Qorva
