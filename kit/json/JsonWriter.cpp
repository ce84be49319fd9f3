#include "kit/json/JsonWriter.h"

#include "base/errors/Exception.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"
#include "kit/json/Escapes.h"
#include "kit/json/ValidatingCopier.h"

namespace Qorva {
namespace {

bool IsPlain(char c) {
    return detail::kIsPlainJsonByte[static_cast<unsigned char>(c)];
}

constexpr bool IsControl(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

}  // namespace

void JsonWriter::ThrowMisuse(const char* message) {
    throw base::InvalidOperationException(message);
}

void JsonWriter::Write(float value) {
    BeginValue();
    _text.Commit(base::WriteNumber(_text.Reserve(base::kMaxNumberLength), value));
    EndValue();
}

void JsonWriter::Write(double value) {
    BeginValue();
    _text.Commit(base::WriteNumber(_text.Reserve(base::kMaxNumberLength), value));
    EndValue();
}

void JsonWriter::WriteSerialized(std::string_view json, bool validate) {
    const std::string_view content = base::Trim(json);
    // Counting empty text as a value written would put a comma before the next one with nothing in between: "[,1]".
    if (content.empty()) return;

    const bool closesGroup = validate && (content.front() == ']' || content.front() == '}');
    if (_comma && !closesGroup) WriteComma();
    if (validate)
        ValidatingCopier(*this, json).Copy();
    else
        _text.Append(json);

    // No comma may follow text that stops where a value is still to come. Counting every text as one whole value, as
    // is done for the other writes, would put a comma after a key's colon, "a":,1 and {"a":,"b":1}, or refuse the
    // key's value inside an object: text that ends in a colon leaves the value to the next write, as ObjectKey() does.
    _objectKeyWritten = content.back() == ':';
    _comma = !_objectKeyWritten && content.back() != '[' && content.back() != '{';
}

void JsonWriter::ArrayBegin() {
    BeginValue();
    OpenGroup(GroupType::Array);
}

void JsonWriter::ArrayEnd() {
    if (_groups.empty()) ThrowMisuse("Attempted to end an array while not in an array.");
    if (IsInside(GroupType::Object)) ThrowMisuse("Attempted to end an array while inside an object.");
    CloseGroup();
    EndValue();
}

void JsonWriter::ObjectBegin() {
    BeginValue();
    OpenGroup(GroupType::Object);
}

void JsonWriter::ObjectEnd() {
    if (_groups.empty()) ThrowMisuse("Attempted to end an object while not in an object.");
    if (IsInside(GroupType::Array)) ThrowMisuse("Attempted to end an object while inside an array.");
    CloseGroup();
    EndValue();
}

void JsonWriter::Clear() {
    _text.Clear();
    _groups.clear();
    _comma = false;
    _objectKeyWritten = false;
}

void JsonWriter::WriteEscaped(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t plain = position;
        while (position < text.size() && IsPlain(text[position])) ++position;
        _text.Append(text.substr(plain, position - plain));
        if (position == text.size()) break;
        if (text[position] == '"' || text[position] == '\\') {  // What a text of members is full of.
            char* out = _text.Reserve(2);
            out[0] = '\\';
            out[1] = text[position++];
            _text.Commit(out + 2);
            continue;
        }

        const std::size_t start = position;
        const char32_t character = base::DecodeUtf8(text, position);
        if (const auto letter = EscapeLetterOf(character)) {
            _text.Append('\\');
            _text.Append(*letter);
        } else if (IsControl(character)) {
            _text.Append("\\u" + base::FormatNumber(std::uint32_t{character}, "X4"));
        } else {
            _text.Append(character == base::kReplacementCharacter ? "\uFFFD" : text.substr(start, position - start));
        }
    }
}

void JsonWriter::OpenGroup(GroupType type) {
    _text.Append(type == GroupType::Array ? '[' : '{');
    _groups.push_back(type);
    // The key before a group is spent by the group. Leaving it marked until the next value or close clears it would
    // let the first value of an object opened after a key pass without a key of its own, as {"a":{1}, which no reader
    // takes.
    _objectKeyWritten = false;
    if (PrettyPrint) WriteLineBreak();
}

void JsonWriter::CloseGroup() {
    const char closer = IsInside(GroupType::Array) ? ']' : '}';
    _groups.pop_back();
    if (PrettyPrint) WriteLineBreak();
    _text.Append(closer);
}

void JsonWriter::WriteLineBreak() {
    _text.Append('\n');
    for (std::size_t level = 0; level < _groups.size(); ++level) _text.Append(TabString);
}

void JsonWriter::PutSerialized(std::string_view key, std::string_view json) {
    if (base::Trim(json).empty()) return;
    ObjectKey(key);
    WriteSerialized(json);
}

}  // namespace Qorva
