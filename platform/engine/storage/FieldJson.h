// Field-name JSON: records to and from JSON objects whose keys are the names of their fields.
//
//     struct Rock : Identifiable {
//         void DescribeFields(engine::Fields& fields) {
//             Identifiable::DescribeFields(fields);
//             fields("_speed", _speed);
//         }
//         void OnAfterDeserialize();   // Optional, as is OnBeforeSerialize().
//         float _speed = 1;
//     };
//
// A field is a truth value, a number, an enumeration (stored as its number), a text, a record or a vector of these.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/values/Value.h"

namespace engine {

using JsonException = base::NamedException<"JsonException", base::FormatException>;

class Fields;

template <typename T>
concept Record = requires(T& record, Fields& fields) {
    record.DescribeFields(fields);
};

/// One compact object, with the fields in the order described. Floating numbers read back equal.
template <Record T>
std::string ToJson(const T& record);

/// Sets the fields that the text names, keeps the others, and ignores unknown keys and nulls. The elements of a vector
/// are made anew. Throws JsonException, and changes nothing, for a text that is not one JSON object, is nested too
/// deeply, or holds a value that does not suit its field.
template <Record T>
void FromJsonOverwrite(std::string_view json, T& record);

template <Record T>
T FromJson(std::string_view json) {
    T record;
    FromJsonOverwrite(json, record);
    return record;
}

/// What a record lists its fields to, for reading and for writing alike.
class Fields {
public:
    template <typename T>
    void operator()(std::string_view name, T& field) {
        if (_output)
            _output->Set(std::string(name), Write(field));
        else if (const base::Value* value = _input->Find(name))
            Read({*value, name, _pass}, field);
    }

private:
    template <Record T>
    friend std::string ToJson(const T&);
    template <Record T>
    friend void FromJsonOverwrite(std::string_view, T&);

    enum class Pass { Check, Apply };

    /// A value on its way into the field of that name.
    struct Source {
        const base::Value& value;
        std::string_view name;
        Pass pass;
    };

    explicit Fields(base::Dictionary& output) : _output(&output) {}
    Fields(const base::Dictionary& input, Pass pass) : _input(&input), _pass(pass) {}

    static base::Value ParseObject(std::string_view json);
    static std::string Print(const base::Value& value);
    template <std::floating_point T>
    static T ReadFloating(const Source& source);
    [[noreturn]] static void ThrowUnsuitable(const Source& source);

    template <typename T>
    static base::Value Write(T& field) {
        if constexpr (Record<T>) {
            if constexpr (requires { field.OnBeforeSerialize(); }) field.OnBeforeSerialize();
            base::Dictionary object;
            Fields fields(object);
            field.DescribeFields(fields);
            return object;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(field);
        } else {
            return field;
        }
    }

    template <typename T>
    static base::Value Write(std::vector<T>& field) {
        base::List list;
        for (T& element : field) list.push_back(Write(element));
        return list;
    }

    template <typename T>
    static void Read(const Source& source, T& field) {
        if (source.value.IsNull()) return;
        if constexpr (Record<T>) {
            Fields fields(Expect<base::Dictionary>(source), source.pass);
            field.DescribeFields(fields);
            if constexpr (requires { field.OnAfterDeserialize(); })
                if (source.pass == Pass::Apply) field.OnAfterDeserialize();
        } else if (T value = ReadSingle<T>(source); source.pass == Pass::Apply) {
            field = std::move(value);
        }
    }

    template <typename T>
    static void Read(const Source& source, std::vector<T>& field) {
        if (source.value.IsNull()) return;
        std::vector<T> elements;
        for (const base::Value& element : Expect<base::List>(source))
            Read({element, source.name, source.pass}, elements.emplace_back());
        if (source.pass == Pass::Apply) field = std::move(elements);
    }

    template <typename T>
    static T ReadSingle(const Source& source) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(ReadSingle<std::underlying_type_t<T>>(source));
        } else if constexpr (base::Integer<T>) {
            // By way of its text, a whole number of any kind is read exactly, and checked against the range.
            const bool isText = source.value.Is<std::string>();
            if (const auto number = base::ParseInteger<T>(source.value.ToString("R")); number && !isText)
                return *number;
            ThrowUnsuitable(source);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ReadFloating<T>(source);
        } else {
            return Expect<T>(source);
        }
    }

    template <typename T>
    static const T& Expect(const Source& source) {
        if (const T* value = source.value.GetIf<T>()) return *value;
        ThrowUnsuitable(source);
    }

    base::Dictionary* _output = nullptr;
    const base::Dictionary* _input = nullptr;
    Pass _pass = Pass::Check;
};

template <Record T>
std::string ToJson(const T& record) {
    // One field list serves both directions, so it is not const; writing only reads through it.
    return Fields::Print(Fields::Write(const_cast<T&>(record)));
}

template <Record T>
void FromJsonOverwrite(std::string_view json, T& record) {
    const base::Value object = Fields::ParseObject(json);
    for (const auto pass : {Fields::Pass::Check, Fields::Pass::Apply}) Fields::Read({object, "", pass}, record);
}

}  // namespace engine
