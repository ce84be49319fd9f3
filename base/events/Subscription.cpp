/*
 * Keeps the handler list behind an event and the tokens that remove handlers from it. Each change
 * under the mutex puts a new vector in place of the old, so a raise can walk its snapshot
 * unlocked. Tokens hold weak pointers, and so keep neither list nor handler alive.
 */
#include "base/events/Subscription.h"

#include <utility>

namespace base {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        _list = std::move(other._list);
        _slot = std::move(other._slot);
    }
    return *this;
}

Subscription::operator bool() const {
    const auto slot = _slot.lock();
    return slot && slot->subscribed;
}

void Subscription::Reset() {
    const auto list = _list.lock();
    const auto slot = _slot.lock();
    // Emptied first, so that a further Reset() of this token finds nothing to remove.
    Detach();
    if (list && slot) list->Remove(slot);
}

void Subscription::Detach() {
    _list.reset();
    _slot.reset();
}

namespace detail {

Subscription HandlerList::Add(std::shared_ptr<HandlerSlot> slot) {
    Subscription subscription;
    subscription._list = weak_from_this();
    subscription._slot = slot;

    const std::lock_guard lock(_mutex);
    auto slots = _slots ? std::make_shared<Slots>(*_slots) : std::make_shared<Slots>();
    slots->push_back(std::move(slot));
    _slots = std::move(slots);
    return subscription;
}

void HandlerList::Remove(const std::shared_ptr<HandlerSlot>& slot) {
    // A raise under way may hold an older snapshot that still lists this slot; the flag makes it
    // skip the handler.
    slot->subscribed = false;

    const std::lock_guard lock(_mutex);
    if (!_slots) return;
    auto slots = std::make_shared<Slots>(*_slots);
    std::erase(*slots, slot);
    // Null rather than an empty vector, since Event::HasHandlers() tests only the pointer.
    _slots = slots->empty() ? nullptr : std::move(slots);
}

void HandlerList::Clear() {
    std::unique_lock lock(_mutex);
    const auto removed = std::exchange(_slots, nullptr);
    lock.unlock();  // What a handler captured may unsubscribe as it dies.

    if (!removed) return;
    for (const auto& slot : *removed) slot->subscribed = false;
}

std::shared_ptr<const HandlerList::Slots> HandlerList::Snapshot() const {
    const std::lock_guard lock(_mutex);
    return _slots;
}

}  // namespace detail
}  // namespace base
