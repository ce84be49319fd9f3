// What the track service queues, keeps on disk and sends: a named track event with a JSON payload, or an event that
// wraps one legacy typed call. Also the causes of a drop and the arguments of the batched service's events.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "kit/foundation/jobs/BatchEvents.h"
#include "kit/json/JsonFragment.h"

namespace Qorva::Track {

enum class TrackCallTag : std::int32_t {
    None = 0,
    /// Made by the track heartbeat to report its counts.
    HeartbeatStat = 1,
    /// Handed to the network by the batched service.
    ProcessedThroughBatchedTrackService = 2,
};

constexpr auto EnumNames(TrackCallTag) {
    using enum TrackCallTag;
    return base::NameTable<TrackCallTag>(
        {{None, "None"},
         {HeartbeatStat, "HeartbeatStat"},
         {ProcessedThroughBatchedTrackService, "ProcessedThroughBatchedTrackService"}});
}

constexpr TrackCallTag operator|(TrackCallTag a, TrackCallTag b) {
    return static_cast<TrackCallTag>(base::ToUnderlying(a) | base::ToUnderlying(b));
}
constexpr bool HasTag(TrackCallTag tags, TrackCallTag tag) {
    return (base::ToUnderlying(tags) & base::ToUnderlying(tag)) != 0;
}

/// The payload of an event or a call: the members of a JSON object without its braces. Shared between an event and
/// the call it wraps, so that members appended to one show in the other.
using JsonFragmentPtr = std::shared_ptr<JsonFragment>;

/// The members of a whole object written elsewhere, as they were written, or null when it is no valid JSON. Never
/// throws.
JsonFragmentPtr ParseMembers(std::string_view object);
/// The same for members without their braces.
JsonFragmentPtr ParseMemberList(std::string_view members);

/// A legacy typed call. Not safe for two threads at once: a queued call belongs to the batched service.
class TrackCallBase {
public:
    virtual ~TrackCallBase() = default;

    /// "count", "visit" and the like.
    const std::string& TrackType() const { return _trackType; }
    /// Absent until the call is stamped into a send batch.
    const std::optional<std::string>& BatchUuid() const { return _batchUuid; }
    std::int32_t BatchIndex() const { return _batchIndex; }
    void SetBatchUuidAndIndex(std::optional<std::string> batchUuid, std::int32_t batchIndex) {
        _batchUuid = std::move(batchUuid);
        _batchIndex = batchIndex;
    }
    TrackCallTag Tag() const { return _tag; }
    void SetTag(TrackCallTag tag) { _tag = tag; }

    virtual std::string SerializeData() const = 0;
    /// A copy that shares nothing with this call.
    virtual std::shared_ptr<TrackCallBase> Clone() const = 0;

protected:
    TrackCallBase() = default;
    TrackCallBase(const TrackCallBase&) = default;

    std::string _trackType;
    std::optional<std::string> _batchUuid;
    std::int32_t _batchIndex = 0;
    TrackCallTag _tag = TrackCallTag::None;
};

using TrackCallPtr = std::shared_ptr<TrackCallBase>;

/// A typed call whose fields are written out already.
class JsonTrackCall final : public TrackCallBase {
public:
    /// `json` must hold object members ("" or text that begins with a quote) and `type` must not be empty; otherwise
    /// a precondition fails and nothing is kept.
    JsonTrackCall(JsonFragmentPtr json, std::string_view type, TrackCallTag tag = TrackCallTag::None);
    /// Also stamped, if `batchUuid` is not empty and `batchIndex` not negative.
    JsonTrackCall(JsonFragmentPtr json, std::string_view type, const std::optional<std::string>& batchUuid,
                  std::int32_t batchIndex, TrackCallTag tag = TrackCallTag::None);

    /// Null when the constructor's checks failed.
    const JsonFragmentPtr& Json() const { return _json; }

    std::string SerializeData() const override { return _json ? _json->ToString() : std::string(); }
    TrackCallPtr Clone() const override;

    /// The fields and the type; the tag and the stamp do not count.
    bool operator==(const JsonTrackCall& other) const;

private:
    JsonFragmentPtr _json;
};

/// The queued unit. Not safe for two threads at once.
class TrackEventBase {
public:
    virtual ~TrackEventBase() = default;

    const std::string& EventName() const { return _eventName; }
    const std::string& EventVersion() const { return _eventVersion; }
    bool HighPriority() const { return _highPriority; }
    void SetHighPriority(bool highPriority) { _highPriority = highPriority; }
    const std::optional<std::string>& BatchUuid() const { return _batchUuid; }
    std::int32_t BatchIndex() const { return _batchIndex; }
    void BatchUuidAndIndex(std::optional<std::string> batchUuid, std::int32_t index) {
        _batchUuid = std::move(batchUuid);
        _batchIndex = index;
    }
    /// Null for a plain named event.
    const TrackCallPtr& TrackCall() const { return _trackCall; }

    virtual std::string SerializeData() const = 0;
    virtual std::shared_ptr<TrackEventBase> Clone() const = 0;

protected:
    TrackEventBase() = default;
    TrackEventBase(const TrackEventBase&) = default;

    std::string _eventName;
    std::string _eventVersion;
    bool _highPriority = false;
    std::optional<std::string> _batchUuid;
    std::int32_t _batchIndex = 0;
    TrackCallPtr _trackCall;
};

using TrackEventPtr = std::shared_ptr<TrackEventBase>;

class TrackEvent final : public TrackEventBase {
public:
    /// `serializedData` is a whole JSON object; the event keeps its members. A name, a version and valid data are
    /// required: otherwise the preconditions fail and the event is left empty, which the service refuses.
    TrackEvent(std::string_view eventName, std::string_view eventVersion, std::string_view serializedData,
               bool highPriority = false);
    /// Wraps a JsonTrackCall, sharing its fields: named after its type, without a version, stamped as it is.
    explicit TrackEvent(const TrackCallPtr& trackCall);

    /// Null for an empty event.
    const JsonFragmentPtr& Data() const { return _data; }
    /// Empty data is data too: the service appends its members to it.
    bool HasData() const { return _data != nullptr; }

    /// The members without braces.
    std::string SerializeData() const override { return _data ? _data->ToString() : std::string(); }
    std::string ToString() const { return SerializeData(); }
    /// A wrapped call is copied too, and still shares its fields with the copy.
    TrackEventPtr Clone() const override;

    /// Name, version and data; the stamp and the priority do not count.
    bool operator==(const TrackEvent& other) const;

private:
    TrackEvent() = default;

    JsonFragmentPtr _data;
};

/// The wrapped typed call goes to the high-priority queue for installs, sessions, payments and the like.
class ITrackCallPriorityResolver {
public:
    virtual ~ITrackCallPriorityResolver() = default;
    virtual bool IsHighPriorityTrackCall(const TrackCallBase& call) const = 0;
};

class TrackCallPriorityResolver final : public ITrackCallPriorityResolver {
public:
    bool IsHighPriorityTrackCall(const TrackCallBase& call) const override;
};

/// The error of one record of a batch send.
struct TrackEventError {
    std::int32_t errorCode = -1;
    std::string errorMsg = "unknown error";
    /// The server recorded the event despite the error.
    bool eventHasBeenLogged = false;

    static const TrackEventError& UnknownTrackEventError();
    bool operator==(const TrackEventError&) const = default;
};

/// Why a wrapped typed call left the queue without being delivered. Also the error value of the batched service's
/// refusals of typed calls, multi-calls and batches.
enum class TrackCallDroppedCause {
    QueueSizeExceeded = 0,
    MaxRetriesReached = 1,
    Canceled = 2,
    CallsSentMaxFloodControl = 3,
    CallsQueuedMaxFloodControl = 4,
    BatchesSentMaxFloodControl = 5,
    ServiceDisposed = 6,
    /// Only in results, never in a drop.
    PreconditionFailed = 7,
};

constexpr auto EnumNames(TrackCallDroppedCause) {
    using enum TrackCallDroppedCause;
    return base::NameTable<TrackCallDroppedCause>({{QueueSizeExceeded, "QueueSizeExceeded"},
                                                   {MaxRetriesReached, "MaxRetriesReached"},
                                                   {Canceled, "Canceled"},
                                                   {CallsSentMaxFloodControl, "CallsSentMaxFloodControl"},
                                                   {CallsQueuedMaxFloodControl, "CallsQueuedMaxFloodControl"},
                                                   {BatchesSentMaxFloodControl, "BatchesSentMaxFloodControl"},
                                                   {ServiceDisposed, "ServiceDisposed"},
                                                   {PreconditionFailed, "PreconditionFailed"}});
}

/// The same causes for any other event, and the error value of the refusals of events. Member for member, and value
/// for value, as the causes of calls.
enum class TrackEventDroppedCause {
    QueueSizeExceeded = 0,
    MaxRetriesReached = 1,
    Canceled = 2,
    CallsSentMaxFloodControl = 3,
    CallsQueuedMaxFloodControl = 4,
    BatchesSentMaxFloodControl = 5,
    ServiceDisposed = 6,
    /// Only in results, never in a drop.
    PreconditionFailed = 7,
};

/// The cause of an event that wraps no call.
constexpr TrackEventDroppedCause EventCauseOf(TrackCallDroppedCause cause) {
    return static_cast<TrackEventDroppedCause>(base::ToUnderlying(cause));
}

/// Named as the causes of calls are.
constexpr auto EnumNames(TrackEventDroppedCause) {
    std::array<base::EnumEntry<TrackEventDroppedCause>, base::kEnumEntries<TrackCallDroppedCause>.size()> entries{};
    std::ranges::transform(base::kEnumEntries<TrackCallDroppedCause>, entries.begin(), [](const auto& entry) {
        return base::EnumEntry<TrackEventDroppedCause>{EventCauseOf(entry.value), entry.name};
    });
    return entries;
}

// The arguments of the batched service's events.

/// Before a batch leaves. A handler cancels an item by setting `isCanceled` and a reason; nothing else that it changes
/// is read back. The lists are views, so a handler can neither add nor remove items; they last for the handlers' call,
/// so a handler that keeps items copies them.
struct CancelableTrackBatchEventArgs {
    std::span<CancelableJob<TrackCallPtr>> trackCalls;
    std::span<CancelableJob<TrackEventPtr>> trackEvents;
    bool isHighPriority = false;
};

/// After a batch was delivered: the calls of the wrapping events, and the other events, each in batch order.
struct TrackBatchEventArgs {
    TrackBatchEventArgs(const std::vector<TrackEventPtr>& sent, bool isHighPriority);

    std::vector<TrackCallPtr> trackCalls;
    std::vector<TrackEventPtr> trackEvents;
    bool isHighPriority = false;
};

/// A call that a queue dropped, and why; the reason is that of a handler that cancelled it.
struct TrackCallDroppedEventArgs {
    /// Without a call, a precondition fails and the record stays empty.
    TrackCallDroppedEventArgs(TrackCallPtr droppedCall, bool isHighPriority, TrackCallDroppedCause cause,
                              std::optional<std::string> cancelReason);

    TrackCallPtr droppedCall;
    bool isHighPriority = false;
    TrackCallDroppedCause cause = TrackCallDroppedCause::QueueSizeExceeded;
    std::optional<std::string> cancelReason;
};

/// An event that wraps no call, dropped by a queue.
struct TrackEventDroppedEventArgs {
    /// Without an event, a precondition fails and the record stays empty.
    TrackEventDroppedEventArgs(TrackEventPtr droppedEvent, bool isHighPriority, TrackEventDroppedCause cause,
                               std::optional<std::string> cancelReason);

    TrackEventPtr droppedEvent;
    bool isHighPriority = false;
    TrackEventDroppedCause cause = TrackEventDroppedCause::QueueSizeExceeded;
    std::optional<std::string> cancelReason;
};

struct OnBatchFlushEventArgs {
    bool success = false;
    bool isHighPriority = false;
};

/// A call of an earlier run, once it is queued again.
struct TrackCallEventArgs {
    /// Without a call, a precondition fails and the record stays empty.
    explicit TrackCallEventArgs(TrackCallPtr trackCall);

    TrackCallPtr trackCall;
};

/// An event of an earlier run: read back by a storage, or queued again by the service.
struct TrackEventEventArgs {
    /// Without an event, a precondition fails and the record stays empty.
    explicit TrackEventEventArgs(TrackEventPtr trackEvent);

    TrackEventPtr trackEvent;
};

}  // namespace Qorva::Track

// Equal records hash alike; the hash is the fields' hashes folded in 32 bits.

/// Of the data, the name and the version.
template <>
struct std::hash<Qorva::Track::TrackEvent> {
    std::size_t operator()(const Qorva::Track::TrackEvent& event) const;
};

/// Of the fields alone.
template <>
struct std::hash<Qorva::Track::JsonTrackCall> {
    std::size_t operator()(const Qorva::Track::JsonTrackCall& call) const;
};
