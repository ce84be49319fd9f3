#include "kit/json/JsonPatchOperation.h"

#include "base/text/Format.h"
#include "kit/json/Json.h"

namespace Qorva {
namespace {

struct Members {
    std::string op;
    std::optional<std::string> from;
    std::optional<std::string> path;
    std::optional<JsonFragment> value;
};

std::string ReadRequiredText(JsonReader& reader, std::string_view name) {
    auto text = reader.ReadText();
    if (!text) throw base::FormatException(base::Format("The \"{0}\" of a patch operation is null.", name));
    return std::move(*text);
}

Members ReadMembers(JsonReader& reader) {
    Members members;
    while (const auto key = reader.ReadKey()) {
        if (*key == "op") {
            members.op = ReadRequiredText(reader, "op");
        } else if (*key == "path") {
            members.path = ReadRequiredText(reader, "path");
        } else if (*key == "from") {
            members.from = reader.ReadText();
        } else if (*key == "value") {
            members.value.reset();
            if (const base::Value value = reader.ReadObject(); !value.IsNull())
                members.value.emplace(Json::Serialize(value));
        } else {
            reader.IgnoreObject();
        }
    }
    return members;
}

}  // namespace

std::unique_ptr<JsonPatchOperation> JsonPatchOperation::Parse(JsonReader& reader) {
    if (!reader.ReadObjectStart()) return nullptr;
    const auto [op, from, path, value] = ReadMembers(reader);

    if (op == JsonPatchOperationAdd::kOp) return std::make_unique<JsonPatchOperationAdd>(path, value);
    if (op == JsonPatchOperationRemove::kOp) return std::make_unique<JsonPatchOperationRemove>(path);
    if (op == JsonPatchOperationReplace::kOp) return std::make_unique<JsonPatchOperationReplace>(path, value);
    if (op == JsonPatchOperationCopy::kOp) return std::make_unique<JsonPatchOperationCopy>(from, path);
    if (op == JsonPatchOperationMove::kOp) return std::make_unique<JsonPatchOperationMove>(from, path);
    if (op == JsonPatchOperationTest::kOp) return std::make_unique<JsonPatchOperationTest>(path, value);
    throw base::Exception(base::Format("Unexpected operation type: {0}", op));
}

JsonFragment JsonPatchOperation::ToJson() const {
    JsonFragment fragment;
    ToJson(fragment);
    return fragment;
}

void JsonPatchOperation::Write(JsonFragment& fragment, std::string_view op, const std::optional<std::string>* from,
                               const std::optional<JsonFragment>* value) const {
    fragment.ObjectBegin();
    fragment.Put("op", op);
    if (from) fragment.Put("from", *from);
    fragment.Put("path", Path);
    if (value) fragment.Put("value", *value);
    fragment.ObjectEnd();
}

JsonPatchOperationUtil::Document JsonPatchOperationUtil::Parse(std::string text) {
    JsonReader reader(std::move(text));
    return JsonReaderUtils::ParseList(reader, JsonPatchOperation::Parse);
}

JsonFragment JsonPatchOperationUtil::ToJson(const Document& operations) {
    JsonFragment fragment;
    ToJson(operations, fragment);
    return fragment;
}

void JsonPatchOperationUtil::ToJson(const Document& operations, JsonFragment& fragment) {
    if (!operations) return fragment.WriteNull();
    fragment.ArrayBegin();
    for (const auto& operation : *operations) operation ? operation->ToJson(fragment) : fragment.WriteNull();
    fragment.ArrayEnd();
}

}  // namespace Qorva
