// AppDataModels: the game's tuning data.
#pragma once

#include "framework/data/DataModelsLoader.h"
#include "framework/services/InstanceLocator.h"
#include "game/data/EconomyData.h"
#include "game/data/FakeLeaderBoardData.h"
#include "game/data/SkinData.h"
#include "game/data/WorldData.h"

namespace Data {

// Read-only access to the tuning data, for code that need not know how it is loaded. Streaks and
// loot boxes are given as wrappers, whose lookups work on sorted steps; the other models are given
// as they are.
class IAppDataModels : public VeskEngineCore::IInstance {
public:
    static constexpr std::string_view kTypeName = "Data.IAppDataModels";

    virtual const RockListDataModel& RockList() const = 0;
    virtual const CloudListDataModel& CloudList() const = 0;
    virtual const ScoreStreakDataWrapper& ScoreStreakData() const = 0;
    virtual const SkinListDataModel& SkinList() const = 0;
    virtual const LootBoxDataWrapper& LootBoxData() const = 0;
    virtual const FakePlayerNamesDataModel& FakePlayerNames() const = 0;
    virtual const FakeLeaderBoardConfigDataModel& FakeLeaderBoardConfig() const = 0;
};

/// Registers itself when all its models have been loaded.
class AppDataModels final : public VeskEngineCore::DataModelsContainer, public IAppDataModels {
public:
    // Asks for the interface and not for this class, since that is the type under which
    // OnAllDataModelsLoaded registers the object.
    static auto Instance() { return VeskEngineCore::InstanceLocator::Instance<IAppDataModels>(); }

    AppDataModels();

    const RockListDataModel& RockList() const override { return _rockListDataModel; }
    const CloudListDataModel& CloudList() const override { return _cloudListDataModel; }
    const ScoreStreakDataWrapper& ScoreStreakData() const override { return _scoreStreakData; }
    const SkinListDataModel& SkinList() const override { return _skinListDataModel; }
    const LootBoxDataWrapper& LootBoxData() const override { return _lootBoxData; }
    const FakePlayerNamesDataModel& FakePlayerNames() const override { return _fakePlayerNamesDataModel; }
    const FakeLeaderBoardConfigDataModel& FakeLeaderBoardConfig() const override {
        return _fakeLeaderBoardConfigDataModel;
    }

    // The pointers lead to members of this object, so they hold only while it lives, and their
    // receiver must not delete them. The wrappers are not in the list, being derived from two of
    // the models.
    std::vector<VeskEngineCore::DataModelBase*> GetDataModels() override;
    void OnAllDataModelsLoaded() override;

private:
    RockListDataModel _rockListDataModel;
    CloudListDataModel _cloudListDataModel;
    ScoreStreakDataModel _scoreStreakDataModel;
    // Until loading ends this has an empty model and pays 0 for any streak. Afterwards it points
    // at the model member above, so a copy of this object would have a wrapper that still points
    // into the first one.
    ScoreStreakDataWrapper _scoreStreakData;
    SkinListDataModel _skinListDataModel;
    LootBoxDataModel _lootBoxDataModel;
    // Like the streak wrapper, it keeps its own copy of the steps: a later change to the model's
    // costs does not reach it until it is built again.
    LootBoxDataWrapper _lootBoxData;
    FakePlayerNamesDataModel _fakePlayerNamesDataModel;
    FakeLeaderBoardConfigDataModel _fakeLeaderBoardConfigDataModel;
};

}  // namespace Data
