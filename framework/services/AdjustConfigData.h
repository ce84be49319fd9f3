// The configuration of the attribution provider: its app token, the app secret, and the tokens of its events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/DataModelsLoader.h"

namespace VeskEngineCore {

/// The app token and the secret have no defaults: they come from the resource alone.
struct AdjustConfigData {
    void DescribeFields(engine::Fields& fields);

    std::string configId;
    std::int64_t secretId = 0;
    std::int64_t info1 = 0;
    std::int64_t info2 = 0;
    std::int64_t info3 = 0;
    std::int64_t info4 = 0;
    std::string adjustAppToken;
    std::string adjustDeviceTrackingToken = "p4dvoz";
    std::string appOpenToken = "y8gqle";
    std::string ftueCompleteToken = "m2rjaw";
    std::string gameUpdatedToken = "t6xbfu";
    std::string purchaseToken = "e3wnpk";
    std::string purchaseFailedToken = "z5hmqd";
    std::string purchaseNotVerifiedToken = "v9sgry";
    std::string purchaseUnknownToken = "n1fpxo";
    std::string registrationToken = "b7kyte";
};

class AdjustConfigDataModel final : public DataModelBase {
public:
    AdjustConfigDataModel() : DataModelBase("AdjustConfigDataModel") {}

    /// The first record with that id, or null.
    const AdjustConfigData* GetConfigDataForId(const std::string& configId) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<AdjustConfigData> _configs;
};

using AdjustConfigDataContainer = SingleDataModelContainer<AdjustConfigDataModel, "AdjustConfigDataContainer">;

}  // namespace VeskEngineCore
