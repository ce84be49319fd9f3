#include "base/time/Clock.h"

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "base/process/Global.h"
#include "base/tasks/Task.h"
#include "base/time/AlarmQueue.h"

namespace base {
namespace {

namespace chrono = std::chrono;

/// Rings its alarms one after another on a thread that starts with the first of them.
class SystemClock final : public Clock {
public:
    ~SystemClock() override { StopAlarms(); }

    DateTime UtcNow() const override {
        return DateTime::UnixEpoch() + chrono::floor<TimeSpan>(chrono::system_clock::now().time_since_epoch());
    }

    TimeSpan Monotonic() const override {
        return chrono::floor<TimeSpan>(chrono::steady_clock::now().time_since_epoch());
    }

    TimeSpan UtcOffsetAt(DateTime utc) const override {
        const std::time_t seconds = chrono::floor<chrono::seconds>(utc - DateTime::UnixEpoch()).count();
        std::tm local{};
        return chrono::seconds(localtime_r(&seconds, &local) ? local.tm_gmtoff : 0);
    }

    AlarmId SetAlarm(TimeSpan delay, TimeSpan period, std::function<void()> action) override {
        const std::lock_guard lock(_mutex);
        if (_stopped) return 0;
        if (!_thread.joinable()) _thread = std::thread(&SystemClock::RingAlarms, this);
        _changed.notify_one();
        return _alarms.Add(Monotonic(), delay, period, std::move(action));
    }

    void CancelAlarm(AlarmId id) override {
        std::unique_lock lock(_mutex);
        const auto action = _alarms.Remove(id);
        lock.unlock();
    }

    void StopAlarms() override {
        std::unique_lock lock(_mutex);
        _stopped = true;
        const auto dropped = _alarms.RemoveAll();
        lock.unlock();

        _changed.notify_one();
        if (_thread.joinable()) _thread.join();
    }

private:
    void RingAlarms() {
        std::unique_lock lock(_mutex);
        while (!_stopped) {
            const TimeSpan now = Monotonic();
            const TimeSpan due = _alarms.NextDue().value_or(now + kLongestWait);
            if (due > now) {
                _changed.wait_for(lock, due - now);
                continue;
            }
            auto action = _alarms.TakeNext(now);
            lock.unlock();
            RunUnobserved(*action);
            action.reset();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    AlarmQueue _alarms;
    std::thread _thread;
    bool _stopped = false;
};

struct CurrentClock {
    void StopThreads() const { clock->StopAlarms(); }
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};

}  // namespace

const std::shared_ptr<Clock>& Clock::CurrentShared() {
    return Global<CurrentClock>().clock;
}

void Clock::Replace(std::shared_ptr<Clock> clock) {
    Global<CurrentClock>().clock = std::move(clock);
}

}  // namespace base
