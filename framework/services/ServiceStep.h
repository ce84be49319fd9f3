// ServiceStep: the base of a component that becomes available as a service through its own start-up step.
#pragma once

#include "framework/services/InstanceLocator.h"
#include "framework/startup/IInitializable.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// `T` is the derived class, which declares its kTypeName.
template <typename T>
class ServiceStep : public engine::Component, public IInitializable, public IInstance {
public:
    static InstanceRef<T> Instance() { return InstanceLocator::Instance<T>(); }

    /// Unless it is overridden, the step only registers the service.
    base::Task<> InitializeAsync() override {
        Register();
        return base::CompletedTask();
    }

    std::string GetName() const override { return std::string(base::ShortTypeName<T>()); }

protected:
    void Register() { InstanceLocator::RegisterInstance<T>(static_cast<T&>(*this)); }
};

}  // namespace VeskEngineCore
