// JsonWriter: streams JSON into a text in memory.
#pragma once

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

    using IJsonWriter::Write;
    void WriteNull() final;
    void Write(bool value) final;
    void Write(std::int64_t value) final;
    void Write(float value) final;
    void Write(double value) final;
    void Write(std::string_view value) final;
    void WriteSerialized(std::string_view json, bool validate = true) final;
    void ArrayBegin() final;
    void ArrayEnd() final;
    void ObjectBegin() final;
    void ObjectEnd() final;
    void ObjectKey(std::string_view key) final;

    /// Valid until the next write.
    std::string_view Text() const { return _text.View(); }

    // The layout. A change applies from the next line break on.
    bool PrettyPrint;
    std::string TabString = "\t";

private:
    enum class GroupType : char { Array, Object };
    class ValidatingCopier;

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

}  // namespace Qorva
