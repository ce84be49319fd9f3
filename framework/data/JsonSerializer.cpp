/*
 * Makes a record from a type name known only at run time, through the function that
 * RegisterRecord() stored under that name. The stream form reads out the text, then calls the
 * other.
 */
#include "framework/data/JsonSerializer.h"

namespace VeskEngineCore::JsonSerializer {

std::any DeserializeNonGeneric(std::string_view typeName, std::string_view json) {
    const auto fromJson = base::TypeRegistry::Shared().FindFunction<detail::FromJson>(typeName, detail::kFromJson);
    if (!fromJson) throw base::ArgumentException("There is no record named '" + std::string(typeName) + "'.");
    return fromJson(json);
}

std::any DeserializeNonGeneric(std::string_view typeName, Stream& stream) {
    return DeserializeNonGeneric(typeName, FileUtils::GetStreamContents(stream));
}

}  // namespace VeskEngineCore::JsonSerializer
