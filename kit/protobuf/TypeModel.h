// The type model behind the protocol-buffer serializer: it knows the program's record types, their field numbers and
// their wire form, and can show a value as text. A build step is meant to generate one for the program's records;
// until it does, GeneratedSerializer stands in for it and knows no type.
#pragma once

#include <any>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <typeindex>

#include "base/types/EnumNames.h"

namespace Qorva {

class DisplayableTypeModel {
public:
    virtual ~DisplayableTypeModel() = default;

    /// The model's number for the type, or -1 for a type it does not know.
    virtual int GetKey(std::type_index type) const = 0;
    /// Writes the value, whose type has the key, in the wire format. Throws on failure.
    virtual void Serialize(int key, const std::any& value, std::ostream& stream) const = 0;
    /// Reads a value of the type that has the key, into `value` when that holds one. Throws on failure.
    virtual std::any Deserialize(int key, std::istream& stream, std::any value) const = 0;
    /// A readable text of the value; `compact` leaves the line feeds out.
    virtual std::string DisplayProtoBuf(const std::any& value, bool compact) const = 0;
};

/// The stand-in for a generated model: it knows no type, writes nothing, reads the number -1 instead of a value and
/// shows every value as the empty text.
class GeneratedSerializer final : public DisplayableTypeModel {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.ProtoBuf.GeneratedSerializer";

    int GetKey(std::type_index) const override { return -1; }
    void Serialize(int key, const std::any& value, std::ostream& stream) const override;
    std::any Deserialize(int, std::istream&, std::any) const override { return -1; }
    std::string DisplayProtoBuf(const std::any&, bool) const override { return {}; }
};

/// Converts a member's text form on its way into and out of the wire format. The member is marked with a
/// ProtoConverter that names the converter.
class IProtoConverter {
public:
    virtual ~IProtoConverter() = default;

    virtual std::string GetReadString(const std::string& valueStr) const = 0;
    virtual std::string GetWriteString(const std::string& valueStr) const = 0;
    virtual std::type_index GetFieldType() const = 0;
};

// What a record type declares for a generated model to read.

/// The converter to use for a member.
struct ProtoConverter {
    std::type_index converter;
};

/// The record type is a subtype of `baseType`, under the field number `tag`.
struct ProtoDerivedFromData {
    int tag;
    std::type_index baseType;
};

/// A type to leave out.
struct ProtoExclude {
    std::type_index excludeType;
};

enum class DeserializationError {
    NoError = 1,
    InvalidFormat = -1,
    WrongVersion = -2,
};

constexpr auto EnumNames(DeserializationError) {
    return base::NameTable<DeserializationError>({
        {DeserializationError::NoError, "NoError"},
        {DeserializationError::InvalidFormat, "InvalidFormat"},
        {DeserializationError::WrongVersion, "WrongVersion"},
    });
}

}  // namespace Qorva
