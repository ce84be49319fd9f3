/*
 * Turns a value tree into JSON text, compact or laid out for people. Each Serialize call makes one
 * short-lived serializer whose overloads append to a shared text; a variant is dispatched by its
 * held type, and lists and dictionaries recurse through the same overloads. Two counters travel
 * with the recursion: one sets the indentation, the other bounds the nesting.
 */
#include "base/text/Format.h"
#include "kit/json/Escapes.h"
#include "kit/json/Json.h"

namespace Qorva {
namespace {

enum class Layout { Compact, HumanReadable };

class Serializer {
public:
    template <typename T>
    static std::string TextOf(const T& value, Layout layout) {
        Serializer serializer(layout);
        serializer.Write(value);
        // The text is a member, so a plain return would copy it; the move hands over its buffer,
        // as the serializer is finished.
        return std::move(serializer._text);
    }

private:
    explicit Serializer(Layout layout) : _humanReadable(layout == Layout::HumanReadable) {}

    void Write(const base::Value& value) {
        value.Visit([this](const auto& held) { Write(held); });
    }

    void Write(std::nullptr_t) { _text += "null"; }
    void Write(bool value) { _text += value ? "true" : "false"; }
    void Write(char16_t value) { WriteString({&value, 1}); }
    void Write(std::int64_t value) { _text += base::FormatNumber(value); }
    void Write(std::uint64_t value) { _text += base::FormatNumber(value); }
    void Write(float value) { _text += base::FormatNumber(value); }
    void Write(double value) { _text += base::FormatNumber(value); }
    void Write(const base::Decimal& value) { _text += value.ToString(); }
    void Write(base::DateTime value) { Write(value.ToString()); }
    void Write(const std::string& value) { WriteString(base::ToUtf16(value)); }

    // Elements stay on one line in both layouts. Only dictionaries break lines, so human-readable
    // [{"a":1}] has its first break after "[{".
    void Write(const base::List& list) {
        if (!EnterGroup()) return;
        _text += '[';
        for (const auto& element : list) {
            // Compares addresses, not values, so an element equal to the first still gets its
            // comma.
            if (&element != &list.front()) _text += ',';
            Write(element);
        }
        _text += ']';
        --_groups;
    }

    void Write(const base::Dictionary& dictionary) {
        if (!EnterGroup()) return;
        _text += '{';
        ++_depth;
        // Together with the break before the closing brace, this leaves a blank line inside an
        // empty dictionary.
        if (dictionary.empty() && _humanReadable) _text += '\n';
        std::string_view separator;
        for (const auto& [key, value] : dictionary) {
            // Yields nothing for the first member and a comma from then on.
            _text += std::exchange(separator, ",");
            StartLine();
            Write(key);
            _text += _humanReadable ? " : " : ":";
            Write(value);
        }
        // Lowered before the line break, so that the closing brace lines up with the line that
        // opened the dictionary.
        --_depth;
        StartLine();
        _text += '}';
        --_groups;
    }

    /// A group nested deeper than a reader takes stands as null, so that the text always reads back whole.
    bool EnterGroup() {
        // Tested before counting, so exactly kMaxJsonDepth groups can be open at once. On false
        // the caller must return without touching _groups, since nothing was opened.
        if (_groups == kMaxJsonDepth) {
            Write(nullptr);
            return false;
        }
        ++_groups;
        return true;
    }

    void WriteString(std::u16string_view units) {
        _text += '"';
        for (const char16_t unit : units) {
            if (const auto letter = EscapeLetterOf(unit))
                _text += {'\\', *letter};
            else if (unit < ' ' || unit > '~')
                _text += "\\u" + base::FormatNumber(int{unit}, "x4");
            else
                _text += static_cast<char>(unit);
        }
        _text += '"';
    }

    void StartLine() {
        if (_humanReadable) _text.append("\n").append(_depth, '\t');
    }

    const bool _humanReadable;
    std::string _text;
    // Open dictionaries only, which is the number of tabs on a new line.
    std::size_t _depth = 0;
    /// The lists and dictionaries around the value being written.
    int _groups = 0;
};

}  // namespace

std::string Json::Serialize(const base::Value& value) {
    return Serializer::TextOf(value, Layout::Compact);
}

std::string Json::Serialize(const base::Dictionary& dictionary) {
    return Serializer::TextOf(dictionary, Layout::Compact);
}

std::string Json::Serialize(const base::List& list) {
    return Serializer::TextOf(list, Layout::Compact);
}

std::string Json::SerializeHumanReadable(const base::Value& value) {
    return Serializer::TextOf(value, Layout::HumanReadable);
}

std::string Json::SerializeHumanReadable(const base::Dictionary& dictionary) {
    return Serializer::TextOf(dictionary, Layout::HumanReadable);
}

}  // namespace Qorva
