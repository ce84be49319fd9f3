/*
 * Names the fields of the attribution settings for the data loader and finds a record by its id.
 */
#include "framework/services/AdjustConfigData.h"

namespace VeskEngineCore {

// Pairs each member with its name in the data; a new member needs a line here to take part.
void AdjustConfigData::DescribeFields(engine::Fields& fields) {
    fields("configId", configId);
    fields("secretId", secretId);
    fields("info1", info1);
    fields("info2", info2);
    fields("info3", info3);
    fields("info4", info4);
    fields("adjustAppToken", adjustAppToken);
    fields("adjustDeviceTrackingToken", adjustDeviceTrackingToken);
    fields("appOpenToken", appOpenToken);
    fields("ftueCompleteToken", ftueCompleteToken);
    fields("gameUpdatedToken", gameUpdatedToken);
    fields("purchaseToken", purchaseToken);
    fields("purchaseFailedToken", purchaseFailedToken);
    fields("purchaseNotVerifiedToken", purchaseNotVerifiedToken);
    fields("purchaseUnknownToken", purchaseUnknownToken);
    fields("registrationToken", registrationToken);
}

const AdjustConfigData* AdjustConfigDataModel::GetConfigDataForId(const std::string& configId) const {
    // A linear search for an exact, case-sensitive match.
    const auto config = std::ranges::find(_configs, configId, &AdjustConfigData::configId);
    // The pointer leads into the model's own vector, so it must not be kept past a change to that
    // vector.
    return config == _configs.end() ? nullptr : &*config;
}

void AdjustConfigDataModel::DescribeFields(engine::Fields& fields) {
    fields("configs", _configs);
}

}  // namespace VeskEngineCore
