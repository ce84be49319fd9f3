// The part of a batcher that does not depend on the type of its jobs: its settings, and when a batch is due.
#pragma once

#include <mutex>
#include <thread>

#include "base/time/DateTime.h"
#include "base/types/SharedObject.h"
#include "kit/foundation/jobs/BatcherSettings.h"
#include "kit/foundation/timing/IHeartBeat.h"

namespace Qorva {

class BatcherBase : public Disposable, public base::SharedObject<BatcherBase> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.Batcher";

    // These read and write the settings object that the batcher was given. After Dispose() they give zero.
    int MaxQueuedJobs() const { return Get(&BatcherSettings::maxQueuedJobs); }
    int MaxConcurrentBatches() const { return Get(&BatcherSettings::maxConcurrentBatches); }
    int MaxBatchSize() const { return Get(&BatcherSettings::maxBatchSize); }
    int MaxRetries() const { return Get(&BatcherSettings::maxRetries); }
    base::TimeSpan IntervalTimeSpan() const { return Get(&BatcherSettings::interval); }
    void SetMaxQueuedJobs(int value);
    void SetMaxConcurrentBatches(int value);
    void SetMaxBatchSize(int value);
    void SetMaxRetries(int value);
    void SetIntervalTimeSpan(base::TimeSpan value);

    /// A paused batcher still takes jobs, and sends them only when asked.
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    bool IsPaused() const { return _isPaused; }

    base::DateTime TimeOfLastBatch() const;
    void SetTimeOfLastBatch(base::DateTime time);
    /// Sends what is queued, as far as the limit of concurrent batches allows. Does nothing from inside a pass;
    /// during a pass on another thread, that thread does the sending.
    void SendBatchImmediately();

protected:
    explicit BatcherBase(std::shared_ptr<BatcherSettings> settings);

    /// Follows the heartbeat. If an argument fails its precondition, the batcher is disposed instead.
    void Start(const std::shared_ptr<IHeartBeat>& heartBeat, const auto& runJob) {
        if (!Preconditions::NotNull(heartBeat, "heartBeat") || !Preconditions::NotNull(runJob, "runJob") ||
            !HasPositiveSizes())
            return Dispose();
        Follow(heartBeat);
    }

    /// Sends batches while MayStartBatch(). Returns whether it cut any.
    virtual bool CutBatches(bool ignorePaused) = 0;
    bool MayStartBatch(bool ignorePaused) const;

    // Called under the mutex.
    virtual std::size_t QueueSize() const = 0;
    std::size_t QueueLimit() const;
    std::size_t BatchLimit() const;

    mutable std::mutex _mutex;
    const std::shared_ptr<BatcherSettings> _settings;
    std::atomic<int> _numRunning = 0;

private:
    bool HasPositiveSizes() const;
    void Follow(const std::shared_ptr<IHeartBeat>& heartBeat);
    template <typename T>
    T Get(T BatcherSettings::*setting) const {
        if (!CheckNotDisposed()) return {};
        const std::lock_guard lock(_mutex);
        return (*_settings).*setting;
    }

    template <typename T>
    void Set(T BatcherSettings::*setting, T value, bool isValid, std::string_view rule);
    void RunPass(bool ignorePaused);
    bool BeginPass(base::DateTime now, bool isFlush);
    void OnDispose() override { _ticks.Reset(); }

    std::shared_ptr<IHeartBeat> _heartBeat;
    base::Subscription _ticks;
    std::atomic<bool> _isPaused = false;
    base::DateTime _timeOfLastBatch = base::DateTime::UnixEpoch();
    std::thread::id _passThread;  // Set while a pass is running.
    bool _flushRequested = false;
};

}  // namespace Qorva
