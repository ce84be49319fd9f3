// JsonFragment: a piece of JSON text together with the writer that produces it.
#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "kit/json/JsonWriter.h"

namespace Qorva {

/// Bodies and stored records are written into a fragment, and fragments into each other, without being parsed again.
/// It need not be one whole value: a track event's fragment holds members without their braces.
class JsonFragment final : public JsonWriter {
public:
    JsonFragment() = default;
    template <std::same_as<bool> T>  // A template, so that a string literal is taken as text.
    explicit JsonFragment(T prettyPrint) : JsonWriter(prettyPrint) {}
    /// Validates the text and lays it out anew. Throws base::ArgumentException.
    explicit JsonFragment(std::string_view json, bool prettyPrint = false) : JsonWriter(prettyPrint) {
        WriteSerialized(json);
    }

    void WriteTo(std::string& builder) const { builder += Text(); }
    std::string ToString() const { return std::string(Text()); }

    bool operator==(const JsonFragment& other) const { return Text() == other.Text(); }
    /// Of the text, so that equal fragments hash equally. It may differ from one build to the next: it is not stored.
    std::size_t GetHashCode() const { return std::hash<std::string_view>()(Text()); }
};

}  // namespace Qorva

template <>
struct std::hash<Qorva::JsonFragment> {
    std::size_t operator()(const Qorva::JsonFragment& fragment) const { return fragment.GetHashCode(); }
};
