// Batcher<TJob>: queues jobs, and sends them in batches on the heartbeat.
#pragma once

#include <deque>
#include <span>

#include "kit/foundation/jobs/BatchEvents.h"
#include "kit/foundation/jobs/BatcherBase.h"
#include "kit/foundation/util/EventsUtil.h"
#include "kit/foundation/util/Weakly.h"

namespace Qorva {

/// Gives the verdict on one batch: from any thread, inside the runner's call or at any time after it. Only the first
/// call counts, and none after the batcher was disposed.
class BatchCallback {
public:
    explicit BatchCallback(std::function<void(BatchRetryType)> report) : _report(std::move(report)) {}

    void operator()(BatchRetryType verdict = BatchRetryType::None) const { _report(verdict); }
    void operator()(bool retry) const { _report(retry ? BatchRetryType::CountedRetry : BatchRetryType::None); }

private:
    std::function<void(BatchRetryType)> _report;
};

/// Usable from any thread. The runner and the handlers are called without a lock. An exception from one of them is
/// logged, and the runner's counts as a failure of its batch. Dispose() keeps the queued jobs and reports none.
/// Jobs are copied for every attempt, so a large one is best held by pointer.
template <typename TJob>
class Batcher final : public BatcherBase {
    /// Only Create() can make one, so the constructor, public for make_shared, serves nobody else.
    class Private {
        friend Batcher;
        Private() = default;
    };

public:
    using Runner = std::function<void(std::vector<TJob> jobs, BatchCallback done)>;

    /// `settings` is shared, not copied; null means the defaults. Without a heartbeat or a runner, or with a queue or
    /// batch size below 1, a precondition fails and the batcher is born disposed.
    static std::shared_ptr<Batcher> Create(const std::shared_ptr<IHeartBeat>& heartBeat, Runner runJob,
                                           std::shared_ptr<BatcherSettings> settings = nullptr) {
        const auto batcher = std::make_shared<Batcher>(Private(), std::move(runJob), std::move(settings));
        batcher->Start(heartBeat, batcher->_runJob);
        return batcher;
    }

    Batcher(Private, Runner runJob, std::shared_ptr<BatcherSettings> settings)
        : BatcherBase(std::move(settings)), _runJob(std::move(runJob)) {}

    void Add(TJob job) {
        if (CheckNotDisposed()) Enqueue({std::move(job)});
    }

    void AddAll(std::vector<TJob> jobs) {
        if (!CheckNotDisposed()) return;
        for (TJob& job : jobs) Enqueue({std::move(job)});
    }

    /// Those that a running pass has taken aside do not count.
    int QueuedJobs() const {
        if (!CheckNotDisposed()) return 0;
        const std::lock_guard lock(_mutex);
        return static_cast<int>(_queue.size());
    }

    /// Raised for each batch before it leaves; a handler may cancel its jobs.
    const base::Event<const JobBatchEventArgs<TJob>&>& OnBeforeBatch() const { return _onBeforeBatch; }
    /// Raised on the thread that causes the drop.
    const base::Event<const JobDroppedEventArgs<TJob>&>& OnJobDropped() const { return _onJobDropped; }

private:
    struct QueuedJob {
        TJob job;
        int retries = 0;
    };
    using Batch = std::vector<QueuedJob>;

    struct Flight {
        explicit Flight(Batch sent) : batch(std::move(sent)) {}

        Batch batch;
        std::atomic<bool> reported = false;
    };

    std::size_t QueueSize() const override { return _queue.size(); }

    void Enqueue(QueuedJob queued) {
        std::unique_lock lock(_mutex);
        const std::size_t room = QueueLimit() - 1;
        Batch dropped = _queue.size() > room ? TakeFront(_queue, _queue.size() - room) : Batch();
        _queue.push_back(std::move(queued));
        lock.unlock();
        for (QueuedJob& oldest : dropped) ReportDrop({std::move(oldest.job), JobDroppedCause::QueueSizeExceeded});
    }

    /// Works on the queue taken aside, so that what comes back or is added meanwhile waits for the next pass.
    bool CutBatches(bool ignorePaused) override {
        std::unique_lock lock(_mutex);
        auto waiting = std::exchange(_queue, {});
        const std::size_t batchSize = BatchLimit();
        lock.unlock();

        bool cutAny = false;
        for (; !waiting.empty() && MayStartBatch(ignorePaused); cutAny = true) {
            Batch batch = TakeFront(waiting, batchSize);
            if (_onBeforeBatch.HasHandlers()) batch = WithoutCanceled(std::move(batch));
            if (!batch.empty()) Run(std::move(batch));
        }

        lock.lock();
        std::ranges::move(_queue, std::back_inserter(waiting));
        _queue = std::move(waiting);
        return cutAny;
    }

    Batch WithoutCanceled(Batch batch) {
        std::vector<CancelableJob<TJob>> offered;
        offered.reserve(batch.size());
        for (const QueuedJob& queued : batch) offered.push_back({queued.job});
        EventsUtil::SafeInvoke(_onBeforeBatch, Log<BatcherBase>::Instance(), {offered});

        Batch kept;
        kept.reserve(batch.size());
        // Only whether each job is cancelled, and why, is taken from the handlers; the jobs are the batch's own.
        for (std::size_t i = 0; i < batch.size(); ++i) {
            auto& [job, isCanceled, reason] = offered[i];
            if (isCanceled)
                ReportDrop({std::move(batch[i].job), JobDroppedCause::Canceled, std::move(reason)});
            else
                kept.push_back(std::move(batch[i]));
        }
        return kept;
    }

    void Run(Batch batch) {
        std::vector<TJob> jobs;
        jobs.reserve(batch.size());
        for (const QueuedJob& queued : batch) jobs.push_back(queued.job);

        ++_numRunning;
        const auto flight = std::make_shared<Flight>(std::move(batch));
        const BatchCallback done(Weakly(weak_from_this(), [this, flight](BatchRetryType verdict) {
            if (!flight->reported.exchange(true)) Complete(std::move(flight->batch), verdict);
        }));
        try {
            _runJob(std::move(jobs), done);
        } catch (...) {
            Log<BatcherBase>::Error(std::current_exception(), "Exception thrown during execution");
            done(BatchRetryType::CountedRetry);
        }
    }

    void Complete(Batch batch, BatchRetryType verdict) {
        std::unique_lock lock(_mutex);
        const int maxRetries = _settings->maxRetries;
        lock.unlock();

        if (verdict == BatchRetryType::None || IsDisposed()) batch.clear();
        for (QueuedJob& queued : batch) {
            if (verdict == BatchRetryType::CountedRetry && queued.retries++ >= maxRetries)
                ReportDrop({std::move(queued.job), JobDroppedCause::MaxRetriesReached});
            else
                Enqueue(std::move(queued));
        }
        --_numRunning;
    }

    void ReportDrop(const JobDroppedEventArgs<TJob>& drop) const {
        EventsUtil::SafeInvoke(_onJobDropped, Log<BatcherBase>::Instance(), drop);
    }

    static Batch TakeFront(std::deque<QueuedJob>& queue, std::size_t limit) {
        const auto end = queue.begin() + static_cast<std::ptrdiff_t>(std::min(limit, queue.size()));
        Batch front(std::make_move_iterator(queue.begin()), std::make_move_iterator(end));
        queue.erase(queue.begin(), end);
        return front;
    }

    const Runner _runJob;
    std::deque<QueuedJob> _queue;
    base::Event<const JobBatchEventArgs<TJob>&> _onBeforeBatch;
    base::Event<const JobDroppedEventArgs<TJob>&> _onJobDropped;
};

}  // namespace Qorva
