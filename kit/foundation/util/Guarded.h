// Guarded<T>: a value that several threads read and replace.
#pragma once

#include <mutex>
#include <utility>

namespace Qorva {

template <typename T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : _value(std::move(value)) {}

    T Get() const {
        const std::lock_guard lock(_mutex);
        return _value;
    }

    /// Returns the old value, which therefore dies outside the lock.
    T Set(T value) {
        const std::lock_guard lock(_mutex);
        return std::exchange(_value, std::move(value));
    }

    /// Calls `function(value)` under the lock.
    auto With(const auto& function) {
        const std::lock_guard lock(_mutex);
        return function(_value);
    }

private:
    mutable std::mutex _mutex;
    T _value{};
};

}  // namespace Qorva
