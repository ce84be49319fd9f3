// JsonString: a string token inside JSON text, with its escapes still in place.
#pragma once

#include <atomic>
#include <cstdint>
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

    /// In UTF-16 units, once unescaped. Worked out once.
    std::size_t Length() const;
    std::string ToString() const { return _hasEscapes ? Unescape() : std::string(_raw); }

    /// Compares the unescaped text.
    bool operator==(std::string_view text) const { return _hasEscapes ? Unescape() == text : _raw == text; }
    /// Compares the raw text: two spellings of the same string are not equal.
    bool operator==(const JsonString& other) const { return _raw == other._raw; }

    /// Of the unescaped UTF-16 units, h = h * 33 + unit from 1 on, and never 0. Worked out once; equal strings hash
    /// equally.
    std::int32_t GetHashCode() const;

private:
    friend class JsonReader;

    JsonString(const std::shared_ptr<const std::string>& text, std::string_view raw, bool hasEscapes)
        : _text(text), _raw(raw), _hasEscapes(hasEscapes) {}

    std::string Unescape() const;
    std::string ReadCodeUnits(std::size_t& position) const;
    [[noreturn]] void Fail(const std::string& fault, std::size_t position) const;

    /// A value worked out on first use: `kUnknown` until then. Any thread may fill it, always with the same value.
    template <typename T, T kUnknown>
    class Cached {
    public:
        Cached() = default;
        Cached(const Cached& other) : _value(other.Get()) {}
        Cached& operator=(const Cached& other) {
            _value.store(other.Get(), std::memory_order_relaxed);
            return *this;
        }

        T Get() const { return _value.load(std::memory_order_relaxed); }
        void Set(T value) const { _value.store(value, std::memory_order_relaxed); }

    private:
        mutable std::atomic<T> _value = kUnknown;
    };
    static constexpr std::int64_t kUnknownLength = -1;

    std::shared_ptr<const std::string> _text;
    std::string_view _raw;
    bool _hasEscapes;
    Cached<std::int64_t, kUnknownLength> _length;
    Cached<std::int32_t, 0> _hash;
};

}  // namespace Qorva

template <>
struct std::hash<Qorva::JsonString> {
    std::size_t operator()(const Qorva::JsonString& text) const {
        return static_cast<std::uint32_t>(text.GetHashCode());
    }
};
