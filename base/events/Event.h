// An event with any number of handlers, and the token that keeps a handler subscribed.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "base/events/Subscription.h"

namespace base {

/// Handlers run on the raising thread, in the order they subscribed, with no lock held. A handler that subscribes
/// during a raise is not called by it, and neither is one that was removed meanwhile. A handler may remove itself, or
/// destroy the event. Any thread may subscribe, unsubscribe and raise; unsubscribing does not wait for a call that is
/// under way on another thread.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// An empty handler subscribes nothing.
    Subscription Subscribe(Handler handler) const {
        if (!handler) return {};
        return _handlers->Add(std::make_shared<Slot>(std::move(handler)));
    }

    bool HasHandlers() const { return _handlers->Snapshot() != nullptr; }
    void Clear() { _handlers->Clear(); }

    /// A handler's exception reaches the caller, and the later handlers are skipped.
    void Raise(Args... args) const {
        ForEachHandler([&](const Handler& handler) { handler(args...); });
    }

    /// A handler's exception goes to `onError(std::exception_ptr)`, and the later handlers still run. `onError`
    /// may take the `std::type_info` of the failed handler as a second argument.
    template <typename TOnError>
    void RaiseGuarded(const TOnError& onError, Args... args) const {
        ForEachHandler([&](const Handler& handler) {
            try {
                handler(args...);
            } catch (...) {
                if constexpr (std::is_invocable_v<TOnError, std::exception_ptr>)
                    onError(std::current_exception());
                else
                    onError(std::current_exception(), handler.target_type());
            }
        });
    }

private:
    struct Slot : detail::HandlerSlot {
        explicit Slot(Handler function) : handler(std::move(function)) {}
        Handler handler;
    };

    void ForEachHandler(const auto& call) const {
        const auto snapshot = _handlers->Snapshot();
        if (!snapshot) return;
        for (const auto& slot : *snapshot)
            if (slot->subscribed) call(static_cast<const Slot&>(*slot).handler);
    }

    std::shared_ptr<detail::HandlerList> _handlers = std::make_shared<detail::HandlerList>();
};

}  // namespace base
