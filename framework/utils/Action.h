// Action: a callback that may be absent.
#pragma once

#include <functional>

namespace VeskEngineCore {

using Action = std::function<void()>;

/// Does nothing for an empty callback. It calls a copy, so the callback may replace or destroy the original.
template <typename... Params, typename... Args>
void InvokeIfSet(std::function<void(Params...)> callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace VeskEngineCore
