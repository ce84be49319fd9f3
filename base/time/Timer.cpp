#include "base/time/Timer.h"

#include <utility>

namespace base {

Timer Timer::Once(TimeSpan delay, std::function<void()> action) {
    return Periodic(delay, TimeSpan::zero(), std::move(action));
}

Timer Timer::Periodic(TimeSpan firstDelay, TimeSpan period, std::function<void()> action) {
    Timer timer;
    timer._clock = Clock::CurrentShared();
    timer._id = Clock::Current().SetAlarm(firstDelay, period, std::move(action));
    return timer;
}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        Cancel();
        _clock = std::move(other._clock);
        _id = other._id;
    }
    return *this;
}

void Timer::Cancel() {
    if (const auto clock = std::exchange(_clock, {}).lock()) clock->CancelAlarm(_id);
}

}  // namespace base
