/*
 * Takes track calls and events into two queues, normal and high priority, and sends them in
 * batches through a wrapped track service. Everything logged passes through AddTrackEvent(), which
 * stamps it, checks it, writes it to disk and hands it to the queue's batcher. The batcher then
 * calls HandleOnBeforeBatch() and SendTrackBatch(), and the answer ends in FinishBatch(), which
 * either forgets the events or writes them down again for a retry. A successful result of a
 * logging call means that the call was taken in, not that it was delivered; later losses are told
 * through the drop events.
 */
#include "kit/services/track/BatchedTrackService.h"

#include <array>
#include <charconv>

#include "base/values/Guid.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/services/track/TrackCallTrace.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::Track {
namespace {

using ServiceLog = Qorva::Log<BatchedTrackService>;

constexpr std::string_view kExceptionText = "Exception has been thrown in BatchedTrackService.";
constexpr std::string_view kDisposedText = "BatchedTrackService is disposed";
constexpr std::string_view kPreconditionText = "Precondition failed";

/// One ended task per outcome, shared by every call: an accepted call costs no result of its own.
const base::Task<Result<>>& SharedTask(std::optional<TrackCallDroppedCause> cause) {
    const auto make = [](std::optional<TrackCallDroppedCause> refusal) {
        Result<> result;
        if (refusal)
            result = Result<>(Failure(
                *refusal,
                std::string(*refusal == TrackCallDroppedCause::ServiceDisposed ? kDisposedText : kPreconditionText)));
        // Marked once here, since callers may let the shared task go without looking at its
        // result.
        result.PreventUncheckedError();
        return base::CompletedTask(std::move(result));
    };
    // Built on first use; the language makes that initialisation happen once even when several
    // threads arrive together.
    static const base::Task<Result<>> kSuccess = make(std::nullopt);
    static const base::Task<Result<>> kDisposed = make(TrackCallDroppedCause::ServiceDisposed);
    static const base::Task<Result<>> kPrecondition = make(TrackCallDroppedCause::PreconditionFailed);
    if (!cause) return kSuccess;
    return *cause == TrackCallDroppedCause::ServiceDisposed ? kDisposed : kPrecondition;
}

// To be called from inside a catch block, as it logs and wraps the exception being handled there.
base::Task<Result<>> ExceptionTask() {
    ServiceLog::Error(std::current_exception(), kExceptionText);
    return base::CompletedTask(Result<>(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception())));
}

// Turns the batcher's cause into a public one. The reason is an output and survives only for a
// plain cancellation; the other causes say enough by themselves.
TrackCallDroppedCause CauseOf(const JobDroppedEventArgs<TrackEventPtr>& drop, std::optional<std::string>& reason) {
    using enum TrackCallDroppedCause;
    switch (drop.cause) {
        case JobDroppedCause::QueueSizeExceeded: reason.reset(); return QueueSizeExceeded;
        case JobDroppedCause::MaxRetriesReached: reason.reset(); return MaxRetriesReached;
        case JobDroppedCause::Canceled:
            reason = drop.cancelReason;
            // These two texts must match the ones that HandleOnBeforeBatch() passes to Cancel().
            // If they drift apart, a flood drop is reported as an ordinary cancellation.
            if (reason == "CallsSentMaxFloodControl") return reason.reset(), CallsSentMaxFloodControl;
            if (reason == "BatchesSentMaxFloodControl") return reason.reset(), BatchesSentMaxFloodControl;
            return Canceled;
    }
    reason = "unknown";
    return Canceled;
}

void Cancel(CancelableJob<TrackEventPtr>& job, std::optional<std::string> reason) {
    job.isCanceled = true;
    job.cancelReason = std::move(reason);
}

}  // namespace

// Charges the window with a number of items and returns how many of them are too many. With a
// limit of 10 and 7 already counted, a request for 5 records 3 and returns 2. A flood time of zero
// or less switches the window off, and nothing is recorded.
int BatchedTrackService::FloodWindow::Check(int count, int max, base::TimeSpan floodTime) {
    if (floodTime.count() <= 0) return 0;
    const base::DateTime now = TimeUtil::CurrentDateTime();
    const std::lock_guard lock(_mutex);
    // Entries are added in order of time, so the loop can stop at the first one that is young
    // enough.
    while (!_items.empty() && _items.front().timestamp < now - floodTime) {
        _total -= _items.front().count;
        _items.pop_front();
    }
    // A limit below 1 means no limit. The items are still recorded, so a limit that is set later
    // counts them.
    if (max < 1 || _total + count <= max) {
        _items.push_back({count, now});
        _total += count;
        return 0;
    }
    if (_total < max) _items.push_back({max - _total, now});
    const int excess = _total + count - max;
    _total = max;
    return excess;
}

// The result is not null even when a part is missing: the service is then built from empty parts
// and disposed at once, and its calls answer as those of a disposed service.
std::shared_ptr<BatchedTrackService> BatchedTrackService::Create(Parts parts) {
    MultiPreconditions checks;
    checks.NotNull(parts.trackService, "trackService");
    checks.NotNull(parts.serviceClient, "serviceClient");
    checks.NotNull(parts.netStatus, "netStatus");
    checks.NotNull(parts.heartBeat, "heartBeat");
    checks.NotNull(parts.settings, "batchedTrackSettings");
    checks.NotNull(parts.normalPriorityStorage, "normalPriorityStorage");
    checks.NotNull(parts.highPriorityStorage, "highPriorityStorage");
    checks.NotNull(parts.appLoadIdProvider, "appLoadIdProvider");
    checks.NotNull(parts.appTransparencyProvider, "appTransparencyProvider");
    checks.NotNull(parts.trackHooks, "trackHooks");
    const bool isComplete = checks.IsSuccessful() && parts.trackService->GetTrackCallFactory();
    std::shared_ptr<BatchedTrackService> service(new BatchedTrackService(isComplete ? std::move(parts) : Parts()));
    // Start() needs weak_from_this(), which is empty until a shared pointer owns the object, so
    // this work cannot move into the constructor.
    if (isComplete)
        service->Start();
    else
        service->Dispose();
    return service;
}

// _factory is read from _parts, so _parts has to be declared before it in the class.
BatchedTrackService::BatchedTrackService(Parts parts)
    : _parts(std::move(parts)), _factory(_parts.trackService ? _parts.trackService->GetTrackCallFactory() : nullptr) {
    _normal.storage = _parts.normalPriorityStorage;
    _normal.rollOver = kHighPriorityUniqueBatchSize;
    _high.isHighPriority = true;
    _high.storage = _parts.highPriorityStorage;
    _high.rollOver = kUniqueBatchSize;
}

void BatchedTrackService::Start() {
    ServiceLog::Trace("Constructing BatchedTrackService.");
    const auto self = weak_from_this();
    for (Queue* queue : {&_normal, &_high}) {
        const auto& settings =
            queue->isHighPriority ? _parts.settings->HighPrioritySettings() : _parts.settings->NormalPrioritySettings();
        // The handlers capture a pointer to a queue inside this object, so they must not run once
        // it is gone; that is why they are bound to the weak pointer. The subscriptions are kept
        // so that OnDispose() can end them.
        queue->batcher =
            Batcher<TrackEventPtr>::Create(_parts.heartBeat,
                                           Weakly(self,
                                                  [this, queue](std::vector<TrackEventPtr> events, BatchCallback done) {
                                                      SendTrackBatch(*queue, std::move(events), std::move(done));
                                                  }),
                                           settings);
        _subscriptions.push_back(queue->batcher->OnBeforeBatch().Subscribe(
            Weakly(self, [this, queue](const JobBatchEventArgs<TrackEventPtr>& batch) {
                HandleOnBeforeBatch(*queue, batch.jobs);
            })));
        _subscriptions.push_back(queue->batcher->OnJobDropped().Subscribe(
            Weakly(self, [this, queue](const auto& drop) { HandleOnJobDropped(*queue, drop); })));
    }
    for (Queue* queue : {&_normal, &_high})
        _subscriptions.push_back(queue->storage->OnTrackEventsLoaded().Subscribe(
            Weakly(self, [this](const TrackEventEventArgs& loaded) { HandleTrackEventLoaded(loaded.trackEvent); })));
    // Comes last because loading feeds AddTrackEvent(), which picks the queue by the event's
    // priority and not by the storage it came from. An event read from the first storage may need
    // the other queue's batcher, so both have to be ready before either storage loads.
    for (Queue* queue : {&_normal, &_high}) queue->storage->Init();
}

// Typed calls.

base::Task<Result<>> BatchedTrackService::Log(TrackCallArgs call) {
    // Exceptions are turned into a failed result here, so a caller sees them in the task and not
    // as a throw.
    if (!CheckNotDisposed()) return SharedTask(TrackCallDroppedCause::ServiceDisposed);
    try {
        return std::visit([this](auto& args) { return LogTyped(std::move(args)); }, call);
    } catch (...) {
        return ExceptionTask();
    }
}

template <typename TArgs>
base::Task<Result<>> BatchedTrackService::LogTyped(const TArgs& call) {
    // The two message types may need the signed-in player's id and take the waiting path; the rest
    // are queued before the call returns.
    if constexpr (std::is_same_v<TArgs, MessageArgs> || std::is_same_v<TArgs, MessageClickArgs>) {
        return LogWhenReady(call);
    } else {
        TraceTypedCall<ServiceLog>(call, true);
        return Enqueue(call);
    }
}

base::Task<Result<>> BatchedTrackService::Enqueue(const TrackCallArgs& call) {
    const TrackCallPtr trackCall = _factory->Create(call);
    // The factory gives null for arguments it does not accept, and nothing is queued then.
    if (!trackCall) return SharedTask(TrackCallDroppedCause::PreconditionFailed);
    AddTrackCall(trackCall);
    return SharedTask(std::nullopt);
}

/// A message names its sender or target, which is the signed-in player unless given, so it waits for the sign-in.
template <typename TArgs>
base::Task<Result<>> BatchedTrackService::LogWhenReady(TArgs call) {
    ServiceLog::Trace("{0} called.", [] { return TArgs::kApi.OperationName(); });
    // A missing wait is answered like a disposed service.
    const auto ready = _parts.serviceClient->WaitForReady();
    if (!ready) return SharedTask(TrackCallDroppedCause::ServiceDisposed);
    // A wait that faulted or was cancelled ends the returned task the same way.
    return QTaskExtensions::CallbackOrForwardErrors(
        *ready, [weak = weak_from_this(), call = std::move(call)](const base::Task<>&) mutable {
            const auto self = weak.lock();
            if (!self || self->IsDisposed()) return SharedTask(TrackCallDroppedCause::ServiceDisposed).Result();
            try {
                // Refers to the field inside the call, the sender of a message or the target of a
                // click, so that the assignment below changes the call that is queued.
                std::optional<Pid>& player = [&]() -> std::optional<Pid>& {
                    if constexpr (std::is_same_v<TArgs, MessageArgs>)
                        return call.fromPlayerId;
                    else
                        return call.targetPlayerId;
                }();
                if (!player) {
                    const auto session = self->_parts.serviceClient->Session();
                    if (!session) return SharedTask(TrackCallDroppedCause::PreconditionFailed).Result();
                    player = session->PlayerId();
                }
                // Reading the result does not block, since Enqueue() hands back tasks that have
                // already ended.
                return self->Enqueue(std::move(call)).Result();
            } catch (...) {
                return ExceptionTask().Result();
            }
        });
}

// Queueing.

bool BatchedTrackService::IsHighPriority(const TrackEventBase& event) const {
    // The event's own mark decides first. The optional predicate is asked only for events that
    // wrap a call, so a plain event can become high priority by its own mark alone.
    if (event.HighPriority()) return true;
    return event.TrackCall() && _parts.checkHighPriority && _parts.checkHighPriority(*event.TrackCall());
}

void BatchedTrackService::AddTrackCall(const TrackCallPtr& call) {
    // Other kinds of call are refused here. The caller is not told through its result, as this
    // returns nothing.
    if (!Preconditions::NotNull(dynamic_cast<const JsonTrackCall*>(call.get()), "call is JsonTrackCall")) return;
    AddTrackEvent(std::make_shared<TrackEvent>(call), true);
}

// Events share a batch identifier until rollOver of them have been stamped, and are numbered from
// 0 within it. With a rollOver of 3, three events get (A,0), (A,1) and (A,2), and the fourth gets
// (B,0). The queues count separately, and the lock keeps two threads from getting the same pair.
void BatchedTrackService::Stamp(TrackEvent& event, bool isHighPriority) {
    Queue& counter = isHighPriority ? _high : _normal;
    std::unique_lock lock(counter.stampMutex);
    if (counter.batchUuid.empty() || counter.recordIndex >= counter.rollOver) {
        counter.batchUuid = base::Guid::New().ToString();
        counter.recordIndex = 0;
    }
    event.BatchUuidAndIndex(counter.batchUuid, counter.recordIndex++);
}

// The common way in for new events and, with newCall false, for events read back from disk. Those
// keep the stamp and app-load id that they were stored with, and are not announced as generated
// again.
void BatchedTrackService::AddTrackEvent(const TrackEventPtr& trackEvent, bool newCall) {
    auto* event = dynamic_cast<TrackEvent*>(trackEvent.get());
    if (!Preconditions::NotNull(event, "trackEventBase is TrackEvent")) return;
    const bool isHigh = IsHighPriority(*event);
    if (newCall) {
        // Asking for the id may make the cold id, and so queue the start-up burst before this event; no lock of this
        // service is held meanwhile.
        if (event->HasData())
            if (const auto appLoadId = _parts.appLoadIdProvider->CurrentAppLoadId(*this)) {
                // Twenty characters hold the longest 64-bit number, -9223372036854775808, sign
                // included, so the conversion cannot run out of room.
                std::array<char, 20> digits{};
                const char* const end = std::to_chars(digits.begin(), digits.end(), *appLoadId).ptr;
                event->Data()->Put("appLoadId", std::string_view(digits.data(), end));
            }
        // Stamped after the id was asked for, so that start-up events queued by that request take
        // the earlier numbers.
        Stamp(*event, isHigh);
        if (const TrackCallPtr& call = event->TrackCall()) {
            // The wrapped call carries its own copy of the stamp, which has to agree with the
            // event's.
            call->SetBatchUuidAndIndex(event->BatchUuid(), event->BatchIndex());
            _parts.trackHooks->RaiseTrackCallsGenerated(call->TrackType(), 1);
        }
    }
    if (!_parts.trackService->IsThisDraft4Strategy() && event->HasData())
        if (const auto session = _parts.serviceClient->Session(); session && session->HasPlayerId())
            event->Data()->Put("playerId", session->PlayerId().ToString());

    // Read-back events are charged to this window like new ones. An event over the limit is
    // dropped before it is written down, so there is no line to forget.
    if (_callQueuedFloodWindow.Check(1, _parts.settings->MaxCallsQueuedBeforeFlood(), _parts.settings->FloodTime()) >
        0) {
        ReportDrop(trackEvent, isHigh, TrackCallDroppedCause::CallsQueuedMaxFloodControl, std::nullopt);
        return;
    }
    // An event refused here leaves a line in the log but raises no drop event.
    if (!IsValid(event)) return;
    Queue& queue = isHigh ? _high : _normal;
    // Written down before it is queued, not after. Once queued, a batch may take the event and be sent and answered
    // before this call returns (a handler of a drop that the queueing causes may send, and so may another thread);
    // its delivery then forgets a line that is not yet recorded, and the line, recorded after, would be carried into
    // every later file and send the event again at the next start.
    Store(queue, trackEvent);
    queue.batcher->Add(trackEvent);
}

// Logs the first fault found and returns false. The null check has to lead, as the others read the
// event. An event that wraps no call needs nothing more than a name.
bool BatchedTrackService::IsValid(const TrackEventBase* event) const {
    if (!event) return ServiceLog::Error("Track event is null"), false;
    if (event->EventName().empty()) return ServiceLog::Error("Track name is null or empty"), false;
    if (!event->TrackCall()) return true;
    const std::string& type = event->TrackCall()->TrackType();
    if (type.empty()) return ServiceLog::Error("Track type is null or empty"), false;
    if (type.find('\0') != std::string::npos)
        return ServiceLog::Error("Track type contains char(s) with code 0x00 : {0}", type), false;
    return true;
}

void BatchedTrackService::Store(Queue& queue, const TrackEventPtr& event) {
    const std::lock_guard lock(queue.filesMutex);
    // The entry is found by the event's address, and the pointer stored beside it keeps the event
    // alive. Without that, a new event could be created at the same address and be taken for the
    // old one.
    queue.onDisk[event.get()] = {queue.currentFile, event};
    queue.storage->Store(event);  // Which writes down the event's line before it returns.
}

// For events whose retries are used up. They stay among those on disk, so EndFile() carries them
// on for the next run, but no more of them than the queue may hold: with a limit of 2, spending A,
// B and C lets go of A. A limit of zero or less keeps none.
void BatchedTrackService::Spend(Queue& queue, const TrackEventBase& event) {
    const std::lock_guard lock(queue.filesMutex);
    if (!queue.onDisk.contains(&event)) return;
    queue.spent.push_back(&event);
    while (queue.spent.size() > static_cast<std::size_t>(std::max(queue.batcher->MaxQueuedJobs(), 0))) {
        queue.onDisk.erase(queue.spent.front());
        queue.spent.pop_front();
    }
}

void BatchedTrackService::Forget(Queue& queue, const TrackEventBase& event) {
    const std::lock_guard lock(queue.filesMutex);
    // The line itself remains in its file; without the entry, EndFile() no longer copies it into a
    // later one.
    queue.onDisk.erase(&event);
}

// Sending.

BatchedTrackService::Verdict BatchedTrackService::Decide() {
    // Without the player's authorisation nothing is sent, not even a probe, so the checks of the
    // network come after this one.
    if (!_parts.serviceClient->HasUserAuth()) return Verdict::HoldBack;
    if (!_parts.trackService->IsThisDraft4Strategy()) {
        const auto session = _parts.serviceClient->Session();
        if (!session || !session->HasPlayerId()) return Verdict::HoldBack;
    }
    const std::lock_guard lock(_probing.mutex);
    if (_parts.netStatus->IsOnline()) {
        // Being online ends the probing, so the next outage starts again from the shortest delay.
        _probing.next.reset();
        return Verdict::Send;
    }
    const base::DateTime now = TimeUtil::CurrentDateTime();
    // The first decision made offline sets the time of the first probe and then holds back, since
    // that time has not come yet.
    if (!_probing.next) {
        _probing.delay = kFirstProbeDelay;
        _probing.next = now + _probing.delay;
    }
    if (now < *_probing.next) return Verdict::HoldBack;
    // The waits double up to the longest delay: after a first wait of d the next are 2d and 4d.
    // Both queues share these times, so a probe by one postpones the other's.
    _probing.delay = std::min(_probing.delay * 2, kLongestProbeDelay);
    _probing.next = now + _probing.delay;
    return Verdict::Probe;
}

// Runs just before a batch is sent. It marks the items that must not go as cancelled: first those
// that a handler refuses, then those over the limits on batches and on calls sent.
void BatchedTrackService::HandleOnBeforeBatch(Queue& queue, std::span<CancelableJob<TrackEventPtr>> batch) {
    // A batch that will not leave is charged to no window.
    queue.verdict = Decide();
    if (queue.verdict == Verdict::HoldBack) return;
    // The handlers see the wrapped calls apart from the plain events; `callJobs` pairs each call with its event. Only
    // whether each item is cancelled, and why, is read back, by position, from here: the handlers get views, which
    // they cannot make longer or shorter, and an item or a view that a handler changes otherwise changes nothing.
    std::vector<CancelableJob<TrackCallPtr>> calls;
    std::vector<std::size_t> callJobs;
    // Without handlers both lists stay empty, and the copying back further down has nothing to do.
    if (_onBeforeSend.HasHandlers()) {
        std::vector<CancelableJob<TrackEventPtr>> events;
        std::vector<std::size_t> eventJobs;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (const TrackCallPtr& call = batch[i].job->TrackCall()) {
                calls.push_back({call});
                callJobs.push_back(i);
            } else {
                events.push_back(batch[i]);
                eventJobs.push_back(i);
            }
        }
        CancelableTrackBatchEventArgs offered{
            .trackCalls = calls, .trackEvents = events, .isHighPriority = queue.isHighPriority};
        EventsUtil::SafeInvoke(_onBeforeSend, ServiceLog::Instance(), offered);
        // The plain events were copied for the handlers, so their answers are written back to the
        // batch by position.
        for (std::size_t i = 0; i < eventJobs.size(); ++i) {
            batch[eventJobs[i]].isCanceled = events[i].isCanceled;
            batch[eventJobs[i]].cancelReason = std::move(events[i].cancelReason);
        }
    }
    const auto& settings = *_parts.settings;
    // A batch counts as one, however many of its items a handler has cancelled. Over the limit,
    // items that are already cancelled keep their reason.
    if (_batchFloodWindow.Check(1, settings.MaxBatchesSentBeforeFlood(), settings.FloodTime()) > 0) {
        for (auto& job : batch)
            if (!job.isCanceled) Cancel(job, "BatchesSentMaxFloodControl");
        return;
    }
    // Comes after the check of the batch window, so in a batch over that limit a call carries the
    // flood reason even if a handler had cancelled it too.
    for (std::size_t i = 0; i < callJobs.size(); ++i)
        if (calls[i].isCanceled) Cancel(batch[callJobs[i]], calls[i].cancelReason);

    // Cancelled items do not leave, so they are not charged to the window for calls sent.
    const int kept = static_cast<int>(std::ranges::count(batch, false, &CancelableJob<TrackEventPtr>::isCanceled));
    const int excess = _callSentFloodWindow.Check(kept, settings.MaxCallsSentBeforeFlood(), settings.FloodTime());
    // The newest of the batch give way.
    int allowed = kept - excess;
    // With 5 kept and an excess of 2, allowed starts at 3: the first three items pass and take it
    // down to 0, and the last two are cancelled. Items that were cancelled before are skipped and
    // use up nothing.
    for (auto& job : batch)
        if (!job.isCanceled && excess > 0 && allowed-- <= 0) Cancel(job, "CallsSentMaxFloodControl");
}

void BatchedTrackService::SendTrackBatch(Queue& queue, std::vector<TrackEventPtr> events, BatchCallback done) {
    // Takes the decision made in HandleOnBeforeBatch() and clears it for the next batch. Deciding
    // twice would lose a probe, because the first decision moves the next probe into the future
    // and the second would then hold back.
    const std::optional<Verdict> decided = std::exchange(queue.verdict, std::nullopt);
    const Verdict verdict = decided ? *decided : Decide();
    if (verdict == Verdict::HoldBack) {
        // Holding back is not the events' fault, so it does not use up one of their retries.
        done(BatchRetryType::UncountedRetry);
        RaiseOnBatchFlush(false, queue.isHighPriority);
        return;
    }
    // Events read back from an earlier run ask for no app-load id. Making it here queues the start-up burst, which
    // would otherwise go out through the wire client, one request per event, when it writes this batch's body.
    _parts.appLoadIdProvider->CurrentAppLoadId(*this);
    // Stays empty if the storage is disposed, and EndFile() then leaves the files alone.
    std::optional<int> batchId;
    int file = 0;
    {
        // Under the lock that the lines are written and copied under: when the file of another batch ends, the thread
        // that ends it copies the still queued events of that file, and these may be among them. An event read back
        // without a stamp gets here the one that the body would give it, one identifier for all such events of the
        // batch, and the body finds nothing left to stamp.
        const std::lock_guard lock(queue.filesMutex);
        // Three events without a stamp get (U,0), (U,1) and (U,2). Events that have one already
        // are passed over and take no number.
        std::string unstampedUuid;
        std::int32_t unstampedIndex = 0;
        for (const TrackEventPtr& event : events) {
            const TrackCallPtr& call = event->TrackCall();
            if (IsNullOrEmpty(event->BatchUuid()) || event->BatchIndex() < 0) {
                if (unstampedUuid.empty()) unstampedUuid = base::Guid::New().ToString();
                event->BatchUuidAndIndex(unstampedUuid, unstampedIndex);
                if (call) call->SetBatchUuidAndIndex(unstampedUuid, unstampedIndex);
                ++unstampedIndex;
            }
            // Adds the mark to the tag and keeps the bits that are set already.
            if (call) call->SetTag(call->Tag() | TrackCallTag::ProcessedThroughBatchedTrackService);
        }
        if (!queue.storage->IsDisposed()) batchId = queue.storage->BeginBatch();
        // This batch closes the file numbered here, and events stored from now on count under the
        // next number. That is how EndFile() later tells the lines of the closed file from newer
        // ones.
        file = queue.currentFile++;
    }
    // The callback keeps its own copy of the events, since they are needed again when the answer
    // comes. The queue is a member of this service, so its reference is used only after the weak
    // pointer has been locked.
    _parts.trackService->LogEvents(events).OnDone([weak = weak_from_this(), &queue, events, batchId, file,
                                                   isProbe = verdict == Verdict::Probe,
                                                   done](const base::Task<LogEventsOutcome>& sent) {
        if (const auto self = weak.lock()) self->FinishBatch(queue, events, batchId, file, isProbe, sent, done);
    });
}

void BatchedTrackService::FinishBatch(Queue& queue, const std::vector<TrackEventPtr>& events,
                                      std::optional<int> batchId, int file, bool isProbe,
                                      const base::Task<LogEventsOutcome>& sent, const BatchCallback& done) {
    // A batch is tried again if its task did not succeed or if the service reported a retryable
    // error. Other errors take the same way as success: the events are forgotten and not sent
    // again.
    const bool failed =
        !sent.IsSucceeded() || (!sent.Result().IsSuccessful() && sent.Result().ErrorValue().isRetryable);
    // The result can be read only if the task succeeded, hence the check.
    if (sent.IsSucceeded()) sent.Result().PreventUncheckedError();
    if (failed) {
        // A probe that found the network still down was held back, not refused.
        const bool heldBack = isProbe && !_parts.netStatus->IsOnline();
        // Written down again before the batcher has them back, and not after, for the reason told in AddTrackEvent():
        // a handler of a drop that the batcher reports may send them at once. What the batcher uses up keeps its line
        // for the next run, as it is dropped (HandleOnJobDropped()).
        for (const TrackEventPtr& event : events)
            if (IsValid(event.get())) Store(QueueOf(*event), event);
        done(heldBack ? BatchRetryType::UncountedRetry : BatchRetryType::CountedRetry);
        // Comes after the events have their lines in the newer file and the batcher has them back,
        // so the old file is not ended while it holds their only copy.
        EndFile(queue, batchId, file);
        if (IsDisposed())
            ServiceLog::Warn("Attempting to raise event on batch flush but service has already been disposed.");
        else
            RaiseOnBatchFlush(false, queue.isHighPriority);
        return;
    }
    // Has to come before EndFile(), which copies whatever is still listed for this file. Events
    // left in the list would be written to the next file and sent again by a later run.
    for (const TrackEventPtr& event : events) Forget(queue, *event);
    EndFile(queue, batchId, file);
    done(BatchRetryType::None);
    if (_onAfterSent.HasHandlers())
        EventsUtil::SafeInvoke(_onAfterSent, ServiceLog::Instance(), TrackBatchEventArgs(events, queue.isHighPriority));
    if (IsDisposed())
        ServiceLog::Warn("Attempting to raise event on batch flush but service has already been disposed.");
    else
        RaiseOnBatchFlush(true, queue.isHighPriority);
}

// Ends a sent batch's file without losing the events in it that were not part of the batch. If
// file 0 holds A, B and C and the batch was A and B, then C is written to the current file before
// file 0 is ended.
void BatchedTrackService::EndFile(Queue& queue, std::optional<int> batchId, int file) {
    const std::lock_guard lock(queue.filesMutex);
    if (!batchId || queue.storage->IsDisposed()) {
        ServiceLog::Warn("Attempting to end batch but trackStorage has already been disposed.");
        return;
    }
    std::vector<TrackEventPtr> stillQueued;
    for (auto& [key, entry] : queue.onDisk) {
        if (entry.first != file) continue;
        // The entry moves along with the line, so C is found again when the newer file ends in its
        // turn.
        entry.first = queue.currentFile;
        stillQueued.push_back(entry.second->Clone());
    }
    // In this order, and under the one lock, so that the lines exist in the new file before the
    // old one goes.
    queue.storage->StoreAll(std::move(stillQueued));
    queue.storage->EndBatch(*batchId);
}

void BatchedTrackService::RaiseOnBatchFlush(bool success, bool isHighPriority) {
    if (!Preconditions::False(IsDisposed(),
                              "BatchedTrackService was already disposed when calling RaiseOnBatchFlush()"))
        return;
    if (!_onBatchFlush.HasHandlers()) return;
    // A handler that throws is logged and goes no further, so it cannot disturb the batcher's
    // callback.
    try {
        _onBatchFlush.Raise({success, isHighPriority});
    } catch (...) {
        ServiceLog::Error(std::current_exception(), "OnBatchFlush() failed");
    }
}

// Drops and read-back.

void BatchedTrackService::HandleOnJobDropped(Queue& queue, const JobDroppedEventArgs<TrackEventPtr>& drop) {
    std::optional<std::string> reason;
    const TrackCallDroppedCause cause = CauseOf(drop, reason);
    // What a failed send used up stays on disk for the next run; whatever else is dropped is gone.
    if (drop.job && drop.cause == JobDroppedCause::MaxRetriesReached)
        Spend(queue, *drop.job);
    else if (drop.job)
        Forget(queue, *drop.job);
    // Told last, after the disk records are settled, because a handler may log or send at once.
    ReportDrop(drop.job, queue.isHighPriority, cause, std::move(reason));
}

void BatchedTrackService::ReportDrop(const TrackEventPtr& event, bool isHighPriority, TrackCallDroppedCause cause,
                                     std::optional<std::string> reason) {
    if (!event) return;
    // A dropped call goes to the call handlers if there are any. Without them it falls through to
    // the event handlers, which get the event that wraps it.
    if (event->TrackCall() && _onCallDropped.HasHandlers())
        EventsUtil::SafeInvoke(_onCallDropped, ServiceLog::Instance(),
                               {event->TrackCall(), isHighPriority, cause, std::move(reason)});
    else if (_onEventDropped.HasHandlers())
        EventsUtil::SafeInvoke(_onEventDropped, ServiceLog::Instance(),
                               {event, isHighPriority, EventCauseOf(cause), std::move(reason)});
}

void BatchedTrackService::HandleTrackEventLoaded(const TrackEventPtr& event) {
    if (!event) return;
    const bool isHigh = IsHighPriority(*event);
    const Queue& queue = isHigh || IsDisposed() ? _high : _normal;
    // The service may be disposed between the reading and this call. The event is then reported as
    // dropped and not queued.
    if (queue.storage->IsDisposed() || IsDisposed()) {
        ReportDrop(event, isHigh, TrackCallDroppedCause::ServiceDisposed,
                   event->TrackCall() ? "Loaded a track call from disk, but when dispatched, service was disposed."
                                      : "Loaded a track event from disk, but when dispatched, service was disposed.");
        return;
    }
    AddTrackEvent(event, false);
    // Raised after the queueing, whether or not AddTrackEvent() kept the event. As with drops, the
    // event handlers hear of a call only when there are no call handlers.
    if (event->TrackCall() && _onCallLoaded.HasHandlers())
        EventsUtil::SafeInvoke(_onCallLoaded, ServiceLog::Instance(), TrackCallEventArgs(event->TrackCall()));
    else if (_onEventLoaded.HasHandlers())
        EventsUtil::SafeInvoke(_onEventLoaded, ServiceLog::Instance(), TrackEventEventArgs(event));
}

// Several calls or events.

base::Task<TrackMultiResult> BatchedTrackService::LogMulti(std::vector<TrackCallPtr> trackCalls) {
    if (IsDisposed())
        return base::CompletedTask(
            TrackMultiResult(Failure(TrackCallDroppedCause::ServiceDisposed, std::string(kDisposedText)), false));
    try {
        std::vector<bool> accepted;
        for (const TrackCallPtr& call : trackCalls) {
            AddTrackCall(call);
            // Says that the call was handed on. A call that the flood limit or a check stops
            // afterwards still counts as accepted here.
            accepted.push_back(true);
        }
        ServiceLog::Trace("LogMulti called with {0} calls.", trackCalls.size());
        return base::CompletedTask(TrackMultiResult(std::move(accepted)));
    } catch (...) {
        ServiceLog::Error(std::current_exception(), kExceptionText);
        return base::CompletedTask(
            TrackMultiResult(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception()), false));
    }
}

base::Task<TrackMultiResult> BatchedTrackService::LogMultiCount(std::vector<TrackCallPtr> trackCalls) {
    return LogMulti(std::move(trackCalls));
}

base::Task<LogBatchOutcome> BatchedTrackService::LogBatch(std::vector<TrackCallPtr> trackCalls) {
    if (IsDisposed())
        return base::CompletedTask(LogBatchOutcome(Failure(LogBatchError{false}, "BatchedTrackService disposed",
                                                           Failure(TrackCallDroppedCause::ServiceDisposed))));
    try {
        // One default result, a success, for each call and in the same order, made before anything
        // is queued.
        std::vector<Result<LogBatchCallError>> accepted(trackCalls.size());
        for (const TrackCallPtr& call : trackCalls) AddTrackCall(call);
        ServiceLog::Trace("LogBatch called with {0} calls.", trackCalls.size());
        return base::CompletedTask(LogBatchOutcome(LogBatchResult::Success(std::move(accepted))));
    } catch (...) {
        ServiceLog::Error(std::current_exception(), kExceptionText);
        return base::CompletedTask(
            LogBatchOutcome(Failure(LogBatchError{false}, std::string(kExceptionText), {}, std::current_exception())));
    }
}

// Ends as soon as the events are queued. The app-load id provider announces its ids through this
// call, so its confirmation of a warm id follows the queueing and not the delivery.
base::Task<LogEventsOutcome> BatchedTrackService::LogEvents(std::vector<TrackEventPtr> trackEvents) {
    if (IsDisposed())
        return base::CompletedTask(LogEventsOutcome(Failure(LogEventsError{false}, "BatchedTrackService disposed",
                                                            Failure(TrackEventDroppedCause::ServiceDisposed))));
    try {
        std::vector<Result<TrackEventError>> accepted(trackEvents.size());
        for (const TrackEventPtr& event : trackEvents) AddTrackEvent(event, true);
        ServiceLog::Trace("LogEvents called with {0} calls.", trackEvents.size());
        return base::CompletedTask(LogEventsOutcome(LogEventsResult::Success(std::move(accepted))));
    } catch (...) {
        ServiceLog::Error(std::current_exception(), kExceptionText);
        return base::CompletedTask(LogEventsOutcome(
            Failure(LogEventsError{false}, std::string(kExceptionText), {}, std::current_exception())));
    }
}

base::Task<Result<TrackEventError>> BatchedTrackService::LogEvent(TrackEventPtr trackEvent) {
    using Outcome = Result<TrackEventError>;
    const TrackEventError& unknown = TrackEventError::UnknownTrackEventError();
    if (IsDisposed())
        return base::CompletedTask(Outcome(
            Failure(unknown, "BatchedTrackService disposed", Failure(TrackEventDroppedCause::ServiceDisposed))));
    try {
        // Guards the trace alone. AddTrackEvent() refuses a null event by itself, and the result
        // is a success all the same.
        if (trackEvent)
            ServiceLog::Trace("LogEvent called with eventName: {0}, eventVersion: {1}", trackEvent->EventName(),
                              trackEvent->EventVersion());
        AddTrackEvent(trackEvent, true);
        return base::CompletedTask(Outcome());
    } catch (...) {
        ServiceLog::Error(std::current_exception(), kExceptionText);
        return base::CompletedTask(
            Outcome(Failure(unknown, std::string(kExceptionText), {}, std::current_exception())));
    }
}

// Forwarded and empty calls.

template <typename TResult>
base::Task<TResult> Forward(const BatchedTrackService& service, std::string_view trace, const auto& forward) {
    // For requests whose answer the caller needs, which therefore go straight to the wrapped
    // service and through no queue. The lambdas passed in capture by reference, which holds
    // because they run before this function returns.
    if (service.IsDisposed())
        return base::CompletedTask(
            TResult(Failure(TrackCallDroppedCause::ServiceDisposed, std::string(kDisposedText))));
    try {
        ServiceLog::Trace(trace);
        return forward();
    } catch (...) {
        ServiceLog::Error(std::current_exception(), kExceptionText);
        return base::CompletedTask(
            TResult(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception())));
    }
}

base::Task<SendKeyResult> BatchedTrackService::BuildSendKey(BuildSendKeyArgs request) {
    return Forward<SendKeyResult>(*this, "BuildSendKey called.",
                                  [&] { return _parts.trackService->BuildSendKey(std::move(request)); });
}

base::Task<SendKeyResult> BatchedTrackService::RebuildSendKey(RebuildSendKeyArgs request) {
    return Forward<SendKeyResult>(*this, "RebuildSendKey called.",
                                  [&] { return _parts.trackService->RebuildSendKey(std::move(request)); });
}

base::Task<AnalyticsFlowResult> BatchedTrackService::GetAnalyticsFlow(Text appId) {
    return Forward<AnalyticsFlowResult>(*this, "GetAnalyticsFlow called.",
                                        [&] { return _parts.trackService->GetAnalyticsFlow(std::move(appId)); });
}

base::Task<AnalyticsFlowResult> BatchedTrackService::GetSandboxAndAnalyticsFlow(Text appId) {
    return Forward<AnalyticsFlowResult>(*this, "GetSandboxAndAnalyticsFlow called.", [&] {
        return _parts.trackService->GetSandboxAndAnalyticsFlow(std::move(appId));
    });
}

// Nothing is queued or sent for this call and the two after it; the caller gets the shared
// success.
base::Task<Result<>> BatchedTrackService::LogConversionValue(std::int32_t) {
    ServiceLog::Trace("BTS LogConversionValue called");
    return SharedTask(std::nullopt);
}

base::Task<Result<>> BatchedTrackService::LogIosAppTrackingTransparencyConsent(Text, Text) {
    return SharedTask(std::nullopt);
}

base::Task<Result<>> BatchedTrackService::LogIosAdNetworkAttributionRegistration() {
    return SharedTask(std::nullopt);
}

void BatchedTrackService::SendImmediately() {
    if (!CheckNotDisposed()) return;
    // The high-priority queue goes first. A service that is not disposed has both batchers, since
    // Start() makes them, so they need no null check here or in the next two methods.
    _high.batcher->SendBatchImmediately();
    _normal.batcher->SendBatchImmediately();
}

void BatchedTrackService::PauseBatchers() {
    if (IsDisposed()) return;
    _normal.batcher->Pause();
    _high.batcher->Pause();
}

void BatchedTrackService::ResumeBatchers() {
    if (IsDisposed()) return;
    _normal.batcher->Resume();
    _high.batcher->Resume();
}

std::shared_ptr<const TrackCallFactoryBase> BatchedTrackService::GetTrackCallFactory() const {
    // Null once disposed, so a caller that keeps the service has to check.
    return IsDisposed() ? nullptr : _factory;
}

std::optional<std::int64_t> BatchedTrackService::AppLoadId() {
    // The cold id, which stays the same for the whole run; CurrentAppLoadId() gives the warm id
    // after a refresh. The provider gets this service so that the events of a new id pass through
    // these queues.
    return IsDisposed() ? std::nullopt : _parts.appLoadIdProvider->ColdAppLoadId(*this);
}

std::optional<std::int64_t> BatchedTrackService::CurrentAppLoadId() {
    return IsDisposed() ? std::nullopt : _parts.appLoadIdProvider->CurrentAppLoadId(*this);
}

std::optional<std::int64_t> BatchedTrackService::InitializeAppLoadId(std::string_view action, bool analyticsTriggered) {
    return IsDisposed() ? std::nullopt
                        : _parts.appLoadIdProvider->InitializeAppLoadId(*this, action, analyticsTriggered);
}

std::optional<std::int64_t> BatchedTrackService::RefreshAppLoadId(std::string_view action, bool analyticsTriggered) {
    return IsDisposed() ? std::nullopt : _parts.appLoadIdProvider->RefreshAppLoadId(*this, action, analyticsTriggered);
}

void BatchedTrackService::OnDispose() {
    // The subscriptions go first, so that what the batchers report while being disposed does not
    // come back here and change the records on disk.
    _subscriptions.clear();
    for (Queue* queue : {&_normal, &_high})
        if (queue->batcher) queue->batcher->Dispose();
    for (Queue* queue : {&_normal, &_high})
        if (queue->storage) queue->storage->Dispose();
}

}  // namespace Qorva::Track
