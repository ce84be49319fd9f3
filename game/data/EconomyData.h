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

class ScoreStreakDataWrapper {
public:
    ScoreStreakDataWrapper() = default;
    explicit ScoreStreakDataWrapper(const ScoreStreakDataModel& dataModel)
        : _perfectGrabRadiusPercent(dataModel.perfectGrabRadiusPercent),
          _bonuses(dataModel.bonusesForStreaks, &BonusForStreak::streak, &BonusForStreak::bonus) {}

    float PerfectGrabRadiusPercent() const { return _perfectGrabRadiusPercent; }
    int GetBonusForStreak(int streak) const { return _bonuses.ValueAt(streak); }

private:
    float _perfectGrabRadiusPercent = 0;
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

class LootBoxDataWrapper {
public:
    LootBoxDataWrapper() = default;
    explicit LootBoxDataWrapper(const LootBoxDataModel& dataModel)
        : _costs(dataModel.costs, &CostForLootBoxNumber::number, &CostForLootBoxNumber::cost) {}

    int GetCostForLootBoxNumber(int lootBoxNumber) const { return _costs.ValueAt(lootBoxNumber); }

private:
    StepTable _costs;
};

}  // namespace Data
