// The serializer. Deserialize() shares its parser with Json, in JsonDeserialize.cpp.
#include "kit/json/JsonCoroutine.h"

#include "base/time/Clock.h"
#include "kit/json/Escapes.h"
#include "kit/json/Json.h"

namespace Qorva {
namespace {

constexpr std::chrono::milliseconds kSlice(5);

base::TimeSpan EndOfSlice() {
    return base::Clock::Current().Monotonic() + kSlice;
}

}  // namespace

void JsonCoroutine::Serialize(const base::Value& obj, std::string& builder) {
    if (obj.IsNull()) return;
    std::string text;
    Serializer serializer(obj, text);
    for (auto slices = serializer.Serialize(); slices.MoveNext();) continue;
    builder += text;
}

base::Routine JsonCoroutine::Serializer::Serialize() {
    std::vector<base::Routine> open;
    open.push_back(WriteValue(&_obj));

    for (base::TimeSpan deadline = EndOfSlice(); !open.empty();) {
        if (!open.back().MoveNext()) {
            open.pop_back();
        } else if (auto* element = std::get_if<base::Routine>(&open.back().Current())) {
            open.push_back(std::move(*element));
        } else if (base::Clock::Current().Monotonic() > deadline) {
            co_yield base::NextFrame();
            deadline = EndOfSlice();
        }
    }
}

base::Routine JsonCoroutine::Serializer::WriteValue(const base::Value* value) {
    const bool isGroup = value->Is<base::Dictionary>() || value->Is<base::List>();
    // As Json writes it: a group nested deeper than a reader takes stands as null, so that the text reads back whole.
    if (isGroup && _groups == kMaxJsonDepth) {
        _builder += "null";
        return {};
    }
    if (const auto* dictionary = value->GetIf<base::Dictionary>()) return WriteObject(dictionary);
    if (const auto* list = value->GetIf<base::List>()) return WriteArray(list);
    _builder += Json::Serialize(*value);
    return {};
}

base::Routine JsonCoroutine::Serializer::WriteObject(const base::Dictionary* dictionary) {
    _builder += dictionary->empty() && MakeHumanReadable ? "{\n" : "{";
    ++_groups;
    ++_depth;
    std::string_view separator;
    for (const auto& [key, value] : *dictionary) {
        _builder += std::exchange(separator, ",");
        StartLine();
        _builder += Json::Serialize(base::Value(key)) + (MakeHumanReadable ? " : " : ":");
        co_yield WriteValue(&value);
        co_yield base::NextFrame();
    }
    --_depth;
    StartLine();
    _builder += '}';
    --_groups;
}

base::Routine JsonCoroutine::Serializer::WriteArray(const base::List* list) {
    _builder += '[';
    ++_groups;
    std::string_view separator;
    for (const auto& element : *list) {
        _builder += std::exchange(separator, ",");
        co_yield WriteValue(&element);
        co_yield base::NextFrame();
    }
    _builder += ']';
    --_groups;
}

void JsonCoroutine::Serializer::StartLine() {
    if (MakeHumanReadable) _builder.append("\n").append(_depth, '\t');
}

}  // namespace Qorva
