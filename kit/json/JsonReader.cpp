#include "kit/json/JsonReader.h"

#include <cmath>

#include "base/text/Format.h"
#include "base/values/Saturate.h"
#include "kit/json/Escapes.h"

namespace Qorva {
namespace {

using enum JsonToken;

constexpr std::size_t kContextSize = 32;

/// The kind of token that a byte begins.
constexpr auto kTokenLookup = [] {
    std::array<JsonToken, 256> table{};
    for (const char c : std::string_view(" \t\n\v\f\r")) table[c] = Whitespace;
    for (const char c : std::string_view("-0123456789")) table[c] = Number;
    table['n'] = Null;
    table['t'] = True;
    table['f'] = False;
    table['"'] = Text;
    table['{'] = ObjectBegin;
    table['}'] = ObjectEnd;
    table['['] = ArrayBegin;
    table[']'] = ArrayEnd;
    table[':'] = Colon;
    table[','] = Comma;
    return table;
}();

constexpr JsonToken kWordBreaks = Whitespace | Text | ObjectBegin | ObjectEnd | ArrayBegin | ArrayEnd | Colon | Comma;

JsonToken KindOf(char c) {
    return kTokenLookup[static_cast<unsigned char>(c)];
}

/// The white space beyond ASCII.
constexpr bool IsWideSpace(char32_t c) {
    return (c >= 0x2000 && c <= 0x200A) ||
           std::u32string_view(U"\x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000").find(c) != std::u32string_view::npos;
}

double PowerOfTen(std::int64_t exponent) {
    constexpr int kLowest = -128;
    static const auto kPowers = [] {
        std::array<double, 256> powers;
        for (int i = 0; i < std::ssize(powers); ++i) powers[i] = std::pow(10.0, kLowest + i);
        return powers;
    }();
    const std::int64_t index = exponent - kLowest;
    return index >= 0 && index < std::ssize(kPowers) ? kPowers[index] : std::pow(10.0, exponent);
}

/// Moves past an optional sign and digits. Stops counting long after any double has overflowed.
std::int64_t ScanExponent(const char*& cursor) {
    const bool negative = *cursor == '-';
    if (negative || *cursor == '+') ++cursor;
    std::int64_t exponent = 0;
    for (; base::IsDigit(*cursor); ++cursor)
        exponent = std::min<std::int64_t>(exponent * 10 + (*cursor - '0'), INT32_MAX);
    return negative ? -exponent : exponent;
}

std::string NamesOf(JsonToken kinds) {
    std::vector<std::string_view> names;
    for (const auto& [kind, name] : base::kEnumEntries<JsonToken>)
        if (IsAnyOf(kind, kinds) || kind == kinds) names.push_back(name);
    return base::Join(names, ", ");
}

}  // namespace

/// Counts one array or object that the reader enters by recursion.
class JsonReader::NestingLevel {
public:
    explicit NestingLevel(JsonReader& reader) : _depth(reader._depth) {
        if (_depth == kMaxJsonDepth) reader.Fail("Arrays and objects are nested too deep");
        ++_depth;
    }
    ~NestingLevel() { --_depth; }

private:
    int& _depth;
};

JsonReader::JsonReader(std::string text, std::size_t offset)
    : JsonReader(std::make_shared<const std::string>(std::move(text)), offset) {}

JsonReader::JsonReader(std::shared_ptr<const std::string> text, std::size_t offset)
    : _text(std::move(text)), _position(_text->data() + std::min(offset, _text->size())), _tokenPosition(_position) {}

JsonToken JsonReader::Peek() {
    const char* position = _position;
    const JsonToken token = Next();
    _position = position;
    return token;
}

bool JsonReader::ReadObjectStart() {
    return NextUnlessNull(ObjectBegin);
}

std::optional<JsonString> JsonReader::ReadKey() {
    std::optional<JsonString> key;
    JsonToken token = Next();
    if (token == ObjectEnd) return key;
    if (token == Comma) token = Next();
    Expect(token, Text);
    key = FinishString();
    Expect(Next(), Colon);
    return key;
}

bool JsonReader::ReadArrayStart() {
    return NextUnlessNull(ArrayBegin);
}

bool JsonReader::ReadArrayInitial() {
    if (Peek() != ArrayEnd) return true;
    Next();
    return false;
}

bool JsonReader::ReadArrayNext() {
    const JsonToken token = Next();
    if (token == ArrayEnd) return false;
    Expect(token, Comma);
    return true;
}

void JsonReader::ReadNull() {
    Expect(Next(), Null);
    FinishNull();
}

std::optional<bool> JsonReader::ReadBool() {
    if (!NextUnlessNull(True | False)) return std::nullopt;
    const bool value = *_tokenPosition == 't';
    FinishWord(value ? "true" : "false", "bool");
    return value;
}

std::optional<std::int32_t> JsonReader::ReadInt() {
    const auto value = ReadLong();
    if (!value) return std::nullopt;
    return base::SaturatingCast<std::int32_t>(*value);
}

std::optional<std::int64_t> JsonReader::ReadLong() {
    if (!NextUnlessNull(Number)) return std::nullopt;
    if (const auto exact = TryFinishInteger()) return exact;
    return base::SaturatingCast<std::int64_t>(FinishNumber());
}

std::optional<float> JsonReader::ReadFloat() {
    if (!NextUnlessNull(Number)) return std::nullopt;
    return static_cast<float>(FinishNumber());
}

std::optional<double> JsonReader::ReadDouble() {
    if (!NextUnlessNull(Number)) return std::nullopt;
    return FinishNumber();
}

std::optional<JsonString> JsonReader::ReadString() {
    if (!NextUnlessNull(Text)) return std::nullopt;
    return FinishString();
}

std::optional<std::string> JsonReader::ReadText() {
    if (!NextUnlessNull(Text)) return std::nullopt;
    return FinishString().ToString();
}

base::Value JsonReader::ReadObject() {
    switch (Peek()) {
        case Null:
        case True:
        case False: return ReadBool();
        case Text: return ReadText();
        case Number: return ReadDouble();
        case ObjectBegin: return ReadDictionary();
        case ArrayBegin: return ReadList();
        default: FailOnToken();
    }
}

std::optional<base::Dictionary> JsonReader::ReadDictionary() {
    const NestingLevel level(*this);
    return JsonReaderUtils::ParseDictionary(*this, &JsonReader::ReadObject);
}

std::optional<base::List> JsonReader::ReadList() {
    const NestingLevel level(*this);
    return JsonReaderUtils::ParseList(*this, &JsonReader::ReadObject);
}

std::string_view JsonReader::IgnoreObject() {
    const JsonToken token = Peek();
    const char* start = _tokenPosition;
    if (token == ObjectBegin) {
        const NestingLevel level(*this);
        for (Next(); ReadKey();) IgnoreObject();
    } else if (token == ArrayBegin) {
        const NestingLevel level(*this);
        Next();
        for (bool more = ReadArrayInitial(); more; more = ReadArrayNext()) IgnoreObject();
    } else if (token == Text) {
        ReadString();
    } else {
        ReadObject();
    }
    return {start, _position};
}

inline JsonToken JsonReader::Next() {
    const char* cursor = _position;
    while (KindOf(*cursor) == Whitespace) ++cursor;
    _tokenPosition = cursor;
    _position = cursor + 1;
    const JsonToken token = KindOf(*cursor);
    return token != Undefined ? token : NextUncommon();
}

/// Takes over at the end of the text, at white space beyond ASCII, and at what begins no token.
JsonToken JsonReader::NextUncommon() {
    for (;; _tokenPosition = _position) {
        if (_tokenPosition == End()) FailAtEnd();
        std::size_t length = 0;
        const bool isWideSpace = IsWideSpace(base::DecodeUtf8({_tokenPosition, End()}, length));
        _position = _tokenPosition + length;
        const JsonToken token = KindOf(*_tokenPosition);
        if (token != Whitespace && !isWideSpace) return token;
    }
}

inline bool JsonReader::NextUnlessNull(JsonToken expected) {
    const JsonToken token = Next();
    if (IsAnyOf(token, expected)) return true;
    Expect(token, Null | expected);
    FinishNull();
    return false;
}

inline void JsonReader::Expect(JsonToken actual, JsonToken expected) const {
    if (!IsAnyOf(actual, expected)) FailExpecting(actual, expected);
}

void JsonReader::FinishWord(std::string_view word, std::string_view kind) {
    if (!std::string_view(_tokenPosition, End()).starts_with(word))
        Fail(base::Format("Unexpected string when {0} expected at '{1}'", kind, IndexOf(_tokenPosition)));
    _position = _tokenPosition + word.size();
}

void JsonReader::FinishNull() {
    FinishWord("null", "null");
}

inline JsonString JsonReader::FinishString() {
    const char* start = _position;
    const char* end = End();
    const char* cursor = start;
    bool hasEscapes = false;
    for (; *cursor != '"'; ++cursor) {
        if (*cursor == '\\') {
            hasEscapes = true;
            ++cursor;
        }
        if (cursor == end) FailAtEnd();
    }
    _position = cursor + 1;
    return JsonString(_text, {start, cursor}, hasEscapes);
}

/// Nothing, and no move, unless the number is a plain integer that fits.
inline std::optional<std::int64_t> JsonReader::TryFinishInteger() {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(_tokenPosition, End(), value);
    if (error != std::errc() || !IsWordBreak(end)) return std::nullopt;
    _position = end;
    return value;
}

double JsonReader::FinishNumber() {
    const bool negative = *_tokenPosition == '-';
    const char* cursor = _tokenPosition + negative;
    double mantissa = 0;
    std::int64_t exponent = 0;
    for (; base::IsDigit(*cursor); ++cursor) mantissa = mantissa * 10 + (*cursor - '0');
    const bool isWhole = *cursor != '.' && *cursor != 'e' && *cursor != 'E';
    if (*cursor == '.')
        for (++cursor; base::IsDigit(*cursor); ++cursor, --exponent) mantissa = mantissa * 10 + (*cursor - '0');
    if (*cursor == 'e' || *cursor == 'E') exponent += ScanExponent(++cursor);

    _position = cursor;
    if (cursor == End()) FailAtEnd();
    if (!IsWordBreak(cursor)) Fail("Unexpected character after number");

    // A whole number is an integer, which has no minus zero; "-0.0" is a double, which has.
    if (mantissa == 0) return negative && !isWhole ? -0.0 : 0.0;
    // Here one of the two factors is beyond a double, although their product need not be.
    if (std::isinf(mantissa) || exponent < std::numeric_limits<double>::min_exponent10)
        if (const auto value = base::ParseDouble({_tokenPosition, cursor})) return *value;
    return (negative ? -mantissa : mantissa) * PowerOfTen(exponent);
}

inline bool JsonReader::IsWordBreak(const char* character) const {
    if (IsAnyOf(KindOf(*character), kWordBreaks)) return true;
    std::size_t length = 0;
    return character != End() && IsWideSpace(base::DecodeUtf8({character, End()}, length));
}

void JsonReader::ThrowError(const std::string& message) const {
    auto location = TextLocation::Create(*_text, 0, IndexOf(_position), kContextSize);
    const std::u16string blanked = base::ToUtf16(location.Text);
    const std::size_t tokenIndex = std::min(IndexOf(_tokenPosition), location.Position);
    std::string lastToken = base::ToUtf8(blanked.substr(tokenIndex, location.Position - tokenIndex));
    throw ParseException(message, std::move(location), std::move(lastToken));
}

void JsonReader::Fail(const std::string& message) const {
    ThrowError(message);
    throw base::InvalidOperationException("ThrowError() did not throw: " + message);
}

void JsonReader::FailAtEnd() {
    _position = End();
    Fail("Unexpected end of text");
}

void JsonReader::FailExpecting(JsonToken actual, JsonToken expected) const {
    Fail(base::Format("Unexpected token '{0}' expected '{1}'", NamesOf(actual), NamesOf(expected)));
}

void JsonReader::FailOnToken() {
    Fail("Unexpected token: " + NamesOf(Next()));
}

std::size_t JsonReader::IndexOf(const char* character) const {
    return base::Utf16Length({_text->data(), character});
}

}  // namespace Qorva
