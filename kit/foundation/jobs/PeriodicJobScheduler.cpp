#include "kit/foundation/jobs/PeriodicJobScheduler.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/logger/Log.h"

namespace Qorva {

using base::TimeSpan;

std::shared_ptr<PeriodicJobSchedulerSettings> PeriodicJobSchedulerSettings::Builder::Build() const {
    if (!Preconditions::True(interval > TimeSpan::zero(), "Interval > TimeSpan.Zero")) return nullptr;
    return std::make_shared<PeriodicJobSchedulerSettings>(PeriodicJobSchedulerSettings{interval});
}

std::shared_ptr<PeriodicJobScheduler> PeriodicJobScheduler::Create(
    std::shared_ptr<IHeartBeat> heartBeat, std::shared_ptr<PeriodicJobSchedulerSettings> settings) {
    return std::shared_ptr<PeriodicJobScheduler>(new PeriodicJobScheduler(std::move(heartBeat), std::move(settings)));
}

PeriodicJobScheduler::PeriodicJobScheduler(std::shared_ptr<IHeartBeat> heartBeat,
                                           std::shared_ptr<PeriodicJobSchedulerSettings> settings) {
    MultiPreconditions checks;
    checks.NotNull(heartBeat, "heartBeat");
    checks.NotNull(settings, "settings");
    checks.True(settings && settings->interval > TimeSpan::zero(), "settings.Interval > TimeSpan.Zero");
    if (!checks.IsSuccessful()) {
        Dispose();
        return;
    }
    _heartBeat = std::move(heartBeat);
    _settings = std::move(settings);
}

bool PeriodicJobScheduler::Start(TimeSpan initialDelay) {
    if (!CheckNotDisposed()) return false;
    const base::DateTime now = TimeUtil::CurrentDateTime();
    const std::lock_guard lock(_mutex);
    if (_ticks) return false;
    _runReferenceTimestamp = now - _settings->interval + initialDelay;
    _ticks = _heartBeat->HeartBeat().Subscribe(Weakly(shared_from_this(), [this] { Tick(); }));
    return true;
}

bool PeriodicJobScheduler::Stop() {
    if (!CheckNotDisposed()) return false;
    const std::lock_guard lock(_mutex);
    const bool wasRunning = static_cast<bool>(_ticks);
    _ticks.Reset();
    return wasRunning;
}

PeriodicJobSchedulerState PeriodicJobScheduler::State() const {
    const std::lock_guard lock(_mutex);
    return _ticks ? PeriodicJobSchedulerState::Running : PeriodicJobSchedulerState::Stopped;
}

TimeSpan PeriodicJobScheduler::Interval() const {
    if (IsDisposed()) return {};
    const std::lock_guard lock(_mutex);
    return _settings->interval;
}

void PeriodicJobScheduler::SetInterval(TimeSpan value) {
    if (!CheckNotDisposed() || !Preconditions::True(value > TimeSpan::zero(), "value > TimeSpan.Zero")) return;
    const std::lock_guard lock(_mutex);
    _settings->interval = value;
}

void PeriodicJobScheduler::Tick() {
    if (IsDisposed() || _updating.exchange(true)) return;
    try {
        if (TakeDueUpdate() &&
            Preconditions::False(IsDisposed(),
                                 "PeriodicJobScheduler was already disposed when calling RaiseOnBatchFlush()"))
            _onUpdate.Raise();
    } catch (...) {
        Log<PeriodicJobScheduler>::Error(std::current_exception(), "RaiseOnUpdate() failed");
    }
    _updating = false;
}

bool PeriodicJobScheduler::TakeDueUpdate() {
    const base::DateTime now = TimeUtil::CurrentDateTime();
    const std::lock_guard lock(_mutex);
    const bool isDue = now - _runReferenceTimestamp >= _settings->interval;
    if (isDue) _runReferenceTimestamp = now;
    return isDue;
}

void PeriodicJobScheduler::OnDispose() {
    const std::lock_guard lock(_mutex);
    _ticks.Reset();
}

}  // namespace Qorva
