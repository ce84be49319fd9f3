/*
 * Turns JSON text into a tree of base::Value and back, and holds what the header's templates need
 * whatever the record's type. Text goes through the parser into the parser's own tree, and
 * ToValue() copies that into values. The templates then walk those twice, first to check and then
 * to apply, so an unsuitable number is thrown out before a record is touched. Printing goes the
 * other way, from the inside out.
 */
#include "platform/engine/storage/FieldJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/text/Format.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Counted from 0 at the outermost object, scalars included: in {"a":[1]} the 1 is at depth 2. It
// bounds the recursion of ToValue().
constexpr int kMaxDepth = 64;

base::Value ToValue(const Json& json, int depth) {
    if (depth > kMaxDepth) throw JsonException("The JSON is nested too deeply.");
    if (json.is_object()) {
        base::Dictionary object;
        for (const auto& member : json.items()) object.Set(member.key(), ToValue(member.value(), depth + 1));
        return object;
    }
    if (json.is_array()) {
        base::List list;
        for (const auto& element : json) list.push_back(ToValue(element, depth + 1));
        return list;
    }
    if (json.is_boolean()) return json.get<bool>();
    // Unsigned comes first, because is_number_integer() holds for unsigned numbers too. In the
    // other order 18446744073709551615 would come out as -1.
    if (json.is_number_unsigned()) return json.get<std::uint64_t>();
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) return json.get<std::string>();
    return nullptr;
}

std::string Quote(const std::string& text) {
    // With the replace handler, bytes that are not UTF-8 become the replacement character; the
    // default handler would throw and fail the whole text.
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// JSON has no number for what is not finite, so that is stored as its name.
std::string PrintFloating(std::floating_point auto number) {
    const std::string text = base::FormatNumber(number, "R");
    return std::isfinite(number) ? text : Quote(text);
}

}  // namespace

base::Value Fields::ParseObject(std::string_view json) {
    // The parser's own messages quote the input, which may hold secrets.
    const Json parsed = Json::parse(json, nullptr, false);
    // With exceptions off, a failed parse shows only as a discarded result. The parser takes a NUL
    // for the end of the input and would ignore what follows it, so a NUL is looked for
    // separately, with a view of explicit length 1.
    if (parsed.is_discarded() || base::Contains(json, std::string_view("\0", 1)))
        throw JsonException("The text is not valid JSON.");
    if (!parsed.is_object()) throw JsonException("The JSON is not an object.");
    return ToValue(parsed, 0);
}

std::string Fields::Print(const base::Value& value) {
    return value.Visit(base::Overloaded{[](const base::Dictionary& object) {
                                            std::vector<std::string> members;
                                            for (const auto& [name, member] : object)
                                                members.push_back(Quote(name) + ":" + Print(member));
                                            return "{" + base::Join(members, ",") + "}";
                                        },
                                        [](const base::List& list) {
                                            std::vector<std::string> elements;
                                            for (const auto& element : list) elements.push_back(Print(element));
                                            return "[" + base::Join(elements, ",") + "]";
                                        },
                                        [](const std::string& text) { return Quote(text); },
                                        [](const bool& truth) { return std::string(truth ? "true" : "false"); },
                                        [](const float& number) { return PrintFloating(number); },
                                        [](const double& number) { return PrintFloating(number); },
                                        [](const auto& integer) { return base::ToText(integer); }});
}

template <std::floating_point T>
T Fields::ReadFloating(const Source& source) {
    // From the number's text, since narrowing a double would round a second time.
    const std::string text = source.value.ToString("R");
    T number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    // A number must be finite and a text must not be: the text "1.5" is refused, as is 1e300 for a
    // float, which from_chars reports as out of range.
    if (!whole || source.value.Is<std::string>() == std::isfinite(number)) ThrowUnsuitable(source);
    return number;
}

// The header calls this template without its body, so both types are instantiated here for the
// linker.
template float Fields::ReadFloating(const Source&);
template double Fields::ReadFloating(const Source&);

// Gives the kind but not the value, which may be secret. An element of a vector goes by the
// vector's name, and the outermost record by an empty one.
void Fields::ThrowUnsuitable(const Source& source) {
    throw JsonException(
        base::Format("The field '{0}' cannot hold this value of the kind {1}.", source.name, source.value.KindName()));
}

}  // namespace engine
