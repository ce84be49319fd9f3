// IJsonWriter: what records write themselves to, token by token.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Qorva {

class JsonFragment;

/// Misuse throws base::InvalidOperationException, and invalid serialized text base::ArgumentException. After either
/// the writer is to be abandoned.
class IJsonWriter {
public:
    virtual ~IJsonWriter() = default;

    virtual void WriteNull() = 0;
    virtual void Write(bool value) = 0;
    virtual void Write(std::int64_t value) = 0;
    /// 7 significant digits.
    virtual void Write(float value) = 0;
    /// 15 significant digits.
    virtual void Write(double value) = 0;
    virtual void Write(std::string_view value) = 0;

    void Write(std::int32_t value) { Write(std::int64_t{value}); }
    void Write(const char* value) { value ? Write(std::string_view(value)) : WriteNull(); }
    /// Any other pointer would pass for a bool.
    template <typename T>
    void Write(const T*) = delete;
    template <typename T>
    void Write(const std::optional<T>& value) {
        value ? Write(*value) : WriteNull();
    }
    /// Copies the fragment's text as it stands.
    void Write(const JsonFragment& fragment);

    /// Splices in text that was serialized elsewhere: values, or whole members of the open object. Validated text loses
    /// its white space and takes this writer's layout, and may open and close groups. Validation refuses all that would
    /// come out as text no reader takes: a word straight after a value ("1 true", "nullnull"), and a number that does
    /// not end in a digit ("1.", "[-]", "1e+"). Empty text changes nothing, so no comma stands before the next value.
    /// Text that ends in a key's colon, or in an opening bracket or brace, takes the next value without a comma.
    virtual void WriteSerialized(std::string_view json, bool validate = true) = 0;

    virtual void ArrayBegin() = 0;
    virtual void ArrayEnd() = 0;
    virtual void ObjectBegin() = 0;
    virtual void ObjectEnd() = 0;
    /// Nothing checks that a key stands in an object, or that a value follows it. The value may be a group, which then
    /// wants keys of its own like any other object.
    virtual void ObjectKey(std::string_view key) = 0;

    /// A key and its value.
    template <typename T>
    void Put(std::string_view key, const T& value) {
        ObjectKey(key);
        Write(value);
    }
    void PutNull(std::string_view key);
    // With empty text these two leave the member out.
    void Put(std::string_view key, const JsonFragment& fragment);
    void PutSerialized(std::string_view key, std::string_view json);
};

}  // namespace Qorva
