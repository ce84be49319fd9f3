/*
 * Loads tuning models at start-up, container by container. The loads of one container are all
 * created first and then awaited together, and its closing hook runs after the last of them.
 */
#include "framework/data/DataModelsLoader.h"

#include "base/tasks/Combinators.h"
#include "framework/logging/DebugLog.h"
#include "framework/logging/RichTextExtensions.h"

namespace VeskEngineCore {
namespace {

base::Task<> LoadModel(DataModelsContainer* container, DataModelBase* model) {
    // If the load throws, the line below is skipped, so the hook hears of loaded models alone.
    co_await container->Await(model->LoadAsync());
    container->OnDataModelLoaded(model->GetName());
}

}  // namespace

void DataModelsContainer::OnDataModelLoaded(const std::string& dataModelName) {
    DebugLog::LogInfo(LogChannels::DATA_MODELS, "Loaded DataModel: " + RichTextBold(dataModelName));
}

void DataModelsContainer::OnAllDataModelsLoaded() {
    DebugLog::LogInfo(LogChannels::DATA_MODELS, "Finished loading DataModelContainer: " + RichTextBold(_name));
}

base::Task<> DataModelsLoader::InitializeAsync() {
    for (const auto& container : _dataModelsContainers) {
        std::vector<base::Task<>> loads;
        for (DataModelBase* model : container->GetDataModels()) loads.push_back(LoadModel(container.Get(), model));
        co_await Await(base::WhenAll(loads));
        container->OnAllDataModelsLoaded();
    }
}

}  // namespace VeskEngineCore
