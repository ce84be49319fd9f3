#include "kit/foundation/jobs/BatcherBase.h"

#include "kit/foundation/util/TimeUtil.h"
#include "kit/foundation/util/Weakly.h"

namespace Qorva {
namespace {

constexpr std::string_view kPositive = "value > 0";

}  // namespace

BatcherBase::BatcherBase(std::shared_ptr<BatcherSettings> settings)
    : _settings(settings ? std::move(settings) : std::make_shared<BatcherSettings>()) {}

bool BatcherBase::HasPositiveSizes() const {
    return Preconditions::True(_settings->maxQueuedJobs > 0 && _settings->maxBatchSize > 0, kPositive);
}

void BatcherBase::Follow(const std::shared_ptr<IHeartBeat>& heartBeat) {
    _heartBeat = heartBeat;
    _ticks = heartBeat->HeartBeat().Subscribe(Weakly(weak_from_this(), [this] {
        if (!IsDisposed() && !IsPaused()) RunPass(false);
    }));
}

template <typename T>
void BatcherBase::Set(T BatcherSettings::*setting, T value, bool isValid, std::string_view rule) {
    if (!CheckNotDisposed() || !Preconditions::True(isValid, rule)) return;
    const std::lock_guard lock(_mutex);
    (*_settings).*setting = value;
}

void BatcherBase::SetMaxQueuedJobs(int value) {
    Set(&BatcherSettings::maxQueuedJobs, value, value > 0, kPositive);
}

void BatcherBase::SetMaxConcurrentBatches(int value) {
    Set(&BatcherSettings::maxConcurrentBatches, value, value > 0, kPositive);
}

void BatcherBase::SetMaxBatchSize(int value) {
    Set(&BatcherSettings::maxBatchSize, value, value > 0, kPositive);
}

void BatcherBase::SetMaxRetries(int value) {
    Set(&BatcherSettings::maxRetries, value, value >= 0, "value >= 0");
}

void BatcherBase::SetIntervalTimeSpan(base::TimeSpan value) {
    Set(&BatcherSettings::interval, value, value >= base::TimeSpan::zero(), "value >= TimeSpan.Zero");
}

base::DateTime BatcherBase::TimeOfLastBatch() const {
    const std::lock_guard lock(_mutex);
    return _timeOfLastBatch;
}

void BatcherBase::SetTimeOfLastBatch(base::DateTime time) {
    const std::lock_guard lock(_mutex);
    _timeOfLastBatch = time;
}

void BatcherBase::SendBatchImmediately() {
    if (!CheckNotDisposed()) return;
    const auto self = shared_from_this();  // The runner may let go of the batcher.
    SetTimeOfLastBatch(TimeUtil::Epoch());
    RunPass(true);
}

bool BatcherBase::MayStartBatch(bool ignorePaused) const {
    const std::lock_guard lock(_mutex);
    return !IsDisposed() && (ignorePaused || !IsPaused()) && _numRunning < _settings->maxConcurrentBatches;
}

// Another holder of the settings may have put anything into them.

std::size_t BatcherBase::QueueLimit() const {
    return static_cast<std::size_t>(std::max(_settings->maxQueuedJobs, 1));
}

std::size_t BatcherBase::BatchLimit() const {
    return static_cast<std::size_t>(std::max(_settings->maxBatchSize, 1));
}

void BatcherBase::RunPass(bool ignorePaused) {
    const base::DateTime now = TimeUtil::CurrentDateTime();
    if (!BeginPass(now, ignorePaused)) return;
    const bool cutAny = CutBatches(ignorePaused);

    std::unique_lock lock(_mutex);
    if (cutAny) _timeOfLastBatch = now;
    _passThread = {};
    const bool flushRequested = std::exchange(_flushRequested, false);
    lock.unlock();
    if (flushRequested && !IsDisposed()) SendBatchImmediately();
}

bool BatcherBase::BeginPass(base::DateTime now, bool isFlush) {
    const std::lock_guard lock(_mutex);
    if (_passThread != std::thread::id()) {
        if (isFlush && _passThread != std::this_thread::get_id()) _flushRequested = true;
        return false;
    }
    if (QueueSize() == 0 || _numRunning >= _settings->maxConcurrentBatches) return false;
    if (!isFlush && QueueSize() < BatchLimit() && now - _timeOfLastBatch < _settings->interval) return false;
    _passThread = std::this_thread::get_id();
    return true;
}

}  // namespace Qorva
