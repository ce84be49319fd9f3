// JsonString: a string token inside JSON text, with its escapes still in place.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Qorva {

/// Shares the text that it lies in, so it may be kept. Escapes are decoded on demand; whatever decodes a bad one throws
/// base::ArgumentException.
class JsonString {
public:
    /// The whole text, which has no quotes around it.
    explicit JsonString(std::string text);
    /// A slice, in bytes, that is cut down to what the text holds.
    JsonString(std::shared_ptr<const std::string> text, std::size_t offset, std::size_t length);

    const std::string& BaseString() const { return *_text; }
    std::size_t Offset() const { return static_cast<std::size_t>(_raw.data() - _text->data()); }
    /// In bytes, as Offset() is.
    std::size_t EscapedLength() const { return _raw.size(); }
    bool IsEmpty() const { return _raw.empty(); }

    /// In UTF-16 units, once unescaped.
    std::size_t Length() const;
    std::string ToString() const { return _hasEscapes ? Unescape() : std::string(_raw); }

    /// Compares the unescaped text.
    bool operator==(std::string_view text) const { return _hasEscapes ? Unescape() == text : _raw == text; }
    /// Compares the raw text: two spellings of the same string are not equal.
    bool operator==(const JsonString& other) const { return _raw == other._raw; }

private:
    friend class JsonReader;

    JsonString(const std::shared_ptr<const std::string>& text, std::string_view raw, bool hasEscapes)
        : _text(text), _raw(raw), _hasEscapes(hasEscapes) {}

    std::string Unescape() const;
    std::string ReadCodeUnits(std::size_t& position) const;
    [[noreturn]] void Fail(const std::string& fault, std::size_t position) const;

    std::shared_ptr<const std::string> _text;
    std::string_view _raw;
    bool _hasEscapes;
};

}  // namespace Qorva
