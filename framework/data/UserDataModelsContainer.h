// UserDataModelsContainer: owns a fixed set of player models, and saves them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/data/UserDataModelBase.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// Changed models are written after every frame's updates, when the app is paused, and when the container is
/// destroyed. A write that fails is logged once, holds back no other model, and is tried again until it works.
class UserDataModelsContainer : public engine::Component {
public:
    virtual std::vector<UserDataModelBase*> GetUserDataModels() = 0;
    virtual void OnUserDataModelLoaded(const std::string& userDataModelName);
    virtual void OnAllUserDataModelsLoaded();

protected:
    /// `name` is the short name of the container's class.
    explicit UserDataModelsContainer(std::string name) : _name(std::move(name)) {}

private:
    void LateUpdate() override { SaveDirtyModels(); }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override { SaveDirtyModels(); }

    void SaveDirtyModels();

    std::string _name;
    /// GetUserDataModels(), asked once: the set is fixed, and a frame in which nothing changed allocates nothing.
    std::vector<UserDataModelBase*> _models;
    std::set<const UserDataModelBase*> _failingModels;
};

}  // namespace VeskEngineCore
