// The operations of a JSON Patch document (RFC 6902), as records that can be read and written. Nothing applies them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/json/JsonFragment.h"
#include "kit/json/JsonReader.h"

namespace Qorva {

class JsonPatchOperation {
public:
    /// Null for a JSON null. Throws ParseException for malformed text, and base::Exception for an unknown "op" or a
    /// null "op" or "path". A value passes through the object model, so its numbers pass through a double.
    static std::unique_ptr<JsonPatchOperation> Parse(JsonReader& reader);

    virtual ~JsonPatchOperation() = default;

    virtual void ToJson(JsonFragment& fragment) const = 0;
    JsonFragment ToJson() const;

    const std::optional<std::string> Path;

protected:
    explicit JsonPatchOperation(std::optional<std::string> path) : Path(std::move(path)) {}

    /// Leaves out the members that are null pointers.
    void Write(JsonFragment& fragment, std::string_view op, const std::optional<std::string>* from,
               const std::optional<JsonFragment>* value) const;
};

struct JsonPatchOperationRemove final : JsonPatchOperation {
    static constexpr std::string_view kOp = "remove";

    explicit JsonPatchOperationRemove(std::optional<std::string> path) : JsonPatchOperation(std::move(path)) {}

    using JsonPatchOperation::ToJson;
    void ToJson(JsonFragment& fragment) const override { Write(fragment, kOp, nullptr, nullptr); }
};

template <base::FixedString Op>
struct JsonPatchOperationWithValue final : JsonPatchOperation {
    static constexpr std::string_view kOp = Op.View();

    JsonPatchOperationWithValue(std::optional<std::string> path, std::optional<JsonFragment> value)
        : JsonPatchOperation(std::move(path)), Value(std::move(value)) {}

    using JsonPatchOperation::ToJson;
    void ToJson(JsonFragment& fragment) const override { Write(fragment, kOp, nullptr, &Value); }

    const std::optional<JsonFragment> Value;
};

template <base::FixedString Op>
struct JsonPatchOperationWithSource final : JsonPatchOperation {
    static constexpr std::string_view kOp = Op.View();

    JsonPatchOperationWithSource(std::optional<std::string> from, std::optional<std::string> path)
        : JsonPatchOperation(std::move(path)), From(std::move(from)) {}

    using JsonPatchOperation::ToJson;
    void ToJson(JsonFragment& fragment) const override { Write(fragment, kOp, &From, nullptr); }

    const std::optional<std::string> From;
};

using JsonPatchOperationAdd = JsonPatchOperationWithValue<"add">;
using JsonPatchOperationReplace = JsonPatchOperationWithValue<"replace">;
using JsonPatchOperationTest = JsonPatchOperationWithValue<"test">;
using JsonPatchOperationCopy = JsonPatchOperationWithSource<"copy">;
using JsonPatchOperationMove = JsonPatchOperationWithSource<"move">;

/// Whole documents. No document, and a null among its operations, are both the JSON null.
struct JsonPatchOperationUtil {
    using Document = std::optional<std::vector<std::unique_ptr<JsonPatchOperation>>>;

    static Document Parse(std::string text);
    static JsonFragment ToJson(const Document& operations);
    static void ToJson(const Document& operations, JsonFragment& fragment);
};

}  // namespace Qorva
