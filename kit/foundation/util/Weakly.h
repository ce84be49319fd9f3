// Callbacks that may run after their owner has died.
#pragma once

#include <memory>
#include <utility>

namespace Qorva {

/// A function that calls `callback` while holding `owner` alive, and does nothing once the owner is gone. The callback
/// may therefore capture `this`: `task.OnDone(Weakly(weak_from_this(), [this](const auto& done) { ... }));`
template <typename TCallback>
auto Weakly(std::weak_ptr<const void> owner, TCallback callback) {
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... arguments) {
        if (const auto held = owner.lock()) callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace Qorva
