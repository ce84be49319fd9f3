/*
 * Builds, copies, compares and prints a variant that can hold lists and dictionaries of its own
 * type. The variant's index tells the kind, which names it in texts and errors.
 */
#include "base/values/Value.h"

#include "base/text/Format.h"

namespace base {

Value::Value() noexcept = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value::~Value() = default;

// Both go through a temporary, since `other` may be an element of this value.
Value& Value::operator=(const Value& other) {
    return *this = Value(other);
}

Value& Value::operator=(Value&& other) noexcept {
    // Assigning directly could destroy the list that holds `other` before its data had been moved
    // out.
    _data = Variant(std::move(other._data));
    return *this;
}

// A null pointer becomes a null value, since a std::string must not be built from one.
Value::Value(const char* value) : Value(value ? Value(std::string(value)) : Value()) {}
Value::Value(std::string_view value) : _data(std::string(value)) {}
Value::Value(std::string value) : _data(std::move(value)) {}
Value::Value(List value) : _data(std::move(value)) {}
Value::Value(Dictionary value) : _data(std::move(value)) {}

std::string_view Value::KindName() const {
    // The order must follow the alternatives of Variant, because its index picks the name. The
    // assertion catches a missing name, not two swapped ones.
    static constexpr std::string_view kNames[] = {"Null",   "Boolean", "Char",     "Int64",  "UInt64", "Single",
                                                  "Double", "Decimal", "DateTime", "String", "List",   "Dictionary"};
    static_assert(std::size(kNames) == std::variant_size_v<Variant>);
    return kNames[_data.index()];
}

std::string Value::ToString(std::string_view pattern) const {
    return Visit(Overloaded{[this](const List&) { return std::string(KindName()); },
                            [this](const Dictionary&) { return std::string(KindName()); },
                            [pattern](const auto& single) { return ToText(single, pattern); }});
}

bool Value::operator==(const Value& other) const {
    return _data == other._data;
}

void Value::ThrowWrongKind() const {
    throw InvalidCastException(Format("A value of the kind {0} was not expected here.", KindName()));
}

}  // namespace base
