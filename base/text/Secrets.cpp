#include "base/text/Secrets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/text/Strings.h"
#include "base/text/Unicode.h"

namespace base {
namespace {

constexpr std::string_view kSecretNames[] = {"password", "token", "secret", "sso_token", "device_credential"};

bool IsSecretName(std::string_view name) {
    return std::ranges::any_of(kSecretNames, [name](auto secret) { return EqualsIgnoreCase(name, secret); });
}

struct Span {
    std::size_t begin;
    std::size_t end;
};

/// Finds the value of a JSON member. Each time JSON is put into a JSON string its quotes gain backslashes, so that a
/// quote is written with 0, 1, 3, 7 ... of them; the quote that ends the member's name says how many.
class JsonValueFinder {
public:
    JsonValueFinder(std::string_view text, std::string_view quote) : _text(text), _quote(quote) {}

    /// For a string, what stands between its quotes.
    std::optional<Span> FindAfterName(std::size_t position) const {
        position = SkipWhiteSpace(position);
        const bool hasColon = _text.substr(position).starts_with(':');
        if (hasColon) position = SkipWhiteSpace(position + 1);

        const std::string_view value = _text.substr(position);
        if (value.starts_with(_quote)) return Span{position + _quote.size(), EndOfString(position + _quote.size())};
        if (!hasColon || value.starts_with("null")) return std::nullopt;
        return Span{position, EndOfOtherValue(position)};
    }

private:
    /// In JSON that is held in a string, line breaks and tabs are escapes.
    std::size_t SkipWhiteSpace(std::size_t position) const {
        while (position < _text.size()) {
            const std::size_t letter = _text.find_first_not_of('\\', position);
            if (letter == std::string_view::npos) break;
            if (letter == position ? !IsWhiteSpace(_text[letter]) : !Contains("nrt", _text.substr(letter, 1))) break;
            position = letter + 1;
        }
        return position;
    }

    std::size_t EndOfString(std::size_t position) const {
        std::size_t backslashes = 0;
        for (; position < _text.size(); ++position) {
            if (_text[position] == '"' && backslashes % (2 * _quote.size()) == _quote.size() - 1)
                return position + 1 - _quote.size();
            backslashes = _text[position] == '\\' ? backslashes + 1 : 0;
        }
        return _text.size();
    }

    std::size_t EndOfOtherValue(std::size_t position) const {
        for (int depth = 0; position < _text.size(); ++position) {
            const char c = _text[position];
            const bool closes = c == '}' || c == ']';
            if (depth == 0 && (closes || c == ',')) return position;
            if (c == '{' || c == '[') ++depth;
            if (closes && --depth == 0) return position + 1;
            if (_text.substr(position).starts_with(_quote))
                position = EndOfString(position + _quote.size()) + _quote.size() - 1;
        }
        return _text.size();
    }

    std::string_view _text;
    std::string_view _quote;
};

/// The value that belongs to the name at `name`.
std::optional<Span> FindValue(std::string_view text, Span name) {
    if (text.substr(name.end).starts_with('='))
        return Span{name.end + 1, std::min(text.find_first_of("&\"\n ", name.end), text.size())};

    const std::size_t quote = text.find_first_not_of('\\', name.end);
    if (quote == std::string_view::npos || text[quote] != '"') return std::nullopt;
    return JsonValueFinder(text, text.substr(name.end, quote + 1 - name.end)).FindAfterName(quote + 1);
}

bool IsNameCharacter(char c) {
    return c == '_' || IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Replaced {
    /// Where in the original a place in the text is. Within a replacement, where its secret begins.
    std::size_t OriginOf(std::size_t position) const {
        const auto after = std::ranges::upper_bound(replacements, position, {}, [](const auto& r) { return r.begin; });
        if (after == replacements.begin()) return position;
        const Replacement& last = *std::prev(after);
        return position < last.end ? last.secret.begin : last.secret.end + (position - last.end);
    }

    struct Replacement {
        std::size_t begin;
        std::size_t end;
        Span secret;
    };

    std::string text;
    std::vector<Replacement> replacements;
};

/// Stops once more than `limit` bytes are made: what follows would be cut off anyway. A secret whose value begins
/// before that has its name before it too, and so is found.
Replaced ReplaceSecrets(std::string_view text, std::string (*replacementOf)(std::string_view secret),
                        std::size_t limit = std::string_view::npos) {
    Replaced result;
    std::size_t copied = 0;
    for (std::size_t position = 0; position < text.size() && result.text.size() + (position - copied) <= limit;) {
        Span word{position, position};
        while (word.end < text.size() && IsNameCharacter(text[word.end])) ++word.end;
        position = word.end + 1;
        if (!IsSecretName(text.substr(word.begin, word.end - word.begin))) continue;

        if (const auto secret = FindValue(text, word)) {
            result.text += text.substr(copied, secret->begin - copied);
            const std::size_t begin = result.text.size();
            result.text += replacementOf(text.substr(secret->begin, secret->end - secret->begin));
            result.replacements.push_back({begin, result.text.size(), *secret});
            position = copied = secret->end;
        }
    }
    // One byte past the limit tells that there is more.
    const std::size_t made = result.text.size();
    result.text += text.substr(copied, made <= limit ? std::min(limit - made, text.size()) + 1 : 0);
    return result;
}

std::string Mask(std::string_view) {
    return std::string(kSecretMask);
}

/// Where `text` can be cut after at most `limit` bytes: before the character that the limit goes through.
std::size_t CutPosition(std::string_view text, std::size_t limit) {
    std::size_t end = std::min(limit, text.size());
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

void CutAt(std::string& text, std::size_t end, std::size_t leftOut) {
    text.resize(end);
    text += " ... (" + std::to_string(leftOut) + " bytes left out)";
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
    return std::move(ReplaceSecrets(text, Mask).text);
}

std::string MaskMember(std::string_view name, std::string_view value) {
    return IsSecretName(name) ? std::string(kSecretMask) : MaskSecrets(value);
}

std::string MaskSecretsCut(std::string_view text, std::size_t limit) {
    Replaced masked = ReplaceSecrets(text, Mask, limit);
    if (masked.text.size() <= limit) return std::move(masked.text);
    const std::size_t end = CutPosition(masked.text, limit);
    CutAt(masked.text, end, text.size() - masked.OriginOf(end));
    return std::move(masked.text);
}

std::string MaskMemberCut(std::string_view name, std::string_view value, std::size_t limit) {
    return IsSecretName(name) ? std::string(kSecretMask) : MaskSecretsCut(value, limit);
}

void CutText(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    const std::size_t end = CutPosition(text, limit);
    CutAt(text, end, text.size() - end);
}

std::string BlankSecrets(std::string_view text) {
    return std::move(
        ReplaceSecrets(text, [](std::string_view secret) { return std::string(Utf16Length(secret), '*'); }).text);
}

}  // namespace base
