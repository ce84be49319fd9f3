// The modules of the services that all others build on.
#pragma once

#include "kit/foundation/container/Qdk.h"

namespace Qorva {

/// ThreadDispatcherBase (a background one), PreferencesBase (in memory), ApplicationLifecycle with its two sides, and
/// the dispatcher's IHeartBeat.
class QdkDependencyCoreUtil final : public Qdk::Dependency<> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.QdkDependencyCoreUtil";

    void Init(Qdk::Builder& builder) override;
};

/// Moves the dispatcher, and with it the heartbeat, to the main thread, and the preferences into the engine's store.
class QdkDependencyCoreUtilEngine final : public Qdk::Dependency<QdkDependencyCoreUtil> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.EngineUtil.QdkDependencyCoreUtilEngine";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva
