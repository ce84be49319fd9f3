/*
 * Checks the two queues' batcher settings and the flood limits when they are put together, and
 * copies them into atomic fields that other threads may then read. A builder and the long
 * constructor feed the same check and the same copying step; a failed check gives null from the
 * builder but an empty object from the constructor. The setters do not run this check again.
 */
#include "kit/services/track/BatchedTrackSettings.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Track {

BatchedTrackSettings::Builder BatchedTrackSettings::Builder::Defaults() {
    using std::chrono::seconds;
    // Each call makes new batcher settings, so changing one result in place leaves other defaults
    // alone. Normal priority queues 2000 jobs, two full batches, with no retry; high priority
    // queues 10,000, ten full batches, with 5 retries.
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
    // The getters are read one after another without a lock, so a setter running meanwhile can
    // leave old and new values side by side in the copy.
    return {.normalPrioritySettings = settings.NormalPrioritySettings(),
            .highPrioritySettings = settings.HighPrioritySettings(),
            .maxBatchesSentBeforeFlood = settings.MaxBatchesSentBeforeFlood(),
            .maxCallsSentBeforeFlood = settings.MaxCallsSentBeforeFlood(),
            .maxCallsQueuedBeforeFlood = settings.MaxCallsQueuedBeforeFlood(),
            .floodTime = settings.FloodTime()};
}

bool BatchedTrackSettings::IsValid(const Builder& builder) {
    MultiPreconditions checks;
    checks.NotNull(builder.normalPrioritySettings, "NormalPrioritySettings");
    checks.NotNull(builder.highPrioritySettings, "HighPrioritySettings");
    checks.True(builder.maxBatchesSentBeforeFlood >= 0, "MaxBatchesSentBeforeFlood >= 0");
    checks.True(builder.maxCallsSentBeforeFlood >= 0, "MaxCallsSentBeforeFlood >= 0");
    checks.True(builder.maxCallsQueuedBeforeFlood >= 0, "MaxCallsQueuedBeforeFlood >= 0");
    checks.True(builder.floodTime.count() >= 0, "FloodTime.TotalSeconds >= 0");
    return checks.IsSuccessful();
}

void BatchedTrackSettings::Fill(const Builder& builder) {
    // Stores directly instead of through Change, so filling raises no SettingsChanged.
    _normal = builder.normalPrioritySettings;
    _high = builder.highPrioritySettings;
    _maxBatchesSent = builder.maxBatchesSentBeforeFlood;
    _maxCallsSent = builder.maxCallsSentBeforeFlood;
    _maxCallsQueued = builder.maxCallsQueuedBeforeFlood;
    _floodTicks = builder.floodTime.count();
}

std::shared_ptr<BatchedTrackSettings> BatchedTrackSettings::Builder::Build() const {
    if (!IsValid(*this)) return nullptr;
    auto settings = std::make_shared<BatchedTrackSettings>();
    settings->Fill(*this);
    // Set before the pointer is handed out: the flag is a plain bool, and writing it once other
    // threads can see the object would be a race.
    settings->_isInitialized = true;
    return settings;
}

BatchedTrackSettings::BatchedTrackSettings(std::shared_ptr<BatcherSettings> normalPrioritySettings,
                                           std::shared_ptr<BatcherSettings> highPrioritySettings,
                                           int maxBatchesSentBeforeFlood, int maxCallsSentBeforeFlood,
                                           int maxCallsQueuedBeforeFlood, int floodTimeInMilliseconds) {
    const Builder builder{.normalPrioritySettings = std::move(normalPrioritySettings),
                          .highPrioritySettings = std::move(highPrioritySettings),
                          .maxBatchesSentBeforeFlood = maxBatchesSentBeforeFlood,
                          .maxCallsSentBeforeFlood = maxCallsSentBeforeFlood,
                          .maxCallsQueuedBeforeFlood = maxCallsQueuedBeforeFlood,
                          .floodTime = std::chrono::milliseconds(floodTimeInMilliseconds)};
    // On failure the fields keep their defaults, so callers must expect null from the two batcher
    // settings getters.
    if (IsValid(builder)) Fill(builder);
}

int BatchedTrackSettings::FloodTimeInMilliseconds() const {
    // Parts of a millisecond are cut off towards zero. An int holds about 24 days of milliseconds.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(FloodTime()).count());
}

}  // namespace Qorva::Track
