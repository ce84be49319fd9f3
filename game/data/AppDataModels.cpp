/*
 * Lists the tuning models for the container, and derives the lookups once they are loaded.
 */
#include "game/data/AppDataModels.h"

namespace Data {

AppDataModels::AppDataModels() : DataModelsContainer("AppDataModels") {}

std::vector<VeskEngineCore::DataModelBase*> AppDataModels::GetDataModels() {
    return {&_rockListDataModel, &_cloudListDataModel,       &_scoreStreakDataModel,          &_skinListDataModel,
            &_lootBoxDataModel,  &_fakePlayerNamesDataModel, &_fakeLeaderBoardConfigDataModel};
}

void AppDataModels::OnAllDataModelsLoaded() {
    DataModelsContainer::OnAllDataModelsLoaded();
    // The wrappers copy the steps when constructed, so building them before loading would leave
    // their tables empty. Registering comes last, when both are ready.
    _scoreStreakData = ScoreStreakDataWrapper(_scoreStreakDataModel);
    _lootBoxData = LootBoxDataWrapper(_lootBoxDataModel);
    VeskEngineCore::InstanceLocator::RegisterInstance<IAppDataModels>(*this);
}

}  // namespace Data
