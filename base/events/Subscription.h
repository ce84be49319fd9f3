// The token that keeps a handler subscribed to an event.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "base/types/SharedObject.h"

namespace base {

namespace detail {
struct HandlerSlot;
class HandlerList;
}  // namespace detail

/// Unsubscribes when it dies or is assigned to. It may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    /// Whether the handler is still subscribed.
    explicit operator bool() const;
    void Reset();
    /// Leaves the handler subscribed for as long as the event lives.
    void Detach();

private:
    friend class detail::HandlerList;

    std::weak_ptr<detail::HandlerList> _list;
    std::weak_ptr<detail::HandlerSlot> _slot;
};

namespace detail {

struct HandlerSlot {
    std::atomic<bool> subscribed = true;
};

/// The handlers of one event. The list is copied on every change, so that raising costs no allocation.
class HandlerList : public SharedObject<HandlerList> {
public:
    using Slots = std::vector<std::shared_ptr<HandlerSlot>>;

    ~HandlerList() { Clear(); }

    Subscription Add(std::shared_ptr<HandlerSlot> slot);
    void Remove(const std::shared_ptr<HandlerSlot>& slot);
    void Clear();
    /// Null when there is no handler.
    std::shared_ptr<const Slots> Snapshot() const;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<const Slots> _slots;
};

}  // namespace detail
}  // namespace base
