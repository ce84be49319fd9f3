// JsonSerializer: records to and from field-name JSON, as texts or in streams. Bad input throws engine::JsonException.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "base/types/TypeRegistry.h"
#include "framework/data/files/FileUtils.h"
#include "platform/engine/storage/FieldJson.h"

namespace VeskEngineCore::JsonSerializer {

std::string Serialize(const engine::Record auto& record) {
    return engine::ToJson(record);
}

/// Does nothing with a stream that cannot be written.
void Serialize(Stream& stream, const engine::Record auto& record) {
    if (stream.CanWrite()) FileUtils::PutStreamContents(stream, Serialize(record));
}

/// Fields that the text does not name keep their values.
void DeserializeIntoObject(std::string_view json, engine::Record auto& record) {
    engine::FromJsonOverwrite(json, record);
}

void DeserializeIntoObject(Stream& stream, engine::Record auto& record) {
    DeserializeIntoObject(FileUtils::GetStreamContents(stream), record);
}

/// `source` is a text or a stream.
template <engine::Record T>
T Deserialize(auto&& source) {
    T record;
    DeserializeIntoObject(source, record);
    return record;
}

namespace detail {
inline constexpr std::string_view kFromJson = "FromJson";
using FromJson = std::any(std::string_view json);
}  // namespace detail

/// Makes `T` known to DeserializeNonGeneric(), under its kTypeName.
template <engine::Record T>
void RegisterRecord() {
    base::TypeRegistry::Shared().RegisterFunction<detail::FromJson>(
        T::kTypeName, detail::kFromJson, [](std::string_view json) { return Deserialize<T>(json); });
}

// A new record of the type with that name. Throws base::ArgumentException for one that is not registered.
std::any DeserializeNonGeneric(std::string_view typeName, std::string_view json);
std::any DeserializeNonGeneric(std::string_view typeName, Stream& stream);

}  // namespace VeskEngineCore::JsonSerializer
