// UserDataModelsContainer: owns a fixed set of player models, and saves them.
#pragma once

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/UserDataModelBase.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// Changed models are handed to base::FileWriter::Shared() after every frame's updates, when the app is paused, and
/// when the container is destroyed; the frame does not wait for the disk. A write that fails is seen in a later frame,
/// logged once, holds back no other model, and is tried again until it works.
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
    /// Makes the models of the failed writes dirty again.
    void CollectEndedSaves();
    /// Keeps the model dirty, and logs the first of a series of failures.
    void HandleFailure(UserDataModelBase& model, const std::exception_ptr& failure);

    std::string _name;
    /// GetUserDataModels(), asked once: the set is fixed, and a frame in which nothing changed allocates nothing.
    std::vector<UserDataModelBase*> _models;
    std::vector<std::pair<UserDataModelBase*, base::Task<void>>> _saving;
    std::set<const UserDataModelBase*> _failingModels;
};

}  // namespace VeskEngineCore
