// The two start-up steps of the player files: the one that seeds them, and the one that reads them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/data/UserDataModelsContainer.h"
#include "framework/startup/IInitializable.h"

namespace VeskEngineCore {

/// Writes the seed of every player file that does not exist. A failure faults the step.
class BootstrapUserDataCopier final : public engine::Component, public IInitializable {
public:
    struct TextAssetInfo {
        /// The name of the player model.
        std::string fileName;
        /// The resource path of its seed.
        std::string textAsset;
    };

    explicit BootstrapUserDataCopier(std::vector<TextAssetInfo> bootstrapTextAssetInfos)
        : _bootstrapTextAssetInfos(std::move(bootstrapTextAssetInfos)) {}

    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "BootstrapUserDataCopier"; }

    /// The seed of the model with that name, if it has one.
    std::optional<std::string> FindSeed(const std::string& modelName) const;

private:
    std::vector<TextAssetInfo> _bootstrapTextAssetInfos;
};

/// Loads every container inside its call.
class UserDataModelsLoader final : public engine::Component, public IInitializable {
public:
    /// A model whose file is unreadable starts again from its seed in `seeds`.
    UserDataModelsLoader(std::vector<engine::Handle<UserDataModelsContainer>> userDataModelsContainers,
                         engine::Handle<BootstrapUserDataCopier> seeds)
        : _userDataModelsContainers(std::move(userDataModelsContainers)), _seeds(std::move(seeds)) {}

    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "UserDataModelsLoader"; }

private:
    std::vector<engine::Handle<UserDataModelsContainer>> _userDataModelsContainers;
    engine::Handle<BootstrapUserDataCopier> _seeds;
};

}  // namespace VeskEngineCore
