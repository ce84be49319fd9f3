// The modules of the networking layer.
#pragma once

#include "kit/foundation/container/CoreModules.h"

namespace Qorva {

/// WebClientBase (one that fails every request), NetSettings, NetPackageBase, NetStatusBase and TransportFactoryBase.
class QdkDependencyCoreNet final : public Qdk::Dependency<QdkDependencyCoreUtil> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.QdkDependencyCoreNet";

    void Init(Qdk::Builder& builder) override;
};

/// Replaces the web client by the engine's.
class QdkDependencyCoreNetEngine final : public Qdk::Dependency<QdkDependencyCoreUtil, QdkDependencyCoreNet> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Net.Engine.QdkDependencyCoreNetEngine";

    void Init(Qdk::Builder& builder) override;
};

}  // namespace Qorva
