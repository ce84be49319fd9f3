// The base of an object that says which of its properties has changed.
#pragma once

#include "base/events/Event.h"

namespace Qorva {

/// `TProperty` names a property, and is usually an enumeration. A handler's exception reaches whoever made the change.
template <typename TProperty>
class PropertyUpdatedNotifier {
public:
    const base::Event<TProperty>& PropertyUpdated() const { return _propertyUpdated; }

protected:
    void NotifyPropertyUpdated(TProperty property) { _propertyUpdated.Raise(property); }

    /// Stores `value` in `current` and notifies, unless the two are equal.
    template <typename T>
    bool TryNotifyPropertyUpdated(T& current, std::type_identity_t<T> value, TProperty property) {
        if (current == value) return false;
        current = std::move(value);
        NotifyPropertyUpdated(property);
        return true;
    }

private:
    base::Event<TProperty> _propertyUpdated;
};

}  // namespace Qorva
