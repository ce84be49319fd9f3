// Value: data whose type is known only at run time, such as a parsed JSON document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/text/Numbers.h"
#include "base/time/DateTime.h"
#include "base/values/Decimal.h"
#include "base/values/OrderedMap.h"

namespace base {

class Value;
using List = std::vector<Value>;
using Dictionary = OrderedMap<std::string, Value>;

/// Copies are deep. Every integer is held exactly: as std::int64_t, or as std::uint64_t when it is too large for that.
/// A float stays a float, since its text has fewer digits than a double's. Values of different kinds are never equal.
class Value {
public:
    using Variant = std::variant<std::nullptr_t, bool, char16_t, std::int64_t, std::uint64_t, float, double, Decimal,
                                 DateTime, std::string, List, Dictionary>;

    // Copying and destroying twelve kinds is a lot of code, which is compiled once.
    Value() noexcept;
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Value(std::nullptr_t) : Value() {}
    template <std::same_as<bool> T>  // A template, so that pointers do not convert.
    Value(T value) : _data(value) {}
    Value(char16_t value) : _data(value) {}
    template <Integer T>
    Value(T value)
        : _data(std::in_range<std::int64_t>(value) ? Variant(static_cast<std::int64_t>(value))
                                                   : Variant(static_cast<std::uint64_t>(value))) {}
    Value(float value) : _data(value) {}
    Value(double value) : _data(value) {}
    Value(Decimal value) : _data(value) {}
    Value(DateTime value) : _data(value) {}
    Value(const char* value);
    Value(std::string_view value);
    Value(std::string value);
    Value(List value);
    Value(Dictionary value);
    template <typename T>
    Value(std::optional<T> value) : Value(value ? Value(std::move(*value)) : Value()) {}

    bool IsNull() const { return Is<std::nullptr_t>(); }

    template <typename T>
    bool Is() const {
        return std::holds_alternative<T>(_data);
    }

    /// Null when the value is of another kind. Nothing is converted.
    template <typename T>
    const T* GetIf() const {
        return std::get_if<T>(&_data);
    }
    template <typename T>
    T* GetIf() {
        return std::get_if<T>(&_data);
    }

    /// Throws InvalidCastException when the value is of another kind.
    template <typename T>
    const T& Get() const {
        if (const T* held = GetIf<T>()) return *held;
        ThrowWrongKind();
    }

    template <typename TVisitor>
    decltype(auto) Visit(TVisitor&& visitor) const {
        return std::visit(std::forward<TVisitor>(visitor), _data);
    }

    /// "Null", "Boolean", "Int64", "String", "List" and so on, for messages.
    std::string_view KindName() const;
    /// The invariant text of a single value; empty for null; the kind's name for a list or a dictionary.
    std::string ToString(std::string_view pattern = {}) const;

    bool operator==(const Value& other) const;

private:
    [[noreturn]] void ThrowWrongKind() const;

    Variant _data;
};

/// Makes one visitor of several lambdas.
template <typename... TLambdas>
struct Overloaded : TLambdas... {
    using TLambdas::operator()...;
};
template <typename... TLambdas>
Overloaded(TLambdas...) -> Overloaded<TLambdas...>;

}  // namespace base
