// Ref<T>: a cell that knows whether it was ever written.
#pragma once

#include <utility>

namespace Qorva {

template <typename T>
class Ref {
public:
    bool IsSet() const { return _isSet; }
    /// The default value until it is set.
    const T& Value() const { return _value; }

    void SetValue(T value) {
        _value = std::move(value);
        _isSet = true;
    }

private:
    T _value{};
    bool _isSet = false;
};

}  // namespace Qorva
