// BatchedTrackSettings: how each of the batched track service's two queues batches and retries, and the three
// flood-control limits with their common window. The service reads them at every check, so a change takes effect at
// once.
#pragma once

#include <atomic>
#include <memory>

#include "base/events/Event.h"
#include "kit/foundation/jobs/BatcherSettings.h"

namespace Qorva::Track {

/// Usable from any thread. The batcher settings are shared with the batchers and the storages, not copied.
class BatchedTrackSettings {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.BatchedTrackSettings";

    struct Builder {
        /// The defaults of the track service.
        static Builder Defaults();
        /// Copies the values, and shares the batcher settings.
        static Builder From(const BatchedTrackSettings& settings);

        /// Null after a failed precondition: batcher settings are required, and no limit may be negative.
        std::shared_ptr<BatchedTrackSettings> Build() const;

        std::shared_ptr<BatcherSettings> normalPrioritySettings;
        std::shared_ptr<BatcherSettings> highPrioritySettings;
        int maxBatchesSentBeforeFlood = 0;
        int maxCallsSentBeforeFlood = 0;
        int maxCallsQueuedBeforeFlood = 0;
        /// Zero switches flood control off.
        base::TimeSpan floodTime{};
    };

    /// Empty: no batcher settings, no limits, no flood time.
    BatchedTrackSettings() = default;
    /// The values of a builder that holds these, or empty when it would build nothing. Such settings never raise
    /// SettingsChanged: only those that a builder made do.
    BatchedTrackSettings(std::shared_ptr<BatcherSettings> normalPrioritySettings,
                         std::shared_ptr<BatcherSettings> highPrioritySettings, int maxBatchesSentBeforeFlood,
                         int maxCallsSentBeforeFlood, int maxCallsQueuedBeforeFlood, int floodTimeInMilliseconds);

    std::shared_ptr<BatcherSettings> NormalPrioritySettings() const { return _normal.load(); }
    std::shared_ptr<BatcherSettings> HighPrioritySettings() const { return _high.load(); }
    /// Zero means no limit.
    int MaxBatchesSentBeforeFlood() const { return _maxBatchesSent; }
    int MaxCallsSentBeforeFlood() const { return _maxCallsSent; }
    int MaxCallsQueuedBeforeFlood() const { return _maxCallsQueued; }
    base::TimeSpan FloodTime() const { return base::TimeSpan(_floodTicks.load()); }
    int FloodTimeInMilliseconds() const;

    // Each raises SettingsChanged when the value is new and a builder made these settings. The queues and their
    // storages keep the batcher settings that they were built with; those are changed in place.
    void SetNormalPrioritySettings(std::shared_ptr<BatcherSettings> value) { Change(_normal, std::move(value)); }
    void SetHighPrioritySettings(std::shared_ptr<BatcherSettings> value) { Change(_high, std::move(value)); }
    void SetMaxBatchesSentBeforeFlood(int value) { Change(_maxBatchesSent, value); }
    void SetMaxCallsSentBeforeFlood(int value) { Change(_maxCallsSent, value); }
    void SetMaxCallsQueuedBeforeFlood(int value) { Change(_maxCallsQueued, value); }
    void SetFloodTime(base::TimeSpan value) { Change(_floodTicks, value.count()); }
    void SetFloodTimeInMilliseconds(int value) { SetFloodTime(std::chrono::milliseconds(value)); }

    const base::Event<>& SettingsChanged() const { return _settingsChanged; }

private:
    /// The batcher settings count as new when they are another object.
    template <typename T>
    void Change(std::atomic<T>& field, T value) {
        if (field.exchange(value) != value && _isInitialized) _settingsChanged.Raise();
    }
    /// Reports every failed check.
    static bool IsValid(const Builder& builder);
    void Fill(const Builder& builder);

    /// Set by the builder before the settings are handed out.
    bool _isInitialized = false;

    std::atomic<std::shared_ptr<BatcherSettings>> _normal;
    std::atomic<std::shared_ptr<BatcherSettings>> _high;
    std::atomic<int> _maxBatchesSent = 0;
    std::atomic<int> _maxCallsSent = 0;
    std::atomic<int> _maxCallsQueued = 0;
    std::atomic<std::int64_t> _floodTicks = 0;
    base::Event<> _settingsChanged;
};

}  // namespace Qorva::Track
