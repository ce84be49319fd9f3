/*
 * Ties the members of the rock and cloud kinds to their field names; each kind describes the
 * fields of its base first.
 */
#include "game/data/WorldData.h"

namespace Data {

void RockData::DescribeFields(engine::Fields& fields) {
    Identifiable::DescribeFields(fields);
    fields("_prefabPath", PrefabPath);
    fields("_probabilityOfAppearing", ProbabilityOfAppearing);
    fields("_swingSpeedDegreesPerSecond", SwingSpeedDegreesPerSecond);
}

void CloudData::DescribeFields(engine::Fields& fields) {
    Identifiable::DescribeFields(fields);
    fields("_spritePath", SpritePath);
    fields("_isForegroundCloud", IsForegroundCloud);
}

}  // namespace Data
