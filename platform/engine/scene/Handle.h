// Handle<T>: a checked reference to a scene object or a component, which belong to their scene.
#pragma once

#include <atomic>
#include <concepts>
#include <memory>

namespace engine {

/// What a handle can refer to. The memory of a destroyed object is kept until the engine is outside all callbacks, so
/// a callback may destroy its own object and still return in peace.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDestroyed(); }

    bool IsDestroyed() const { return !*_alive; }

protected:
    Object() = default;

private:
    template <typename>
    friend class Handle;
    friend class World;

    void MarkDestroyed() { *_alive = false; }

    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

namespace detail {
[[noreturn]] void ThrowMissingObject(bool wasDestroyed);
}

/// Tests false when it is empty or its object has been destroyed, and then throws base::NullReferenceException when
/// used. Keep handles in fields and captures; pass plain references down a call. Any thread may copy and test one.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object), _alive(object ? static_cast<const Object*>(object)->_alive : nullptr) {}
    Handle(T& object) : Handle(&object) {}
    template <typename TDerived>
    requires(!std::same_as<TDerived, T> && std::convertible_to<TDerived*, T*>) Handle(const Handle<TDerived>& other)
        : Handle(other.Get()) {}

    /// Null when the handle tests false.
    T* Get() const { return _alive && *_alive ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        if (T* object = Get()) return *object;
        detail::ThrowMissingObject(_alive != nullptr);
    }
    T* operator->() const { return &**this; }

    /// Handles that test false are all equal.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* _object = nullptr;
    std::shared_ptr<const std::atomic<bool>> _alive;
};

}  // namespace engine
