// PrefabLoader: loads templates by their resource paths, and makes scene objects of them.
#pragma once

#include <functional>
#include <string>

#include "framework/services/ServiceStep.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Prefab.h"

namespace VeskEngineCore {

class PrefabLoader final : public ServiceStep<PrefabLoader> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.PrefabLoader";

    /// Empty when there is no such template.
    engine::Prefab LoadPrefabSynchronous(const std::string& path) const;
    /// Logs an error and gives an empty handle when there is no such template.
    engine::Handle<engine::GameObject> InstantiateSynchronous(const std::string& path,
                                                              engine::GameObject* parent = nullptr) const;

    /// Calls back in a later frame. A missing template is logged, and the callback is dropped.
    void LoadPrefabAsync(std::string path, std::function<void(const engine::Prefab&)> callback);
    /// Likewise. Nothing is made, and the callback is dropped, if the parent is destroyed meanwhile.
    void InstantiateAsynchronous(std::string path, engine::GameObject* parent,
                                 std::function<void(engine::GameObject&)> callback = {});
};

}  // namespace VeskEngineCore
