// The part of JsonWriter that copies serialized text, checking it on the way.
#pragma once

#include "kit/json/JsonWriter.h"

namespace Qorva {

/// Judges each token only by the character before it, so that members without their braces pass. It works on the
/// writer's own stack of groups.
class JsonWriter::ValidatingCopier {
public:
    ValidatingCopier(JsonWriter& writer, std::string_view json) : _writer(writer), _json(json) {}

    /// Throws base::ArgumentException at the first fault.
    void Copy();

private:
    // Each of these copies the token at the position, and moves past it.
    void CopyToken();
    void CopyString();
    void CopyNumber();
    void CopyWord();
    void CopyComma();
    void CopyColon();
    void CopyOpener(GroupType type, std::string_view fault);
    void CopyCloser(GroupType type, std::string_view fault);

    void SkipEscape();
    bool HasValueEnded() const;

    /// `format` takes the position and the text.
    [[noreturn]] void Fail(std::string_view format) const;
    /// `format` takes the character at `character`, the position and the text.
    [[noreturn]] void FailNaming(std::size_t character, std::string_view format) const;
    template <typename... Args>
    [[noreturn]] void Throw(std::string_view format, const Args&... arguments) const;
    std::size_t Index() const;

    JsonWriter& _writer;
    const std::string_view _json;
    std::size_t _position = 0;
    char _previous = ' ';
};

}  // namespace Qorva
