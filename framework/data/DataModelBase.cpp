/*
 * Fills a tuning model from its JSON resource, at once or through a task. Both ways build the path
 * from the virtual GetFileName(), verify that a text was found and end in Read(), which refuses an
 * empty text and writes the fields into this same object.
 */
#include "framework/data/DataModelBase.h"

#include "base/files/Files.h"
#include "framework/data/JsonSerializer.h"
#include "framework/logging/Assertions.h"
#include "platform/engine/scene/Resources.h"

namespace VeskEngineCore {

std::string DataModelBase::GetFilePath() const {
    return base::JoinPath(kDataModelsBaseFolder, GetFileName());
}

void DataModelBase::Load() {
    const auto text = engine::Resources::LoadText(GetFilePath());
    Assertions::Verify(text.has_value(), "textAsset != null for DataModel: " + GetFileName());
    Read(*text);
}

base::Task<> DataModelBase::LoadAsync() {
    const auto request = engine::Resources::LoadTextAsync(GetFilePath());
    // Tied to the model's lifetime, since the lines after the wait use its members.
    const std::optional<std::string> text = co_await base::WhileAlive(_lifetime.Watch(), request);
    Assertions::Verify(text.has_value(), "Loaded TextAsset not null for DataModel: " + GetFileName());
    Read(*text);
}

void DataModelBase::Read(const std::string& text) {
    Assertions::VerifyNotNullOrEmpty(text, "Loaded TextAsset text for DataModel: " + GetFileName());
    JsonSerializer::DeserializeIntoObject(text, *this);
}

}  // namespace VeskEngineCore
