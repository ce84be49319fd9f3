/*
 * Fills a serial group held in a member, since a run ends silently when its group dies; a second
 * call replaces the group and its steps.
 */
#include "framework/startup/SharedInit.h"

#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

base::Task<> SharedInit::InitializeAsync() {
    auto& group = _group.emplace(GetName(), std::vector<IInitializable*>(), LogChannels::START_UP);
    group.AddInitializable(_parts.prefabLoader.Get());
    group.AddInitializable(_parts.sceneLoader.Get());
    group.AddInitializable(_parts.audioController.Get());
    group.AddInitializable(&_appStrings);
    return group.InitializeAsync();
}

}  // namespace VeskEngineCore
