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
    virtual void Write(std::int32_t value) = 0;
    virtual void Write(std::int64_t value) = 0;
    /// 7 significant digits.
    virtual void Write(float value) = 0;
    /// 15 significant digits.
    virtual void Write(double value) = 0;
    virtual void Write(std::string_view value) = 0;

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

    // A key and its value.
    virtual void PutNull(std::string_view key) = 0;
    virtual void Put(std::string_view key, bool value) = 0;
    virtual void Put(std::string_view key, std::int32_t value) = 0;
    virtual void Put(std::string_view key, std::int64_t value) = 0;
    virtual void Put(std::string_view key, float value) = 0;
    virtual void Put(std::string_view key, double value) = 0;
    virtual void Put(std::string_view key, std::string_view value) = 0;
    /// With empty text it leaves the member out.
    virtual void PutSerialized(std::string_view key, std::string_view json) = 0;

    virtual void ArrayBegin() = 0;
    virtual void ArrayEnd() = 0;
    virtual void ObjectBegin() = 0;
    virtual void ObjectEnd() = 0;
    /// Nothing checks that a key stands in an object, or that a value follows it. The value may be a group, which then
    /// wants keys of its own like any other object.
    virtual void ObjectKey(std::string_view key) = 0;

    /// A key and a value of any other kind that Write() takes.
    template <typename T>
    void Put(std::string_view key, const T& value) {
        ObjectKey(key);
        Write(value);
    }
    /// With empty text it leaves the member out.
    void Put(std::string_view key, const JsonFragment& fragment);
};

}  // namespace Qorva
