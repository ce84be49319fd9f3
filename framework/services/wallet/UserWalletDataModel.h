// The player's balances: a player model. A currency without an entry has the balance 0.
#pragma once

#include "framework/data/UserDataModelsContainer.h"

namespace VeskEngineCore {

/// The balance of the currency with this id.
struct UserWalletItem : Identifiable {
    void DescribeFields(engine::Fields& fields) {
        Identifiable::DescribeFields(fields);
        fields("_count", Count);
    }

    int Count = 0;
};

class UserWalletDataModel final : public ListUserDataModelBase<UserWalletItem> {
public:
    UserWalletDataModel() : ListUserDataModelBase("UserWalletDataModel") {}
};

class UserWalletDataModelContainer final : public UserDataModelsContainer {
public:
    UserWalletDataModelContainer() : UserDataModelsContainer("UserWalletDataModelContainer") {}

    UserWalletDataModel& Model() { return _model; }
    std::vector<UserDataModelBase*> GetUserDataModels() override { return {&_model}; }

private:
    UserWalletDataModel _model;
};

}  // namespace VeskEngineCore
