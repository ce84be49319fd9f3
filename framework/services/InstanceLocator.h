// InstanceLocator: the table from a service's type to the instance that registered itself for it. Main thread only.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>

#include "base/process/Global.h"
#include "base/types/TypeName.h"
#include "framework/utils/Lifetime.h"

namespace VeskEngineCore {

/// What can be registered. The table does not own an instance, and forgets one that dies.
class IInstance {
public:
    virtual ~IInstance() = default;

private:
    friend class InstanceLocator;
    Lifetime _registration;
};

namespace detail {
[[noreturn]] void ThrowMissingInstance(std::string_view typeName);
}

/// The answer of a lookup. Tests false when nothing was found, and then throws base::NullReferenceException when used.
/// Use it at once; do not store it.
template <typename T>
class InstanceRef {
public:
    explicit InstanceRef(T* instance) : _instance(instance) {}

    explicit operator bool() const { return _instance != nullptr; }
    T& operator*() const {
        if (!_instance) detail::ThrowMissingInstance(base::ShortTypeName<T>());
        return *_instance;
    }
    T* operator->() const { return &**this; }

private:
    T* _instance;
};

class InstanceLocator {
public:
    /// Replaces an earlier registration for `T`.
    template <std::derived_from<IInstance> T>
    static void RegisterInstance(std::type_identity_t<T>& instance) {
        base::Global<Entry<T>>() = {&instance, static_cast<IInstance&>(instance)._registration.Watch()};
    }

    /// Logs an error when nothing is registered.
    template <base::NamedType T>
    static InstanceRef<T> Instance() {
        const auto& entry = base::Global<Entry<T>>();
        if (!entry.registration.expired()) return InstanceRef<T>(entry.instance);
        LogMissing(base::ShortTypeName<T>());
        return InstanceRef<T>(nullptr);
    }

private:
    template <typename T>
    struct Entry {
        T* instance = nullptr;
        std::weak_ptr<const void> registration;
    };

    static void LogMissing(std::string_view typeName);
};

}  // namespace VeskEngineCore
