/*
 * Hands the container pointers to the three player models, and registers this object under its
 * interface once they are loaded.
 */
#include "game/data/UserDataModels.h"

namespace Data {

std::vector<VeskEngineCore::UserDataModelBase*> UserDataModels::GetUserDataModels() {
    return {&_userDataModel, &_userSkinsDataModel, &_userFakeLeaderBoardScoresDataModel};
}

void UserDataModels::OnAllUserDataModelsLoaded() {
    UserDataModelsContainer::OnAllUserDataModelsLoaded();
    // Registered after the base class has done its own part.
    VeskEngineCore::InstanceLocator::RegisterInstance<IUserDataModels>(*this);
}

}  // namespace Data
