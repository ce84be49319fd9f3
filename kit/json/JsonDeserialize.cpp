#include <istream>
#include <iterator>

#include "base/process/StackTrace.h"
#include "base/text/Format.h"
#include "kit/json/Escapes.h"
#include "kit/json/Json.h"
#include "kit/json/JsonCoroutine.h"
#include "platform/engine/Console.h"

namespace Qorva {
namespace {

using base::Value;

constexpr std::string_view kWhiteSpace = " \t\n\r";
constexpr std::string_view kWordBreaks = " \t\n\r{}[],:\"";

enum class Token {
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null
};

/// Why the word is no number.
std::exception_ptr NumberFault(std::string_view word) {
    if (base::IsIntegerText(word))
        return std::make_exception_ptr(base::OverflowException("The number does not fit 64 bits."));
    return std::make_exception_ptr(base::FormatException("The number is malformed."));
}

/// A bad number is written to the console in two lines: the fault, and where it was found.
template <typename T>
Value NumberOrNull(std::optional<T> number, std::string_view word, std::string_view typeName) {
    if (!number) {
        engine::Console::Log(
            base::Format("QMiniJSON {0}.Parse threw an exception: {1}", typeName, base::Describe(NumberFault(word))));
        engine::Console::Log(base::CaptureStackTrace());
    }
    return number;
}

Value NumberOrThrow(std::string_view word) {
    const bool hasPoint = base::Contains(word, ".");
    const Value number = hasPoint ? Value(base::ParseDouble(word)) : Value(base::ParseInteger<std::int64_t>(word));
    if (!number.IsNull()) return number;
    std::rethrow_exception(NumberFault(word));
}

/// What a bad number and a text that ends too early lead to.
enum class OnFault { GiveNull, Throw };

class Parser {
public:
    Parser(std::string_view text, OnFault onFault) : _rest(text), _throws(onFault == OnFault::Throw) {}

    Value ParseDocument() {
        Value value = ParseValue(NextToken(), 0);
        if (_tooDeep) return {};
        return value;
    }

private:
    Value ParseValue(Token token, int depth) {
        switch (token) {
            case Token::CurlyOpen: return depth < kMaxJsonDepth ? ParseObject(depth + 1) : GiveUp();
            case Token::SquaredOpen: return depth < kMaxJsonDepth ? ParseArray(depth + 1) : GiveUp();
            case Token::String: return ParseString();
            case Token::Number: return ParseNumber();
            case Token::True: return true;
            case Token::False: return false;
            default: return {};
        }
    }

    Value GiveUp() {
        _tooDeep = true;
        _rest = {};
        return {};
    }

    Value ParseObject(int depth) {
        base::Dictionary members;
        Take(1);
        for (Token token = NextToken(); token != Token::CurlyClose; token = NextToken()) {
            if (token == Token::None) return {};
            if (token == Token::Comma) continue;
            auto key = ParseString();
            if (!key || NextToken() != Token::Colon) return {};
            Take(1);
            members.Set(std::move(*key), ParseValue(NextToken(), depth));
        }
        return members;
    }

    Value ParseArray(int depth) {
        base::List elements;
        Take(1);
        for (Token token = NextToken(); token != Token::SquaredClose; token = NextToken()) {
            if (token == Token::None || token == Token::Colon) return {};
            if (token == Token::Comma) continue;
            elements.push_back(ParseValue(token == Token::CurlyClose ? NextToken() : token, depth));
        }
        return elements;
    }

    /// Whatever character comes first is taken as the opening quote.
    std::optional<std::string> ParseString() {
        std::string text;
        Take(1);
        while (true) {
            text += Take(_rest.find_first_of("\"\\"));
            if (_rest.starts_with("\\u")) {
                text += ParseCodeUnits();
            } else if (Take(1) == "\"") {
                return text;
            } else if (_rest.empty()) {
                return std::nullopt;
            } else if (const auto character = CharacterOfEscape(TakeCharacter().front())) {
                text += *character;
            }
        }
    }

    /// A run of "\u" escapes, taken together so that surrogates find each other.
    std::string ParseCodeUnits() {
        std::u16string units;
        while (_rest.starts_with("\\u")) {
            if (_rest.size() < 6) throw base::OverflowException("The text ends inside a \\u escape.");
            int unit = 0;
            for (const char digit : Take(6).substr(2)) {
                const int value = base::HexDigitValue(digit);
                if (value < 0) throw base::FormatException("A \\u escape needs four hexadecimal digits.");
                unit = unit * 16 + value;
            }
            units += static_cast<char16_t>(unit);
        }
        return base::ToUtf8(units);
    }

    Value ParseNumber() {
        const std::string_view word = TakeWord();
        if (_throws) return NumberOrThrow(word);
        if (word.find_first_of(".eE") != std::string_view::npos)
            return NumberOrNull(base::ParseDouble(word), word, "Double");
        return NumberOrNull(base::ParseInteger<std::int64_t>(word), word, "Int64");
    }

    /// Consumes words, commas and closing brackets; the other tokens are left to whoever parses them.
    Token NextToken() {
        Take(_rest.find_first_not_of(kWhiteSpace));
        if (_rest.empty() && _throws && !_tooDeep) throw base::OverflowException("The text ends too early.");
        if (_rest.empty()) return Token::None;
        switch (_rest.front()) {
            case '"': return Token::String;
            case ':': return Token::Colon;
            case '[': return Token::SquaredOpen;
            case '{': return Token::CurlyOpen;
            case ',': Take(1); return Token::Comma;
            case ']': Take(1); return Token::SquaredClose;
            case '}': Take(1); return Token::CurlyClose;
        }
        if (_rest.front() == '-' || base::IsDigit(_rest.front())) return Token::Number;

        const std::string_view word = TakeWord();
        if (word == "true") return Token::True;
        if (word == "false") return Token::False;
        return word == "null" ? Token::Null : Token::None;
    }

    std::string_view TakeWord() { return Take(_rest.find_first_of(kWordBreaks)); }

    std::string_view TakeCharacter() {
        std::size_t length = 0;
        base::DecodeUtf8(_rest, length);
        return Take(length);
    }

    /// That many bytes, or all that are left.
    std::string_view Take(std::size_t count) {
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(taken.size());
        return taken;
    }

    std::string_view _rest;
    const bool _throws;
    bool _tooDeep = false;
};

}  // namespace

Value Json::Deserialize(std::string_view text) {
    return Parser(text, OnFault::GiveNull).ParseDocument();
}

Value Json::Deserialize(std::istream& stream) {
    return Deserialize(std::string(std::istreambuf_iterator<char>(stream), {}));
}

Value JsonCoroutine::Deserialize(std::string_view json) {
    return json.empty() ? Value() : Parser(json, OnFault::Throw).ParseDocument();
}

}  // namespace Qorva
