// The kinds of rocks and clouds: two tuning models.
#pragma once

#include <string>

#include "framework/data/DataModelBase.h"

namespace Data {

struct RockData : VeskEngineCore::Identifiable {
    void DescribeFields(engine::Fields& fields);

    std::string PrefabPath;
    /// A weight: the values of all kinds need not add up to 1.
    float ProbabilityOfAppearing = 0;
    float SwingSpeedDegreesPerSecond = 0;
};

class RockListDataModel final : public VeskEngineCore::ListDataModelBase<RockData> {
public:
    RockListDataModel() : ListDataModelBase("RockListDataModel") {}
};

struct CloudData : VeskEngineCore::Identifiable {
    void DescribeFields(engine::Fields& fields);

    std::string SpritePath;
    bool IsForegroundCloud = false;
};

class CloudListDataModel final : public VeskEngineCore::ListDataModelBase<CloudData> {
public:
    CloudListDataModel() : ListDataModelBase("CloudListDataModel") {}
};

}  // namespace Data
