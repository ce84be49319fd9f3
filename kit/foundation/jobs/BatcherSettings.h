// BatcherSettings: the limits of a job batcher.
#pragma once

#include "base/time/TimeSpan.h"

namespace Qorva {

struct BatcherSettings {
    /// Beyond it, the oldest job is dropped.
    int maxQueuedJobs = 64'000;
    int maxConcurrentBatches = 16;
    /// That many waiting jobs also start a batch before the interval has passed.
    int maxBatchSize = 2'000;
    base::TimeSpan interval = std::chrono::seconds(5);
    /// How often a job is sent again after a counted failure.
    int maxRetries = 3;

    bool operator==(const BatcherSettings&) const = default;
};

}  // namespace Qorva
