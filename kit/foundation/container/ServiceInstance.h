// How the container holds a service without knowing its type.
#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "kit/foundation/util/Disposable.h"

namespace Qorva::detail {

class ServiceInstance {
public:
    template <typename T>
    explicit ServiceInstance(const std::shared_ptr<T>& service)
        : _service(std::const_pointer_cast<std::remove_const_t<T>>(service)) {
        if (T* object = service.get()) {
            _ownType = &typeid(*object);
            _dispose = DisposerOf(object);
        }
    }

    /// `T` is the type that it was made from.
    template <typename T>
    std::shared_ptr<T> As() const {
        return std::static_pointer_cast<T>(_service);
    }

    /// Null for a null service.
    const std::type_info* OwnType() const { return _ownType; }
    bool IsDisposable() const { return _dispose != nullptr; }
    void Dispose() const { _dispose(); }

private:
    template <typename T>
    static std::function<void()> DisposerOf([[maybe_unused]] T* object) {
        if constexpr (requires { object->Dispose(); }) {
            return [object] { object->Dispose(); };
        } else if constexpr (std::is_polymorphic_v<T> && !std::is_final_v<T> && !std::is_const_v<T>) {
            if (auto* disposable = dynamic_cast<IDisposable*>(object)) return DisposerOf(disposable);
        }
        return nullptr;
    }

    std::shared_ptr<void> _service;
    const std::type_info* _ownType = nullptr;
    std::function<void()> _dispose;
};

}  // namespace Qorva::detail
