// JsonReader: a pull parser, with which a record reads itself from JSON text without a tree in between.
//
//     if (!reader.ReadObjectStart()) return std::nullopt;
//     while (const auto key = reader.ReadKey()) {
//         if (*key == "id") record.id = reader.ReadLong();
//         else reader.IgnoreObject();
//     }
#pragma once

#include <optional>

#include "base/values/Value.h"
#include "kit/json/JsonString.h"
#include "kit/json/JsonToken.h"
#include "kit/json/ParseException.h"

namespace Qorva {

/// A cursor that moves forward only. A copy is a second cursor that shares the text, so a value can be skipped now and
/// read later. A fault in the text throws ParseException, after which the reader is to be abandoned; the end of the
/// text is one wherever a character is due, and one is due after a number. Every typed read gives nothing for null.
class JsonReader {
public:
    /// `offset` counts bytes.
    explicit JsonReader(std::string text, std::size_t offset = 0);
    explicit JsonReader(std::shared_ptr<const std::string> text, std::size_t offset = 0);
    // Moving copies, so that a reader always has a text.
    JsonReader(const JsonReader&) = default;
    JsonReader& operator=(const JsonReader&) = default;
    virtual ~JsonReader() = default;

    JsonToken Peek();

    /// False for null.
    bool ReadObjectStart();
    /// Nothing at the closing brace. Commas between members are optional.
    std::optional<JsonString> ReadKey();

    /// False for null. Then: `for (bool more = ReadArrayInitial(); more; more = ReadArrayNext())`.
    bool ReadArrayStart();
    bool ReadArrayInitial();
    bool ReadArrayNext();

    void ReadNull();
    std::optional<bool> ReadBool();
    // These two cut off a fraction and stop at the ends of their type. A plain integer is read exactly.
    std::optional<std::int32_t> ReadInt();
    std::optional<std::int64_t> ReadLong();
    std::optional<float> ReadFloat();
    /// The digits times a power of ten, which may be a last bit away from the nearest double.
    std::optional<double> ReadDouble();
    std::optional<JsonString> ReadString();
    /// ReadString(), unescaped.
    std::optional<std::string> ReadText();

    /// Any value. Every number becomes a double.
    base::Value ReadObject();
    std::optional<base::Dictionary> ReadDictionary();
    std::optional<base::List> ReadList();

    /// Skips any value, and returns its text, which lives as long as the reader.
    std::string_view IgnoreObject();

protected:
    /// Every fault goes through here. An override must throw, too.
    virtual void ThrowError(const std::string& message) const;

private:
    class NestingLevel;

    JsonToken Next();
    JsonToken NextUncommon();
    bool NextUnlessNull(JsonToken expected);
    void Expect(JsonToken actual, JsonToken expected) const;

    // These take over after Next() has found their token.
    void FinishWord(std::string_view word, std::string_view kind);
    void FinishNull();
    JsonString FinishString();
    std::optional<std::int64_t> TryFinishInteger();
    double FinishNumber();

    bool IsWordBreak(const char* character) const;
    const char* End() const { return _text->data() + _text->size(); }
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAtEnd();
    [[noreturn]] void FailExpecting(JsonToken actual, JsonToken expected) const;
    [[noreturn]] void FailOnToken();
    /// In UTF-16 units.
    std::size_t IndexOf(const char* character) const;

    // The loops stop at the null character that ends every std::string, instead of checking a length.
    std::shared_ptr<const std::string> _text;
    const char* _position;
    const char* _tokenPosition;
    int _depth = 0;
};

/// Lists and dictionaries whose elements the caller reads: `parser` is called with the reader. Nothing for null.
struct JsonReaderUtils {
    template <typename TParser, typename T = std::invoke_result_t<TParser&, JsonReader&>>
    static std::optional<std::vector<T>> ParseList(JsonReader& reader, TParser parser) {
        if (!reader.ReadArrayStart()) return std::nullopt;
        std::vector<T> list;
        for (bool more = reader.ReadArrayInitial(); more; more = reader.ReadArrayNext())
            list.push_back(std::invoke(parser, reader));
        return list;
    }

    /// A repeated key keeps its last value.
    template <typename TParser, typename T = std::invoke_result_t<TParser&, JsonReader&>>
    static std::optional<base::OrderedMap<std::string, T>> ParseDictionary(JsonReader& reader, TParser parser) {
        if (!reader.ReadObjectStart()) return std::nullopt;
        base::OrderedMap<std::string, T> dictionary;
        while (const auto key = reader.ReadKey()) {
            T value = std::invoke(parser, reader);
            dictionary.Set(key->ToString(), std::move(value));
        }
        return dictionary;
    }
};

}  // namespace Qorva
