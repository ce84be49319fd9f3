// BatchedTrackService: the track service that the rest of the system talks to. Every typed call becomes a call object,
// wrapped in a track event; each event is stamped with the app-load id and a batch id, put through flood control, and
// queued in one of two batchers, normal and high priority, each backed by its batch files. Batches go out through the
// wire client on the heartbeat; the outcome decides whether a batch is done, retried or dropped.
#pragma once

#include <deque>
#include <unordered_map>

#include "base/types/SharedObject.h"
#include "kit/foundation/jobs/Batcher.h"
#include "kit/net/status/NetStatusBase.h"
#include "kit/services/track/AppLoadIdProvider.h"
#include "kit/services/track/TrackStorage.h"

namespace Qorva::Track {

/// The track service with its queues: the events around them, and pausing.
class BatchedTrackServiceBase : public TrackServiceBase, public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.BatchedTrackServiceBase";

    /// Before a batch leaves: a handler may cancel its calls and events.
    const base::Event<CancelableTrackBatchEventArgs&>& OnBeforeSend() const { return _onBeforeSend; }
    const base::Event<const TrackCallDroppedEventArgs&>& OnCallDropped() const { return _onCallDropped; }
    const base::Event<const TrackEventDroppedEventArgs&>& OnTrackEventDropped() const { return _onEventDropped; }
    /// After a batch was delivered.
    const base::Event<const TrackBatchEventArgs&>& OnAfterSent() const { return _onAfterSent; }
    /// For a call or an event of an earlier run, once it is queued again.
    const base::Event<const TrackCallEventArgs&>& OnTrackCallLoaded() const { return _onCallLoaded; }
    const base::Event<const TrackEventEventArgs&>& OnTrackEventLoaded() const { return _onEventLoaded; }
    /// After each attempt to send a batch, delivered or not.
    const base::Event<const OnBatchFlushEventArgs&>& OnBatchFlush() const { return _onBatchFlush; }

    virtual void PauseBatchers() {}
    virtual void ResumeBatchers() {}

protected:
    base::Event<CancelableTrackBatchEventArgs&> _onBeforeSend;
    base::Event<const TrackCallDroppedEventArgs&> _onCallDropped;
    base::Event<const TrackEventDroppedEventArgs&> _onEventDropped;
    base::Event<const TrackBatchEventArgs&> _onAfterSent;
    base::Event<const TrackCallEventArgs&> _onCallLoaded;
    base::Event<const TrackEventEventArgs&> _onEventLoaded;
    base::Event<const OnBatchFlushEventArgs&> _onBatchFlush;
};

/// Usable from any thread, and never throws. Acceptance means queued: what becomes of an item later is told only by
/// the drop events. The calling thread pays for building the record and handing its line to the storage's own thread;
/// batches start on the heartbeat's thread, and their outcome is handled on the thread that ends the request.
///
/// An event stays on disk until it is delivered or dropped: a held-back batch (offline, nobody signed in) keeps its
/// file, and when a batch's file ends, the events of that file that are still queued are written to the current one.
/// Those that a failed send used up are kept too, for the next run, as many as the queue holds, the newest first.
///
/// The network status turns online only when some request is answered, so while it says offline one held batch goes
/// out now and then all the same, first two minutes after the first hold and then at doubling spans up to 16 minutes.
/// Such a probe that fails while the status still says offline costs its events no retry.
class BatchedTrackService final : public BatchedTrackServiceBase, public base::SharedObject<BatchedTrackService> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.BatchedTrackService";
    static constexpr int kUniqueBatchSize = 100;
    static constexpr int kHighPriorityUniqueBatchSize = 50;
    static constexpr base::TimeSpan kFirstProbeDelay = std::chrono::minutes(2);
    static constexpr base::TimeSpan kLongestProbeDelay = std::chrono::minutes(16);

    /// All but `checkHighPriority` are required. `trackService` is the wire client; the service owns the storages.
    struct Parts {
        std::shared_ptr<TrackServiceBase> trackService;
        std::shared_ptr<ServiceClientBase> serviceClient;
        std::shared_ptr<NetStatusBase> netStatus;
        std::shared_ptr<IHeartBeat> heartBeat;
        std::shared_ptr<BatchedTrackSettings> settings;
        std::shared_ptr<IBatchedTrackStorage> normalPriorityStorage;
        std::shared_ptr<IBatchedTrackStorage> highPriorityStorage;
        /// Whether a call goes to the high-priority queue. None means never.
        std::function<bool(const TrackCallBase&)> checkHighPriority;
        std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider;
        std::shared_ptr<TrackHooks> trackHooks;
        std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider;
    };

    /// Starts reading the storages back. With a part missing, a precondition fails and the service is born disposed.
    static std::shared_ptr<BatchedTrackService> Create(Parts parts);

    void SendImmediately() override;
    base::Task<Result<>> Log(TrackCallArgs call) override;

    base::Task<SendKeyResult> BuildSendKey(BuildSendKeyArgs request) override;
    base::Task<SendKeyResult> RebuildSendKey(RebuildSendKeyArgs request) override;
    base::Task<AnalyticsFlowResult> GetAnalyticsFlow(Text appId) override;
    base::Task<AnalyticsFlowResult> GetSandboxAndAnalyticsFlow(Text appId) override;

    base::Task<Result<>> LogConversionValue(std::int32_t value) override;
    base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Text attAuthStatus, Text attSurface) override;
    base::Task<Result<>> LogIosAdNetworkAttributionRegistration() override;

    base::Task<TrackMultiResult> LogMulti(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<TrackMultiResult> LogMultiCount(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<LogBatchOutcome> LogBatch(std::vector<TrackCallPtr> trackCalls) override;
    base::Task<Result<TrackEventError>> LogEvent(TrackEventPtr trackEvent) override;
    base::Task<LogEventsOutcome> LogEvents(std::vector<TrackEventPtr> trackEvents) override;

    std::shared_ptr<const TrackCallFactoryBase> GetTrackCallFactory() const override;

    std::optional<std::int64_t> AppLoadId() override;
    std::optional<std::int64_t> CurrentAppLoadId() override;
    std::optional<std::int64_t> InitializeAppLoadId(std::string_view action, bool analyticsTriggered) override;
    std::optional<std::int64_t> RefreshAppLoadId(std::string_view action, bool analyticsTriggered) override;
    using TrackServiceBase::InitializeAppLoadId;
    using TrackServiceBase::RefreshAppLoadId;

    void PauseBatchers() override;
    void ResumeBatchers() override;

    /// The wire client.
    const std::shared_ptr<TrackServiceBase>& TrackService() const { return _parts.trackService; }
    const std::shared_ptr<BatchedTrackSettings>& Settings() const { return _parts.settings; }

private:
    /// What becomes of a batch. It is decided once, before the batch is weighed against the flood windows.
    enum class Verdict { Send, Probe, HoldBack };

    /// Items counted within the flood time, with their running total.
    class FloodWindow {
    public:
        /// How many of `count` items go beyond `max`; those within it are recorded.
        int Check(int count, int max, base::TimeSpan floodTime);

    private:
        struct Item {
            int count;
            base::DateTime timestamp;
        };
        std::mutex _mutex;
        std::deque<Item> _items;
        int _total = 0;
    };

    /// One of the two queues, with its batch files and its stamp counter.
    struct Queue {
        bool isHighPriority = false;
        std::shared_ptr<Batcher<TrackEventPtr>> batcher;
        std::shared_ptr<IBatchedTrackStorage> storage;
        /// The verdict on the batch being cut, from its handling before the batch to its sending, so that a batch is
        /// decided on, and charged to the flood windows, once. This relies on how the batcher cuts: one pass at a time
        /// for each batcher, and in a pass it raises the handling before the batch and then makes the run, in one call
        /// on one thread. It is the queue's own because a handler may cut the other queue's batch inside this one's.
        std::optional<Verdict> verdict;

        /// Which file each queued event's line is in, so that none is lost when a file ends.
        std::mutex filesMutex;
        int currentFile = 0;
        std::unordered_map<const TrackEventBase*, std::pair<int, TrackEventPtr>> onDisk;
        /// Of those, the events that a failed send used up, kept for the next run, oldest first. Beyond the queue's
        /// limit the oldest give way, since the next run could queue no more.
        std::deque<const TrackEventBase*> spent;

        std::mutex stampMutex;
        std::string batchUuid;
        int recordIndex = 0;
        int rollOver = 0;
    };

    explicit BatchedTrackService(Parts parts);
    void Start();

    template <typename TArgs>
    base::Task<Result<>> LogTyped(const TArgs& call);
    template <typename TArgs>
    base::Task<Result<>> LogWhenReady(TArgs call);
    base::Task<Result<>> Enqueue(const TrackCallArgs& call);

    bool IsHighPriority(const TrackEventBase& event) const;
    Queue& QueueOf(const TrackEventBase& event) { return IsHighPriority(event) ? _high : _normal; }
    void AddTrackCall(const TrackCallPtr& call);
    void AddTrackEvent(const TrackEventPtr& event, bool newCall);
    void Stamp(TrackEvent& event, bool isHighPriority);
    bool IsValid(const TrackEventBase* event) const;
    void Store(Queue& queue, const TrackEventPtr& event);
    /// Keeps the line of an event that a failed send used up, for the next run.
    void Spend(Queue& queue, const TrackEventBase& event);
    void Forget(Queue& queue, const TrackEventBase& event);

    /// Held back when nobody is signed in or there is no player to send for, and when offline, unless a probe is due.
    Verdict Decide();
    void HandleOnBeforeBatch(Queue& queue, std::span<CancelableJob<TrackEventPtr>> batch);
    void SendTrackBatch(Queue& queue, std::vector<TrackEventPtr> events, BatchCallback done);
    void FinishBatch(Queue& queue, const std::vector<TrackEventPtr>& events, std::optional<int> batchId, int file,
                     bool isProbe, const base::Task<LogEventsOutcome>& sent, const BatchCallback& done);
    /// Moves the still queued events of a file that ends to the current one, and ends it.
    void EndFile(Queue& queue, std::optional<int> batchId, int file);
    void HandleOnJobDropped(Queue& queue, const JobDroppedEventArgs<TrackEventPtr>& drop);
    void ReportDrop(const TrackEventPtr& event, bool isHighPriority, TrackCallDroppedCause cause,
                    std::optional<std::string> reason);
    void HandleTrackEventLoaded(const TrackEventPtr& event);
    void RaiseOnBatchFlush(bool success, bool isHighPriority);
    void OnDispose() override;

    const Parts _parts;
    const std::shared_ptr<const TrackCallFactoryBase> _factory;
    Queue _normal;
    Queue _high;
    FloodWindow _batchFloodWindow;
    FloodWindow _callSentFloodWindow;
    FloodWindow _callQueuedFloodWindow;

    /// When the next probe may leave, while offline, and the span after it.
    struct Probing {
        std::mutex mutex;
        std::optional<base::DateTime> next;
        base::TimeSpan delay{};
    } _probing;
    std::vector<base::Subscription> _subscriptions;
};

}  // namespace Qorva::Track
