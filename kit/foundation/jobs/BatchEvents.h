// What a batcher and a job storage tell their service, and what the service answers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/types/EnumNames.h"

namespace Qorva {

/// The verdict on a batch.
enum class BatchRetryType {
    /// Done.
    None,
    /// Its jobs are queued again, unless their retries are used up.
    CountedRetry,
    /// Its jobs are queued again, however often this happens.
    UncountedRetry,
};

enum class JobDroppedCause { QueueSizeExceeded, MaxRetriesReached, Canceled };

constexpr auto EnumNames(BatchRetryType) {
    using enum BatchRetryType;
    return base::NameTable<BatchRetryType>(
        {{None, "None"}, {CountedRetry, "CountedRetry"}, {UncountedRetry, "UncountedRetry"}});
}

constexpr auto EnumNames(JobDroppedCause) {
    using enum JobDroppedCause;
    return base::NameTable<JobDroppedCause>(
        {{QueueSizeExceeded, "QueueSizeExceeded"}, {MaxRetriesReached, "MaxRetriesReached"}, {Canceled, "Canceled"}});
}

template <typename TJob>
struct CancelableJob {
    TJob job;
    bool isCanceled = false;
    std::optional<std::string> cancelReason;
};

/// A batch about to leave. The view lasts for the handlers' call: a handler that keeps jobs copies them.
template <typename TJob>
struct JobBatchEventArgs {
    /// In queue order. A handler may cancel jobs, and must not reorder them, as the batch is read back by position; the
    /// view cannot add or remove any.
    std::span<CancelableJob<TJob>> jobs;
};

/// A job that a job storage read back.
template <typename TJob>
struct JobEventArgs {
    TJob job;
};

template <typename TJob>
struct JobDroppedEventArgs {
    TJob job;
    JobDroppedCause cause;
    /// Only for a cancelled job.
    std::optional<std::string> cancelReason;
};

}  // namespace Qorva
