// Json: JSON text to and from plain values, for data that has no fixed record type.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "base/values/Value.h"

namespace Qorva {

/// Usable from any thread.
class Json {
public:
    /// The first value of the text; what follows it is ignored. A number is a std::int64_t, or a double if it has a
    /// point or an exponent. Whatever is malformed gives null in its place, and so does a text that nests too deep.
    /// Only a bad "\u" escape throws: base::FormatException, or base::OverflowException when it is cut off.
    static base::Value Deserialize(std::string_view text);
    /// Reads the stream to its end.
    static base::Value Deserialize(std::istream& stream);

    /// Compact text in plain ASCII: every other character is escaped. A list or dictionary nested deeper than 256
    /// levels, which Deserialize() would refuse, is written as null.
    static std::string Serialize(const base::Value& value);
    static std::string Serialize(const base::Dictionary& dictionary);
    static std::string Serialize(const base::List& list);

    /// Objects are spread over lines and indented with tabs.
    static std::string SerializeHumanReadable(const base::Value& value);
    static std::string SerializeHumanReadable(const base::Dictionary& dictionary);
};

/// A log argument that serializes its dictionary only if the line is written.
struct JsonToStringWrapper {
    const base::Dictionary& json;

    std::string ToString() const { return Json::SerializeHumanReadable(json); }
};

}  // namespace Qorva
