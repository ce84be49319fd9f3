// Stopwatch: real time since it was made or restarted.
#pragma once

#include <utility>

#include "base/time/Clock.h"

namespace VeskEngineCore {

class Stopwatch {
public:
    double ElapsedMilliseconds() const { return base::TotalMilliseconds(Now() - _start); }

    /// Gives the milliseconds that had elapsed.
    double Restart() {
        const base::TimeSpan previous = std::exchange(_start, Now());
        return base::TotalMilliseconds(_start - previous);
    }

private:
    static base::TimeSpan Now() { return base::Clock::Current().Monotonic(); }

    base::TimeSpan _start = Now();
};

}  // namespace VeskEngineCore
