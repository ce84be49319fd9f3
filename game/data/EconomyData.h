// What streaks pay and what loot boxes cost: two tuning models, and the lookups over them.
#pragma once

#include <map>
#include <vector>

#include "framework/data/DataModelBase.h"

namespace Data {

/// A value that changes in steps: each holds from its key up to the next one's. Below the first it is 0.
class StepTable {
public:
    StepTable() = default;
    template <typename T>
    StepTable(const std::vector<T>& steps, int T::*key, int T::*value) {
        for (const T& step : steps) _steps[step.*key] = step.*value;
    }

    int ValueAt(int key) const;

private:
    std::map<int, int> _steps;
};

struct BonusForStreak {
    void DescribeFields(engine::Fields& fields);

    int streak = 0;
    int bonus = 0;
};

struct ScoreStreakDataModel final : VeskEngineCore::DataModelBase {
    ScoreStreakDataModel() : DataModelBase("ScoreStreakDataModel") {}
    void DescribeFields(engine::Fields& fields) override;

    float perfectGrabRadiusPercent = 0;
    std::vector<BonusForStreak> bonusesForStreaks;
};

/// The model must outlive the wrapper. Before it is given one, the wrapper has an empty model.
class ScoreStreakDataWrapper {
public:
    ScoreStreakDataWrapper() = default;
    explicit ScoreStreakDataWrapper(const ScoreStreakDataModel& dataModel)
        : _dataModel(&dataModel),
          _bonuses(dataModel.bonusesForStreaks, &BonusForStreak::streak, &BonusForStreak::bonus) {}

    const ScoreStreakDataModel& DataModel() const { return *_dataModel; }
    float PerfectGrabRadiusPercent() const { return _dataModel->perfectGrabRadiusPercent; }
    int GetBonusForStreak(int streak) const { return _bonuses.ValueAt(streak); }

private:
    static inline const ScoreStreakDataModel kNoModel;

    const ScoreStreakDataModel* _dataModel = &kNoModel;
    StepTable _bonuses;
};

struct CostForLootBoxNumber {
    void DescribeFields(engine::Fields& fields);

    /// The player's first box has the number 1.
    int number = 0;
    int cost = 0;
};

struct LootBoxDataModel final : VeskEngineCore::DataModelBase {
    LootBoxDataModel() : DataModelBase("LootBoxDataModel") {}
    void DescribeFields(engine::Fields& fields) override;

    std::vector<CostForLootBoxNumber> costs;
};

/// The model must outlive the wrapper. Before it is given one, the wrapper has an empty model.
class LootBoxDataWrapper {
public:
    LootBoxDataWrapper() = default;
    explicit LootBoxDataWrapper(const LootBoxDataModel& dataModel)
        : _dataModel(&dataModel), _costs(dataModel.costs, &CostForLootBoxNumber::number, &CostForLootBoxNumber::cost) {}

    const LootBoxDataModel& DataModel() const { return *_dataModel; }
    int GetCostForLootBoxNumber(int lootBoxNumber) const { return _costs.ValueAt(lootBoxNumber); }

private:
    static inline const LootBoxDataModel kNoModel;

    const LootBoxDataModel* _dataModel = &kNoModel;
    StepTable _costs;
};

}  // namespace Data
