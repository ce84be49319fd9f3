// JsonWriter: streams JSON into a text in memory.
#pragma once

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "kit/json/IJsonWriter.h"
#include "kit/json/TextBuffer.h"

namespace Qorva {

/// Places the commas and checks the nesting, and nothing more: members and values may also stand outside any group.
/// Only quotes, backslashes and control characters are escaped; bytes that are not UTF-8 become U+FFFD.
class JsonWriter : public IJsonWriter {
public:
    explicit JsonWriter(bool prettyPrint = false) : PrettyPrint(prettyPrint) {}

    using IJsonWriter::Put;
    using IJsonWriter::Write;
    void WriteNull() final;
    void Write(bool value) final;
    void Write(std::int32_t value) final { Write(std::int64_t{value}); }
    void Write(std::int64_t value) final;
    void Write(float value) final;
    void Write(double value) final;
    void Write(std::string_view value) final;
    void WriteSerialized(std::string_view json, bool validate = true) final;
    void PutNull(std::string_view key) final {
        ObjectKey(key);
        WriteNull();
    }
    void Put(std::string_view key, bool value) final { IJsonWriter::Put<bool>(key, value); }
    void Put(std::string_view key, std::int32_t value) final { IJsonWriter::Put<std::int32_t>(key, value); }
    void Put(std::string_view key, std::int64_t value) final { IJsonWriter::Put<std::int64_t>(key, value); }
    void Put(std::string_view key, float value) final { IJsonWriter::Put<float>(key, value); }
    void Put(std::string_view key, double value) final { IJsonWriter::Put<double>(key, value); }
    void Put(std::string_view key, std::string_view value) final { IJsonWriter::Put<std::string_view>(key, value); }
    void PutSerialized(std::string_view key, std::string_view json) final;
    void ArrayBegin() final;
    void ArrayEnd() final;
    void ObjectBegin() final;
    void ObjectEnd() final;
    void ObjectKey(std::string_view key) final;

    /// Valid until the next write.
    std::string_view Text() const { return _text.View(); }
    /// Makes room for `count` more characters at once, for a text whose size is about known.
    void Reserve(std::size_t count) { _text.Reserve(count); }
    /// Starts a new text in the room of the old one.
    void Clear();

    // The layout. A change applies from the next line break on.
    bool PrettyPrint;
    std::string TabString = "\t";

private:
    enum class GroupType : char { Array, Object };
    class ValidatingCopier;

    [[noreturn]] static void ThrowMisuse(const char* message);

    void BeginValue();
    void EndValue();
    void WriteWord(std::string_view word);
    void WriteQuoted(std::string_view text);
    void WriteEscaped(std::string_view text);

    bool IsInside(GroupType type) const { return !_groups.empty() && _groups.back() == type; }
    void WriteComma();
    void OpenGroup(GroupType type);
    void CloseGroup();
    void WriteLineBreak();

    TextBuffer _text;
    std::vector<GroupType> _groups;
    bool _comma = false;
    bool _objectKeyWritten = false;
};

// What every record calls is defined here, so that it can be inlined wherever the writer's type is known.

namespace detail {
/// The bytes that stand for themselves in a string, whatever follows them.
inline constexpr auto kIsPlainJsonByte = [] {
    std::array<bool, 256> table{};
    for (int c = ' '; c <= '~'; ++c) table[c] = c != '"' && c != '\\';
    return table;
}();
}  // namespace detail

inline void JsonWriter::WriteNull() {
    WriteWord("null");
}

inline void JsonWriter::Write(bool value) {
    value ? WriteWord("true") : WriteWord("false");
}

inline void JsonWriter::Write(std::int64_t value) {
    constexpr std::size_t kMaxLength = 20;
    BeginValue();
    char* out = _text.Reserve(kMaxLength);
    _text.Commit(std::to_chars(out, out + kMaxLength, value).ptr);
    EndValue();
}

inline void JsonWriter::Write(std::string_view value) {
    BeginValue();
    WriteQuoted(value);
    EndValue();
}

inline void JsonWriter::ObjectKey(std::string_view key) {
    if (_comma) WriteComma();
    WriteQuoted(key);
    _text.Append(':');
    _objectKeyWritten = true;
}

inline void JsonWriter::BeginValue() {
    if (!_objectKeyWritten && IsInside(GroupType::Object))
        ThrowMisuse("Attempted to write a value when an object key was expected.");
    if (_comma) WriteComma();
}

inline void JsonWriter::EndValue() {
    _comma = true;
    _objectKeyWritten = false;
}

inline void JsonWriter::WriteWord(std::string_view word) {
    BeginValue();
    _text.Append(word);
    EndValue();
}

inline void JsonWriter::WriteQuoted(std::string_view text) {
    char* out = _text.Reserve(text.size() + 2);
    *out++ = '"';
    std::size_t plain = 0;
    for (; plain < text.size() && detail::kIsPlainJsonByte[static_cast<unsigned char>(text[plain])]; ++plain)
        out[plain] = text[plain];
    _text.Commit(out + plain);
    if (plain < text.size()) WriteEscaped(text.substr(plain));
    _text.Append('"');
}

inline void JsonWriter::WriteComma() {
    _text.Append(',');
    _comma = false;
    if (PrettyPrint) WriteLineBreak();
}

}  // namespace Qorva
