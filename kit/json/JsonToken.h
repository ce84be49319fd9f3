// JsonToken: the kinds of token in JSON text. Each has one bit, so that a set of kinds is their union.
#pragma once

#include <cstdint>

#include "base/types/EnumNames.h"

namespace Qorva {

// A new kind needs a free bit of its own, the next being 4096; a reused bit would make two kinds
// match each other in IsAnyOf.
enum class JsonToken : std::uint16_t {
    // Has no bit, so IsAnyOf is false for it whatever the set.
    Undefined = 0,
    Whitespace = 1,
    Null = 2,
    True = 4,
    False = 8,
    Text = 16,
    // A second name for the same value, which is why the name table lists Text alone.
    String = Text,
    Number = 32,
    ObjectBegin = 64,
    ObjectEnd = 128,
    ArrayBegin = 256,
    ArrayEnd = 512,
    Colon = 1024,
    Comma = 2048,
};

constexpr auto EnumNames(JsonToken) {
    using enum JsonToken;
    return base::NameTable<JsonToken>({{Undefined, "Undefined"},
                                       {Whitespace, "Whitespace"},
                                       {Null, "Null"},
                                       {True, "True"},
                                       {False, "False"},
                                       {Text, "Text"},
                                       {Number, "Number"},
                                       {ObjectBegin, "ObjectBegin"},
                                       {ObjectEnd, "ObjectEnd"},
                                       {ArrayBegin, "ArrayBegin"},
                                       {ArrayEnd, "ArrayEnd"},
                                       {Colon, "Colon"},
                                       {Comma, "Comma"}});
}

// The union need not be a named enumerator: Null | Text is 18, which the fixed underlying type can
// hold.
constexpr JsonToken operator|(JsonToken a, JsonToken b) {
    return static_cast<JsonToken>(base::ToUnderlying(a) | base::ToUnderlying(b));
}

// True if the two share a bit. Against Null | Text, Text gives 16 & 18 = 16, a match, and Comma
// gives 2048 & 18 = 0, none.
constexpr bool IsAnyOf(JsonToken token, JsonToken kinds) {
    return (base::ToUnderlying(token) & base::ToUnderlying(kinds)) != 0;
}

}  // namespace Qorva
