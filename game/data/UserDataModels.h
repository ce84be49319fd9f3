// UserDataModels: the game's player models.
#pragma once

#include "framework/data/UserDataModelsContainer.h"
#include "framework/services/InstanceLocator.h"
#include "game/data/PlayerData.h"

namespace Data {

// What the rest of the game sees of the player models: references to change in place, without the
// container that loads them.
class IUserDataModels : public VeskEngineCore::IInstance {
public:
    static constexpr std::string_view kTypeName = "Data.IUserDataModels";

    virtual UserDataModel& UserData() = 0;
    virtual UserSkinsDataModel& UserSkins() = 0;
    virtual UserFakeLeaderBoardScoresDataModel& UserFakeLeaderBoardScores() = 0;
};

/// Registers itself when all its models have been loaded.
class UserDataModels final : public VeskEngineCore::UserDataModelsContainer, public IUserDataModels {
public:
    // Looks up the same interface type that OnAllUserDataModelsLoaded() registers, so it has this
    // object to find only after loading has finished.
    static auto Instance() { return VeskEngineCore::InstanceLocator::Instance<IUserDataModels>(); }

    UserDataModels() : UserDataModelsContainer("UserDataModels") {}

    UserDataModel& UserData() override { return _userDataModel; }
    UserSkinsDataModel& UserSkins() override { return _userSkinsDataModel; }
    UserFakeLeaderBoardScoresDataModel& UserFakeLeaderBoardScores() override {
        return _userFakeLeaderBoardScoresDataModel;
    }

    std::vector<VeskEngineCore::UserDataModelBase*> GetUserDataModels() override;
    void OnAllUserDataModelsLoaded() override;

private:
    // Held by value: the references from the getters and the pointers from GetUserDataModels()
    // lead here, and are valid only as long as this object lives.
    UserDataModel _userDataModel;
    UserSkinsDataModel _userSkinsDataModel;
    UserFakeLeaderBoardScoresDataModel _userFakeLeaderBoardScoresDataModel;
};

}  // namespace Data
