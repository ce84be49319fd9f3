// PerformanceEventsMonitor: remembers the latest performance events, and announces each new one.
#pragma once

#include <deque>
#include <memory>

#include "base/events/Event.h"
#include "framework/diagnostics/PerformanceEvents.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

class PerformanceEventsMonitor final : public engine::Component {
public:
    using EventType = PerformanceEventType;
    using Events = std::deque<std::shared_ptr<const IPerformanceEvent>>;

    static constexpr std::size_t kNumPerformanceEventsToRemember = 25;

    static base::Event<const IPerformanceEvent&>& OnNewPerformanceEventRaised();

    /// Oldest first.
    const Events& PerformanceEvents() const { return _performanceEvents; }
    void AddPerformanceEvent(std::shared_ptr<const IPerformanceEvent> performanceEvent);

private:
    void Awake() override;

    /// Turns each raise of `source` into a `TEvent` made of its arguments.
    template <typename TEvent, typename... Args>
    void Record(const base::Event<Args...>& source);

    Events _performanceEvents;
};

}  // namespace VeskEngineCore
