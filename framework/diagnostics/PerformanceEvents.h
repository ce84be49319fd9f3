// What the performance monitor remembers: stalls, timed operations and low-memory warnings.
#pragma once

#include <string>

#include "base/time/DateTime.h"

namespace VeskEngineCore {

enum class PerformanceEventType { STALL, TIMED_OPERATION, MEMORY_WARNING };

// Read-only through this interface, since one event object is shared between the monitor's list
// and its listeners.
class IPerformanceEvent {
public:
    virtual ~IPerformanceEvent() = default;

    virtual PerformanceEventType EventType() const = 0;
    virtual std::string ToString() const = 0;
};

// Fixes the layout of the line in ToString() and leaves the wording and the colour to the
// subclasses.
class PerformanceEventBase : public IPerformanceEvent {
public:
    /// The local time at which the event was made, then its description in its colour, as rich text.
    std::string ToString() const override;

    virtual std::string EventDescription() const = 0;
    virtual std::string PreferredDescriptionColor() const = 0;

protected:
    // Takes the time stamp, so an event has to be made when the thing happens and not when it is
    // shown.
    PerformanceEventBase();

private:
    base::DateTime _timeOfEvent;
};

class PerformanceEventStall final : public PerformanceEventBase {
public:
    explicit PerformanceEventStall(float stallTimeSeconds) : _stallTimeSeconds(stallTimeSeconds) {}

    PerformanceEventType EventType() const override { return PerformanceEventType::STALL; }
    std::string EventDescription() const override;
    std::string PreferredDescriptionColor() const override { return "orange"; }

private:
    // Seconds, as the stall event raises them.
    float _stallTimeSeconds;
};

// The constructor takes its arguments in the order in which OnTimedOperationComplete() raises
// them, because Record() forwards them unchanged.
class PerformanceEventTimedOperation final : public PerformanceEventBase {
public:
    // The name is taken by value, so the event owns it after the raise that passed a reference has
    // ended.
    PerformanceEventTimedOperation(std::string operationName, double milliseconds)
        : _operationName(std::move(operationName)), _milliseconds(milliseconds) {}

    PerformanceEventType EventType() const override { return PerformanceEventType::TIMED_OPERATION; }
    std::string EventDescription() const override;
    std::string PreferredDescriptionColor() const override { return "blue"; }

private:
    std::string _operationName;
    double _milliseconds;
};

// Holds nothing beyond the time stamp, so it can be made from an event without arguments.
class PerformanceEventMemoryWarning final : public PerformanceEventBase {
public:
    PerformanceEventType EventType() const override { return PerformanceEventType::MEMORY_WARNING; }
    std::string EventDescription() const override { return "Application received low-memory warning"; }
    std::string PreferredDescriptionColor() const override { return "red"; }
};

}  // namespace VeskEngineCore
