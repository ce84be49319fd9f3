// OnFirstReady: how a metrics module hears, once per container, that the player's first session is ready.
#pragma once

#include <functional>
#include <memory>

#include "base/events/Subscription.h"
#include "kit/foundation/container/Qdk.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva {

/// Calls `onReady` with the container's service client at its first Ready after this call, on the thread that raises
/// it. The handler is removed then, or when the container disposes its `TOwner`, whichever comes first; a Ready
/// raised before this call is not heard.
template <typename TOwner>
void OnFirstReady(const Qdk::Initializer& qdk, std::function<void(ServiceClientBase&)> onReady) {
    const auto client = qdk.Get<ServiceClientBase>();
    auto ready = std::make_shared<base::Subscription>();
    *ready = client->Ready().Subscribe(
        [once = std::weak_ptr(ready), weakClient = std::weak_ptr(client), onReady = std::move(onReady)] {
            if (const auto token = once.lock()) token->Reset();
            if (const auto readyClient = weakClient.lock()) onReady(*readyClient);
        });
    qdk.OnDispose<TOwner>([ready] { ready->Reset(); });
}

}  // namespace Qorva
