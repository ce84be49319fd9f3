/*
 * Subscribes to the stall, timed-operation and low-memory events when it awakes, turns each raise
 * into an event object, remembers the latest 25 and passes each one on to its own listeners.
 */
#include "framework/diagnostics/PerformanceEventsMonitor.h"

#include "base/process/Global.h"
#include "framework/diagnostics/PerformanceMonitor.h"
#include "platform/engine/Application.h"

namespace VeskEngineCore {

base::Event<const IPerformanceEvent&>& PerformanceEventsMonitor::OnNewPerformanceEventRaised() {
    struct NewPerformanceEvent : base::Event<const IPerformanceEvent&> {};
    return base::Global<NewPerformanceEvent>();
}

void PerformanceEventsMonitor::AddPerformanceEvent(std::shared_ptr<const IPerformanceEvent> performanceEvent) {
    _performanceEvents.push_back(performanceEvent);
    // The 26th event pushes out the oldest.
    if (_performanceEvents.size() > kNumPerformanceEventsToRemember) _performanceEvents.pop_front();
    // Raised last, so a handler that reads PerformanceEvents() finds the new event there. The
    // pointer must not be null.
    OnNewPerformanceEventRaised().Raise(*performanceEvent);
}

template <typename TEvent, typename... Args>
void PerformanceEventsMonitor::Record(const base::Event<Args...>& source) {
    // The handler captures `this`, so the subscription must not outlive the component.
    Keep(source.Subscribe([this](Args... args) { AddPerformanceEvent(std::make_shared<TEvent>(args...)); }));
}

void PerformanceEventsMonitor::Awake() {
    Record<PerformanceEventStall>(PerformanceMonitor::OnStallDetected());
    Record<PerformanceEventTimedOperation>(OperationTimer::OnTimedOperationComplete());
    Record<PerformanceEventMemoryWarning>(engine::Application::LowMemory());
}

}  // namespace VeskEngineCore
