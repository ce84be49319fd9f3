/*
 * Looks up stepped values, and ties the economy models' fields to their names.
 */
#include "game/data/EconomyData.h"

namespace Data {

int StepTable::ValueAt(int key) const {
    // With steps 3 to 10 and 5 to 20, key 4 finds 5 and steps back to 10. Key 2 finds the first
    // step, giving 0, as does an empty table.
    const auto next = _steps.upper_bound(key);
    return next == _steps.begin() ? 0 : std::prev(next)->second;
}

void BonusForStreak::DescribeFields(engine::Fields& fields) {
    fields("streak", streak);
    fields("bonus", bonus);
}

void ScoreStreakDataModel::DescribeFields(engine::Fields& fields) {
    fields("perfectGrabRadiusPercent", perfectGrabRadiusPercent);
    fields("bonusesForStreaks", bonusesForStreaks);
}

void CostForLootBoxNumber::DescribeFields(engine::Fields& fields) {
    fields("number", number);
    fields("cost", cost);
}

void LootBoxDataModel::DescribeFields(engine::Fields& fields) {
    fields("costs", costs);
}

}  // namespace Data
