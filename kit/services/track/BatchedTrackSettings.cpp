#include "kit/services/track/BatchedTrackSettings.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Track {

BatchedTrackSettings::Builder BatchedTrackSettings::Builder::Defaults() {
    using std::chrono::seconds;
    return {.normalPrioritySettings = std::make_shared<BatcherSettings>(BatcherSettings{.maxQueuedJobs = 2000,
                                                                                        .maxConcurrentBatches = 1,
                                                                                        .maxBatchSize = 1000,
                                                                                        .interval = seconds(5),
                                                                                        .maxRetries = 0}),
            .highPrioritySettings = std::make_shared<BatcherSettings>(BatcherSettings{.maxQueuedJobs = 10'000,
                                                                                      .maxConcurrentBatches = 1,
                                                                                      .maxBatchSize = 1000,
                                                                                      .interval = seconds(5),
                                                                                      .maxRetries = 5}),
            .maxBatchesSentBeforeFlood = 100,
            .maxCallsSentBeforeFlood = 50'000,
            .maxCallsQueuedBeforeFlood = 50'000,
            .floodTime = seconds(60)};
}

BatchedTrackSettings::Builder BatchedTrackSettings::Builder::From(const BatchedTrackSettings& settings) {
    return {.normalPrioritySettings = settings.NormalPrioritySettings(),
            .highPrioritySettings = settings.HighPrioritySettings(),
            .maxBatchesSentBeforeFlood = settings.MaxBatchesSentBeforeFlood(),
            .maxCallsSentBeforeFlood = settings.MaxCallsSentBeforeFlood(),
            .maxCallsQueuedBeforeFlood = settings.MaxCallsQueuedBeforeFlood(),
            .floodTime = settings.FloodTime()};
}

std::shared_ptr<BatchedTrackSettings> BatchedTrackSettings::Builder::Build() const {
    MultiPreconditions checks;
    checks.NotNull(normalPrioritySettings, "NormalPrioritySettings");
    checks.NotNull(highPrioritySettings, "HighPrioritySettings");
    checks.True(maxBatchesSentBeforeFlood >= 0, "MaxBatchesSentBeforeFlood >= 0");
    checks.True(maxCallsSentBeforeFlood >= 0, "MaxCallsSentBeforeFlood >= 0");
    checks.True(maxCallsQueuedBeforeFlood >= 0, "MaxCallsQueuedBeforeFlood >= 0");
    checks.True(floodTime.count() >= 0, "FloodTime.TotalSeconds >= 0");
    if (!checks.IsSuccessful()) return nullptr;
    auto settings = std::make_shared<BatchedTrackSettings>();
    settings->_normal = normalPrioritySettings;
    settings->_high = highPrioritySettings;
    settings->_maxBatchesSent = maxBatchesSentBeforeFlood;
    settings->_maxCallsSent = maxCallsSentBeforeFlood;
    settings->_maxCallsQueued = maxCallsQueuedBeforeFlood;
    settings->_floodTicks = floodTime.count();
    return settings;
}

int BatchedTrackSettings::FloodTimeInMilliseconds() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(FloodTime()).count());
}

}  // namespace Qorva::Track
