/*
 * Sends the track service's operations as JSON posts and turns each reply into a result. A typed
 * call goes from Log through LogTyped, which checks it, writes its fields, adds identity through
 * WriteTail and closes the body with Finish before posting. Lists of events or calls are grouped
 * by batch uuid in BatchBodies, and the reply is matched back by uuid and index, so the stamps set
 * while writing must still be on the items when the reply comes. Exceptions thrown while a request
 * is built are caught and become failed results.
 */
#include "kit/services/track/TrackServiceJson.h"

#include <cmath>
#include <map>

#include "base/text/Format.h"
#include "base/text/Numbers.h"
#include "base/text/Strings.h"
#include "base/values/Guid.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"
#include "kit/services/common/client/ServiceClient.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/track/TrackCallTrace.h"
#include "kit/services/track/TrackFieldWriter.h"
#include "kit/services/track/TrackServiceConstants.h"

namespace Qorva::Track {

namespace Keys = TrackServiceConstants;
namespace {

using WireLog = Qorva::Log<TrackServiceJson>;

// The texts from here on become messages of failed results, so callers and logs may see them as
// they stand.
constexpr std::string_view kPreconditionFailed = "Precondition failed";
constexpr std::string_view kSessionMustBeSet = "serviceClient.Session must be set";
constexpr std::string_view kExceptionText = "Exception has been thrown in TrackServiceJson.";
constexpr std::string_view kNoStandardProperties = "Failed to write standard properties to service request";
// Used both when the request itself failed and when its reply could not be read; the nested error
// tells the two apart.
constexpr std::string_view kFailedToExtract = "Failed to extract response";
constexpr std::string_view kUnexpectedResponse = "Unexpected response.";

// An ended task, so that a refused call comes back to the caller in the same way as a sent one,
// but without a request.
base::Task<Result<>> PreconditionFailedTask() {
    return base::CompletedTask(ResultHelper::DropErrors(Result<>(Failure(nullptr, std::string(kPreconditionFailed)))));
}

// The task's type is deduced from the argument. Early returns therefore have to name their
// outcome, as in LogEventsOutcome(Failure(...)); a bare Failure would give a task of the wrong
// type.
template <typename TResult>
base::Task<TResult> Completed(TResult result) {
    return base::CompletedTask(std::move(result));
}

/// "count" gives "/track/logCount".
std::string PathOf(const TrackApi& api) {
    // The first letter of the operation name is dropped and a small "l" put in its place, so an
    // OperationName() of "LogCount" becomes "/track/logCount". The name has to start with that
    // letter, and must not be empty, since substr(1) throws on an empty string.
    return "/track/l" + api.OperationName().substr(1);
}

// "count.round" with version "1.0.0" gives "count.round.1.0.0"; without a version there is no
// trailing dot.
std::string QtrackEventOf(const TrackEventBase& event) {
    return event.EventVersion().empty() ? event.EventName() : event.EventName() + "." + event.EventVersion();
}

// Reading the replies of the batch-shaped bodies.

/// A number, or a text that reads as one.
std::optional<std::int64_t> IntegerOf(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    if (!value) return std::nullopt;
    if (const auto* integer = value->GetIf<std::int64_t>()) return *integer;
    // NaN and the infinities are kept out because converting them to an integer is undefined. A
    // fraction is cut towards zero: 3.9 gives 3.
    if (const auto* real = value->GetIf<double>(); real && std::isfinite(*real))
        return static_cast<std::int64_t>(*real);
    if (const auto* text = value->GetIf<std::string>()) {
        // Text that is no integer falls through to the same empty answer as a missing key, so
        // callers can't tell the two apart.
        if (const auto parsed = base::ParseInteger<std::int64_t>(*text)) return parsed;
    }
    return std::nullopt;
}

// Gives an empty text for a missing key and for a value of another type, so an odd error message
// doesn't make the whole reply unreadable.
std::string TextOf(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    const auto* text = value ? value->GetIf<std::string>() : nullptr;
    return text ? *text : std::string();
}

// A missing or unreadable number counts as 0. For a batch's httpCode that means it is neither the
// 200 that lets its records be read nor an error code of 400 or more.
std::int32_t Int32Of(const base::Dictionary& object, std::string_view key) {
    return static_cast<std::int32_t>(IntegerOf(object, key).value_or(0));
}

// Throws the one type that the nested handlers in ParseBatchReply catch, which lets each level put
// its own context in front of the message.
[[noreturn]] void FailParse(std::string message) {
    throw base::FormatException(std::move(message));
}

// Fails in the same way for a null pointer and for a value that is no object. The reference given
// back points into `value`, which has to outlive it.
const base::Dictionary& ObjectOrFail(const base::Value* value, const std::string& nullMessage) {
    const auto* object = value ? value->GetIf<base::Dictionary>() : nullptr;
    if (!object) FailParse(nullMessage);
    return *object;
}

// Null for a missing key as well as for a value that is no list; otherwise the pointer is into
// `object`.
const base::List* ListOf(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    return value ? value->GetIf<base::List>() : nullptr;
}

// What the server says of one record. The httpCode is filled in for events only and stays 0 for
// the calls of a logBatch.
struct RecordReply {
    std::int32_t httpCode = 0;
    std::int32_t errorCode = 0;
    std::string errorMsg;
};

// The records are keyed by their index and filled only when the batch's httpCode is 200. Readers
// take an index that is not in the map as a success.
struct BatchReply {
    std::int32_t httpCode = 0;
    std::int32_t errorCode = 0;
    std::string errorMsg;
    std::map<std::int64_t, RecordReply> records;
};

/// The reply of "/track/events" or "/track/logBatch"; `name` is "logEvents" or "logBatch". Throws
/// base::FormatException.
std::map<std::string, BatchReply> ParseBatchReply(std::string_view text, std::string_view name) {
    const std::string prefix = "Unable to parse " + std::string(name);
    // Owns the tree that `reply`, `batch` and `record` refer into, so it has to live until
    // everything needed has been copied into the map.
    const base::Value parsed = Json::Deserialize(text);
    const auto& reply = ObjectOrFail(&parsed, prefix + " response json. Null content");
    // Only its presence as an integer is checked; the number is not compared with the results that
    // follow.
    if (!IntegerOf(reply, Keys::kBatches)) FailParse(prefix + " response json. 'batches' is missing");

    const bool isEvents = name == "logEvents";
    std::map<std::string, BatchReply> batches;
    // When the list is missing the loop is skipped and the map stays empty, which the callers read
    // as success for every item they sent.
    const base::List* results = ListOf(reply, Keys::kBatchResults);
    for (std::size_t i = 0; results && i < results->size(); ++i) {
        // Each level adds its own prefix to a failure: a record without an index ends up as the
        // 'batchResults[]' message, then the 'records[]' message, then "'index' is missing". A
        // single bad entry makes the whole reply unreadable.
        try {
            const auto& batch = ObjectOrFail(
                &(*results)[i], "Unable to parse " + std::string(isEvents ? "logBatch/logEvents" : "logBatch") +
                                    " batch response json. Null content");
            const base::Value* uuidValue = batch.Find(Keys::kBatchUuid);
            const auto* uuid = uuidValue ? uuidValue->GetIf<std::string>() : nullptr;
            if (!uuid) FailParse("'batchUuid' is missing");
            BatchReply entry{
                Int32Of(batch, Keys::kHttpCode), Int32Of(batch, Keys::kErrorCode), TextOf(batch, Keys::kErrorMsg), {}};
            // Records are looked at only in an accepted batch. For any other code the batch's own
            // error fields are what is kept.
            if (entry.httpCode == 200) {
                const base::List* records = ListOf(batch, Keys::kRecords);
                // For events a missing list means that there is nothing to report on single
                // records, while a logBatch reply has to carry the list, even if empty.
                if (!records && !isEvents) FailParse("'records' is missing");
                for (std::size_t j = 0; records && j < records->size(); ++j) {
                    try {
                        const auto& record =
                            ObjectOrFail(&(*records)[j], prefix + " batch record response json. Null content");
                        const auto index = IntegerOf(record, Keys::kIndex);
                        if (!index) FailParse("'index' is missing");
                        RecordReply parsedRecord{isEvents ? Int32Of(record, Keys::kHttpCode) : 0,
                                                 Int32Of(record, Keys::kErrorCode), TextOf(record, Keys::kErrorMsg)};
                        // emplace keeps the first entry and reports the second as not inserted.
                        // Two answers for one index can't both hold, so the reply is refused
                        // instead of one being picked.
                        if (!entry.records.emplace(*index, std::move(parsedRecord)).second) FailParse("index repeated");
                    } catch (const base::FormatException& failure) {
                        FailParse(prefix + " batch response json. Parsing 'records[]' key failed. " +
                                  failure.Message());
                    }
                }
            }
            // The same rule one level up: a uuid may have only one result.
            if (!batches.emplace(*uuid, std::move(entry)).second) FailParse("batchUuid repeated");
        } catch (const base::FormatException& failure) {
            FailParse(prefix + " response json. Parsing 'batchResults[]' key failed. " + failure.Message());
        }
    }
    return batches;
}

/// A failed call, or a reply that cannot be read. An expired session is retried like a lost connection: its events
/// were not refused, and would otherwise be counted as delivered and lost.
template <typename TOutcome, typename TError>
TOutcome ExtractFailure(const ServiceTextResult& sent) {
    // The response is tested first because a request that never got an answer has none to look
    // into.
    const bool sessionExpired = sent.Response && ServiceClient::SaysSessionExpired(*sent.Response);
    return Failure(TError{sent.IsRetryable || sessionExpired}, std::string(kFailedToExtract), sent.GetErrorInfo());
}

// For a request that succeeded but whose reply makes no sense. It is marked as not retryable: the
// server may already have taken the records in, and sending them again could count them twice. The
// parsing exception is kept in the nested failure.
template <typename TOutcome, typename TError>
TOutcome UnreadableReply(const std::exception_ptr& error) {
    return Failure(TError{false}, std::string(kFailedToExtract),
                   Failure(nullptr, std::string(kUnexpectedResponse), {}, error));
}

/// The record of one event or call, inside its batch's "records".
struct BatchBodies {
    // One half-written batch for each uuid. Its "records" array stays open until WriteTo closes
    // it.
    base::OrderedMap<std::string, JsonFragment> batches;
    // Made once for each request, so all items that arrive without a stamp share one batch.
    std::string sharedUuid = base::Guid::New().ToString();
    // Counts only the items stamped here; those with their own stamp don't use up a number.
    std::int32_t nextIndex = 0;

    /// Stamps what has no stamp yet, and opens the record in its batch.
    JsonFragment& OpenRecord(std::optional<std::string>& uuid, std::int32_t& index) {
        // Half a stamp is no use for matching a reply, so uuid and index are replaced together.
        // Two unstamped events get the shared uuid with indexes 0 and 1, while one that came with
        // its own uuid and index 5 keeps both and lands in a batch of its own.
        if (IsNullOrEmpty(uuid) || index < 0) {
            uuid = sharedUuid;
            index = nextIndex++;
        }
        JsonFragment* batch = batches.Find(*uuid);
        if (!batch) {
            batch = &batches[*uuid];
            batch->ObjectBegin();
            batch->Put(Keys::kBatchUuid, *uuid);
            batch->ObjectKey(Keys::kRecords);
            batch->ArrayBegin();
        }
        // The record is left open on return. The caller adds the fields and then calls
        // WriteRecordEnd, and must do so before it opens the next record, which may go into the
        // same batch.
        batch->ObjectBegin();
        return *batch;
    }

    // Closes the batches as it copies them, so it can be called only once, after the last record.
    // With no records it writes an empty array.
    void WriteTo(JsonFragment& body) {
        body.ObjectKey(Keys::kBatches);
        body.ArrayBegin();
        for (auto& [uuid, batch] : batches) {
            batch.ArrayEnd();
            batch.ObjectEnd();
            body.Write(batch);
        }
        body.ArrayEnd();
    }
};

void WriteRecordEnd(JsonFragment& batch, std::string_view qtrackEvent, std::int32_t index, const TrackCallBase* call) {
    batch.Put(Keys::kQtrackEvent, qtrackEvent);
    batch.Put(Keys::kIndex, index);
    // The timestamp is taken as the body is written and not when the call was made, so a heartbeat
    // that waited or is sent again carries the time of this sending. `call` is null for an event
    // that stands for no typed call.
    if (call && HasTag(call->Tag(), TrackCallTag::HeartbeatStat))
        batch.Put(Keys::kPhylum, TimeUtil::CurrentTimestamp());
    batch.ObjectEnd();
}

// A null call and one of another class both fail the cast and throw. In the methods that use it,
// the exception is caught and fails the whole list, so nothing is posted. The pointer is borrowed
// from `call`.
const JsonTrackCall* AsJsonCall(const TrackCallPtr& call) {
    const auto* json = dynamic_cast<const JsonTrackCall*>(call.get());
    if (!json || !json->Json()) throw base::InvalidOperationException("The call is no JsonTrackCall.");
    return json;
}

}  // namespace

TrackCallPtr JsonTrackCallFactory::Create(const TrackCallArgs& call) const {
    // Room for the fields of most calls, and for what the batched service appends, so that the text grows once.
    constexpr std::size_t kUsualRecordSize = 256;
    auto fields = std::make_shared<JsonFragment>();
    fields->Reserve(kUsualRecordSize);
    // When the checks refuse the call, the fragment is dropped with whatever had been written to
    // it.
    if (!WriteFields(*fields, call)) return nullptr;
    return std::make_shared<JsonTrackCall>(std::move(fields), ApiOf(call).TrackType());
}

// No uuid and an index of -1 stand for "not stamped", which sends the text down the branch without
// a stamp.
TrackCallPtr JsonTrackCallFactory::FromString(std::string_view source, std::string_view type, TrackCallTag tag) const {
    return FromString(source, type, std::nullopt, -1, tag);
}

TrackCallPtr JsonTrackCallFactory::FromString(std::string_view source, std::string_view type,
                                              const std::optional<std::string>& batchUuid, std::int32_t batchIndex,
                                              TrackCallTag tag) const {
    // The writer's check throws for text that is no JSON, such as a string that a cut line leaves open.
    auto fields = std::make_shared<JsonFragment>();
    fields->WriteSerialized(source);
    // A stamp is kept only if it is whole. A stored uuid with a negative index gives an unstamped
    // call, which gets a new stamp when it is sent.
    std::shared_ptr<JsonTrackCall> call =
        IsNullOrEmpty(batchUuid) || batchIndex < 0
            ? std::make_shared<JsonTrackCall>(std::move(fields), type, tag)
            : std::make_shared<JsonTrackCall>(std::move(fields), type, batchUuid, batchIndex, tag);
    // The call has no JSON when its own checks refused the type or the text. It has to be tested
    // before Text() is read below.
    if (!call->Json()) return nullptr;
    // That check passes text that stops where a value is still to come ("key":), or has a key or a value where the
    // other is due ("a":"b":"c"), which would spoil the whole batch that the call went out in.
    if (!ParseMemberList(call->Json()->Text()))
        throw base::FormatException(base::Format("The stored fields are no JSON object members: {0}", source));
    return call;
}

TrackServiceJson::TrackServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                                   std::shared_ptr<TrackAppLoadIdProviderBase> appLoadIdProvider,
                                   std::shared_ptr<TrackHooks> trackHooks,
                                   std::shared_ptr<const StandardPropsStrategyBase> standardPropsStrategy,
                                   std::shared_ptr<TrackAppTransparencyProviderBase> appTransparencyProvider)
    : _factory(std::make_shared<JsonTrackCallFactory>()) {
    MultiPreconditions checks;
    checks.NotNull(serviceClient, "serviceClient");
    checks.NotNull(appLoadIdProvider, "appLoadIdProvider");
    checks.NotNull(trackHooks, "trackHooks");
    // After a failed check the members stay null, and the operations that need them test for that
    // and give failed results. The factory is set already, so calls can still be made.
    if (!checks.IsSuccessful()) return;
    // Needs the client, so it has to run before the client is moved into its member below.
    if (!standardPropsStrategy) standardPropsStrategy = std::make_shared<Draft5StandardPropsStrategy>(serviceClient);
    // Compares the exact type: a class derived from Draft4StandardPropsStrategy would not count.
    SetIsThisDraft4Strategy(typeid(*standardPropsStrategy) == typeid(Draft4StandardPropsStrategy));
    WireLog::Trace("Constructing TrackServiceJson with {0}", base::ShortNameOf(typeid(*serviceClient)));
    _serviceClient = std::move(serviceClient);
    _appLoadIdProvider = std::move(appLoadIdProvider);
    _trackHooks = std::move(trackHooks);
    _standardProps = std::move(standardPropsStrategy);
    // Not among the checks above, so this one may be null.
    _appTransparencyProvider = std::move(appTransparencyProvider);
}

// Uses the client without a test, so each caller has to have checked it before.
base::Task<ServiceTextResult> TrackServiceJson::Post(std::string_view path, std::string body) const {
    return ServiceUtils::CallbackDisposeRequestOnSuccess(
        _serviceClient->RequestString(std::string(path), WebMethod::Post, std::move(body)));
}

// The last step of a body: it closes the object, and nothing can be added after it.
std::string TrackServiceJson::Finish(JsonFragment& body) {
    // Asking for the id can create it, and that sends the start-up calls through this same
    // service. Those calls may therefore start while this body is still waiting to be posted.
    if (const auto appLoadId = CurrentAppLoadId()) body.Put(Keys::kAppLoadId, std::to_string(*appLoadId));
    body.ObjectEnd();
    return body.ToString();
}

// Calls tagged as having come through the batched service are left out, so that they are not
// reported a second time here.
void TrackServiceJson::RaiseGenerated(const TrackCallBase& call) const {
    if (!HasTag(call.Tag(), TrackCallTag::ProcessedThroughBatchedTrackService))
        _trackHooks->RaiseTrackCallsGenerated(call.TrackType(), 1);
}

// The typed calls.

base::Task<Result<>> TrackServiceJson::Log(TrackCallArgs call) {
    // Must come before the visit, because LogTyped uses the client without testing for null.
    if (!Preconditions::NotNull(_serviceClient, "serviceClient")) return PreconditionFailedTask();
    // The type held in the variant picks the LogTyped instance, so each kind of call gets its own
    // checks and path at compile time. `call` is this method's own copy and may be moved from.
    return std::visit([this](auto& args) { return LogTyped(std::move(args)); }, call);
}

bool TrackServiceJson::WriteSessionKeys(JsonFragment& body, std::initializer_list<SessionKey> keys) const {
    // The session is held for the whole loop, so all keys come from the same one. Without a
    // session nothing is written and the answer is false.
    const auto session = _serviceClient->Session();
    if (!session) return false;
    for (const SessionKey key : keys) {
        using enum SessionKey;
        // The key's text comes from the enumerator's name, so renaming an enumerator changes the
        // body.
        const std::string_view name = *base::FindName(key);
        switch (key) {
            case ClientId: body.Put(name, ClientIdText()); break;
            // A fixed text, which takes nothing from the session or the client.
            case OverrideSnid: body.Put(name, "18"); break;
            case Qid:
                // The player id is preferred, and the Qid is the fallback for a session that has
                // none.
                body.Put(name, session->HasPlayerId() ? session->PlayerId().ToString() : session->Qid().ToString());
                break;
            case FromPrimarySn:
            case TargetPrimarySn: body.Put(name, base::ToUnderlying(session->Snid())); break;
            case FromPrimaryQid:
            // Takes the session's Qid even when there is a player id, unlike the Qid key above.
            case TargetPrimaryQid: body.Put(name, session->Qid().Value()); break;
        }
    }
    return true;
}

// Writes what says whose call it is. Three of the message calls name the session's identity key by
// key and leave out the standard properties, MessageClickSendKeyArgs has both, and the other calls
// have just the standard properties. False means that the identity could not be written, and the
// body must not be sent.
template <typename TArgs>
bool TrackServiceJson::WriteTail(JsonFragment& body, const TArgs&) const {
    using enum SessionKey;
    if constexpr (std::is_same_v<TArgs, MessageSendKeyArgs>)
        return WriteSessionKeys(body, {ClientId, FromPrimarySn, FromPrimaryQid, OverrideSnid});
    else if constexpr (std::is_same_v<TArgs, MessageArgs>)
        return WriteSessionKeys(body, {Qid, ClientId, OverrideSnid, FromPrimarySn, FromPrimaryQid});
    else if constexpr (std::is_same_v<TArgs, MessageClickArgs>)
        return WriteSessionKeys(body, {OverrideSnid, Qid, ClientId, TargetPrimarySn, TargetPrimaryQid});
    else if constexpr (std::is_same_v<TArgs, MessageClickSendKeyArgs>)
        return _standardProps->Write(body) && WriteSessionKeys(body, {TargetPrimarySn, TargetPrimaryQid});
    else
        return _standardProps->Write(body);
}

// The path of every typed call: check what the type needs, report it, fill in defaults, write the
// fields and the tail, then post. The order matters, as the defaults must be set before
// WriteFields reads them.
template <typename TArgs>
base::Task<Result<>> TrackServiceJson::LogTyped(TArgs call) {
    try {
        constexpr bool kNeedsUserAuth =
            std::is_same_v<TArgs, MessageSendKeyArgs> || std::is_same_v<TArgs, MessageArgs> ||
            std::is_same_v<TArgs, MessageClickSendKeyArgs> || std::is_same_v<TArgs, MessageClickArgs>;
        if constexpr (kNeedsUserAuth) {
            // The message calls read the session's player id further down without a null test, so
            // they are refused here unless the client has user authentication.
            if (!Preconditions::True(_serviceClient->HasUserAuth(), "serviceClient.HasUserAuth"))
                return PreconditionFailedTask();
        } else if constexpr (std::is_same_v<TArgs, AuthArgs>) {
            // Gathers the three checks instead of stopping at the first, so one attempt shows
            // everything that is missing.
            MultiPreconditions checks;
            checks.NotNull(_serviceClient->Session(), "serviceClient.Session");
            checks.NotNullStruct(call.authFlow, "authFlow");
            checks.NotNullStruct(call.sessionId, "sessionId");
            if (!checks.IsSuccessful()) return PreconditionFailedTask();
        } else if constexpr (std::is_same_v<TArgs, SocialNetworkTransitionArgs>) {
            if (!Preconditions::NotNull(_serviceClient->Session(), "serviceClient.Session"))
                return PreconditionFailedTask();
        }
        TraceTypedCall<WireLog>(call, false);
        // Comes before the fields are checked, so a call that WriteFields then refuses has been
        // reported as well.
        _trackHooks->RaiseTrackCallsGenerated(TArgs::kApi.TrackType(), 1);
        if constexpr (std::is_same_v<TArgs, MessageArgs>) {
            // The session's player is only the default sender; one given by the caller is kept.
            if (!call.fromPlayerId) call.fromPlayerId = _serviceClient->Session()->PlayerId();
        } else if constexpr (std::is_same_v<TArgs, MessageClickArgs>) {
            if (!call.targetPlayerId) call.targetPlayerId = _serviceClient->Session()->PlayerId();
        }

        JsonFragment body;
        body.ObjectBegin();
        if (!WriteFields(body, call)) return PreconditionFailedTask();
        // Any false from the tail gets this message, including one from the standard properties.
        if (!WriteTail(body, call)) return Completed(Result<>(Failure(nullptr, std::string(kSessionMustBeSet))));
        // The continuation captures nothing, so it doesn't depend on this service still being
        // there when the reply arrives.
        return Post(PathOf(TArgs::kApi), Finish(body)).ContinueWith([](const base::Task<ServiceTextResult>& sent) {
            const ServiceTextResult& reply = sent.Result();
            if (!reply.IsSuccessful()) return Result<>(reply.GetErrorInfo());
            // A request that went through is not enough: the server has to answer "true". Any
            // other text becomes a failure that carries the text itself.
            if (reply.ResponseValue == "true") return Result<>();
            return Result<>(
                Failure(reply.ResponseValue.ToString(), "Server returned unrecognized data for track call."));
        });
    } catch (...) {
        // Callers are promised a task and no exception, so whatever was thrown is logged and put
        // into the failed result.
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(Result<>(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception())));
    }
}

// Send keys and analytics flows.

base::Task<SendKeyResult> TrackServiceJson::PostSendKey(std::string_view path, std::string_view name,
                                                        const auto& request) {
    try {
        // Tests the client first, because the session is asked of it.
        if (!_serviceClient || !Preconditions::NotNull(_serviceClient->Session(), "serviceClient.Session"))
            return Completed(SendKeyResult(Failure(nullptr, std::string(kPreconditionFailed))));
        WireLog::Trace("{0} called.", name);
        JsonFragment body;
        body.ObjectBegin();
        if (!WriteFields(body, request))
            return Completed(SendKeyResult(Failure(nullptr, "Precondition failed when creating " + std::string(name))));
        // The answer is not used, as the session was checked at the start of the method.
        WriteSessionKeys(body, {SessionKey::Qid, SessionKey::ClientId});
        // `request` is only a reference to the caller's parameter, so it must be fully written
        // into the body by now; the continuation must not touch it.
        return Post(path, Finish(body)).ContinueWith([](const base::Task<ServiceTextResult>& sent) {
            const ServiceTextResult& reply = sent.Result();
            if (!reply.IsSuccessful()) return SendKeyResult(reply.GetErrorInfo());
            // A bare "true" or "false", in any case, is an acknowledgement and no key. "True"
            // gives a success without a key, while "abc" gives the key "abc".
            const bool isFlag = base::EqualsIgnoreCase(reply.ResponseValue, "true") ||
                                base::EqualsIgnoreCase(reply.ResponseValue, "false");
            return isFlag ? SendKeyResult() : SendKeyResult(reply.ResponseValue.ToString());
        });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(SendKeyResult(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception())));
    }
}

base::Task<SendKeyResult> TrackServiceJson::BuildSendKey(BuildSendKeyArgs request) {
    return PostSendKey("/track/buildSendKey", "BuildSendKey", request);
}

base::Task<SendKeyResult> TrackServiceJson::RebuildSendKey(RebuildSendKeyArgs request) {
    return PostSendKey("/track/rebuildSendKey", "RebuildSendKey", request);
}

// Shared by both analytics requests, which differ only in their path. The body holds just the app
// id: it doesn't go through Finish, so it has no app-load id, and it has no standard properties.
base::Task<AnalyticsFlowResult> TrackServiceJson::PostAnalyticsFlow(std::string_view path, const Text& appId) {
    try {
        WireLog::Trace("{0} called.",
                       path == "/track/getAnalyticsFlow" ? "GetAnalyticsFlow" : "GetSandboxAndAnalyticsFlow");
        if (!_serviceClient || !Preconditions::NotNull(_serviceClient->Session(), "serviceClient.Session"))
            return Completed(AnalyticsFlowResult(Failure(nullptr, std::string(kPreconditionFailed))));
        JsonFragment body;
        body.ObjectBegin();
        body.Put(Keys::kAppId, appId);
        body.ObjectEnd();
        return _serviceClient->RequestJson(std::string(path), WebMethod::Post, body.ToString())
            .ContinueWith([](const base::Task<ServiceJsonResult>& sent) {
                const ServiceJsonResult& reply = sent.Result();
                if (!reply.IsSuccessful()) return AnalyticsFlowResult(reply.GetErrorInfo());
                const base::Value* dataValue = reply.ResponseValue.Find(Keys::kData);
                const auto* data = dataValue ? dataValue->GetIf<base::Dictionary>() : nullptr;
                // A reply without a "data" object still counts as a success, with no flow and the
                // sandbox flag off.
                if (!data) return AnalyticsFlowResult(std::nullopt, false);
                const base::Value* flow = data->Find(Keys::kAnalyticsFlow);
                const base::Value* sandbox = data->Find(Keys::kIsSandbox);
                const auto* flowText = flow ? flow->GetIf<std::string>() : nullptr;
                const auto* isSandbox = sandbox ? sandbox->GetIf<bool>() : nullptr;
                // A flag that is missing or no boolean reads as false, and a flow that is no text
                // reads as absent.
                return AnalyticsFlowResult(flowText ? std::optional(*flowText) : std::nullopt, isSandbox && *isSandbox);
            });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(
            AnalyticsFlowResult(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception())));
    }
}

base::Task<AnalyticsFlowResult> TrackServiceJson::GetAnalyticsFlow(Text appId) {
    return PostAnalyticsFlow("/track/getAnalyticsFlow", appId);
}

base::Task<AnalyticsFlowResult> TrackServiceJson::GetSandboxAndAnalyticsFlow(Text appId) {
    return PostAnalyticsFlow("/track/getSandboxAndAnalyticsFlow", appId);
}

// Touches neither the client nor the hooks, so it succeeds even on a service whose constructor
// checks failed.
base::Task<Result<>> TrackServiceJson::LogConversionValue(std::int32_t) {
    WireLog::Trace("LogConversionValue called");
    return base::CompletedTask(Result<>());
}

base::Task<Result<>> TrackServiceJson::LogIosAppTrackingTransparencyConsent(Text, Text) {
    WireLog::Trace("LogIosAppTrackingTransparencyConsent called");
    return base::CompletedTask(Result<>());
}

base::Task<Result<>> TrackServiceJson::LogIosAdNetworkAttributionRegistration() {
    WireLog::Trace("LogIosAdNetworkAttributionRegistration called");
    return base::CompletedTask(Result<>());
}

// Bodies of several calls or events.

base::Task<LogEventsOutcome> TrackServiceJson::LogEvents(std::vector<TrackEventPtr> trackEvents) {
    try {
        if (!Preconditions::NotNull(_serviceClient, "serviceClient"))
            return Completed(LogEventsOutcome(Failure(LogEventsError{false}, std::string(kPreconditionFailed))));
        BatchBodies bodies;
        for (const TrackEventPtr& trackEvent : trackEvents) {
            auto* event = dynamic_cast<TrackEvent*>(trackEvent.get());
            // A null event, or one of another class, fails the whole list and nothing is posted.
            // Events before it in the list have been stamped by then and keep their stamps.
            if (!Preconditions::NotNull(event, "tEvent is TrackEvent"))
                return Completed(LogEventsOutcome(Failure(LogEventsError{false}, std::string(kPreconditionFailed))));
            if (event->TrackCall()) RaiseGenerated(*event->TrackCall());
            // Copies, so that OpenRecord can change them and the result can be compared with what
            // the event holds.
            std::optional<std::string> uuid = event->BatchUuid();
            std::int32_t index = event->BatchIndex();
            JsonFragment& batch = bodies.OpenRecord(uuid, index);
            // Only a stamp that changes is written: another thread may be writing down an event that has its own.
            if (uuid != event->BatchUuid() || index != event->BatchIndex()) event->BatchUuidAndIndex(uuid, index);
            // The typed call behind the event gets the same stamp, so that both name the same
            // record.
            if (const TrackCallPtr& call = event->TrackCall();
                call && (uuid != call->BatchUuid() || index != call->BatchIndex()))
                call->SetBatchUuidAndIndex(uuid, index);
            // An event may have no data; its record then holds only the name, the index and what
            // the tag adds.
            if (event->Data()) batch.WriteSerialized(event->Data()->Text(), false);
            WriteRecordEnd(batch, QtrackEventOf(*event), index, event->TrackCall().get());
        }
        JsonFragment body;
        body.ObjectBegin();
        // Closes all batches before the standard properties go in beside them, at the top level of
        // the body.
        bodies.WriteTo(body);
        if (!_standardProps->Write(body))
            return Completed(LogEventsOutcome(Failure(LogEventsError{false}, std::string(kNoStandardProperties))));
        WireLog::Trace("LogEvents called with {0} batches.", trackEvents.size());
        // The continuation takes over the events, which keeps them alive until the reply, when
        // their stamps are needed for matching.
        return Post("/track/events", Finish(body))
            .ContinueWith([events = std::move(trackEvents)](const base::Task<ServiceTextResult>& sent) {
                const ServiceTextResult& reply = sent.Result();
                // Here the request as a whole failed, so there are no results for single events.
                if (!reply.IsSuccessful()) return ExtractFailure<LogEventsOutcome, LogEventsError>(reply);
                std::map<std::string, BatchReply> batches;
                try {
                    batches = ParseBatchReply(reply.ResponseValue, "logEvents");
                } catch (...) {
                    return UnreadableReply<LogEventsOutcome, LogEventsError>(std::current_exception());
                }
                std::vector<Result<TrackEventError>> results;
                results.reserve(events.size());
                // Goes by the events sent and not by the reply, which keeps one result for each
                // event in the order given, whatever order the server used.
                for (const TrackEventPtr& event : events) {
                    const auto batch = batches.find(event->BatchUuid().value_or(""));
                    // A batch that the reply doesn't mention counts as delivered. The same holds
                    // for a record missing from its batch in the last branch.
                    if (batch == batches.end()) {
                        results.emplace_back();
                    } else if (batch->second.httpCode >= 400) {
                        results.emplace_back(
                            Failure(TrackEventError{batch->second.errorCode, batch->second.errorMsg, false}));
                    } else if (const auto record = batch->second.records.find(event->BatchIndex());
                               record != batch->second.records.end()) {
                        // Being listed at all makes the event a failure, even with a code below
                        // 400; the code only decides the error's last member. A code of 0, as when
                        // none was sent, sets it to true, and 400 sets it to false.
                        const RecordReply& failed = record->second;
                        results.emplace_back(
                            Failure(TrackEventError{failed.errorCode, failed.errorMsg, failed.httpCode < 400}));
                    } else {
                        results.emplace_back();
                    }
                }
                // The outcome is a success even if single events failed; callers have to look into
                // the list.
                return LogEventsOutcome(LogEventsResult::Success(std::move(results)));
            });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(LogEventsOutcome(
            Failure(LogEventsError{false}, std::string(kExceptionText), {}, std::current_exception())));
    }
}

// Sends a list of one and unpacks its single result.
base::Task<Result<TrackEventError>> TrackServiceJson::LogEvent(TrackEventPtr trackEvent) {
    using Outcome = Result<TrackEventError>;
    try {
        // A null event only skips the trace, which would read from it; LogEvents then refuses it.
        // The trace has to come before the event is moved away.
        if (trackEvent)
            WireLog::Trace("LogEvent called with eventName: {0}, eventVersion: {1}", trackEvent->EventName(),
                           trackEvent->EventVersion());
        return LogEvents({std::move(trackEvent)}).ContinueWith([](const base::Task<LogEventsOutcome>& sent) {
            const LogEventsOutcome& outcome = sent.Result();
            // Tests for an empty list too, since front() needs at least one element.
            if (outcome.IsSuccessful() && !outcome.SuccessValue().eventResults.empty())
                return outcome.SuccessValue().eventResults.front();
            const auto errorInfo = outcome.GetErrorInfo();
            // A thrown exception is passed on directly with the general text, while any other
            // failure is nested whole so that its message isn't lost.
            if (errorInfo && errorInfo->Exception())
                return Outcome(Failure(TrackEventError::UnknownTrackEventError(), std::string(kExceptionText), {},
                                       errorInfo->Exception()));
            return Outcome(Failure(TrackEventError::UnknownTrackEventError(), std::nullopt, errorInfo));
        });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(Outcome(Failure(TrackEventError::UnknownTrackEventError(), std::string(kExceptionText), {},
                                         std::current_exception())));
    }
}

// Like LogEvents, but for bare typed calls. Success for a batch here means exactly 200, and the
// results carry the server's numeric codes.
base::Task<LogBatchOutcome> TrackServiceJson::LogBatch(std::vector<TrackCallPtr> trackCalls) {
    try {
        if (!Preconditions::NotNull(_serviceClient, "serviceClient"))
            return Completed(LogBatchOutcome(Failure(LogBatchError{false}, std::string(kPreconditionFailed))));
        BatchBodies bodies;
        for (const TrackCallPtr& call : trackCalls) {
            const JsonTrackCall* json = AsJsonCall(call);
            RaiseGenerated(*call);
            std::optional<std::string> uuid = call->BatchUuid();
            // An index means nothing without its uuid, so it is set to -1, which makes OpenRecord
            // give out both anew.
            std::int32_t index = IsNullOrEmpty(uuid) ? -1 : call->BatchIndex();
            JsonFragment& batch = bodies.OpenRecord(uuid, index);
            // The stamp is written back to the call because the continuation looks its result up
            // by it.
            call->SetBatchUuidAndIndex(uuid, index);
            // The factory has already checked this text or written it itself, so it is added
            // without the writer's check.
            batch.WriteSerialized(json->Json()->Text(), false);
            WriteRecordEnd(batch, call->TrackType(), index, call.get());
        }
        JsonFragment body;
        body.ObjectBegin();
        bodies.WriteTo(body);
        if (!_standardProps->Write(body))
            return Completed(LogBatchOutcome(Failure(LogBatchError{false}, std::string(kNoStandardProperties))));
        WireLog::Trace("LogBatch called with {0} batches.", trackCalls.size());
        return Post("/track/logBatch", Finish(body))
            .ContinueWith([calls = std::move(trackCalls)](const base::Task<ServiceTextResult>& sent) {
                const ServiceTextResult& reply = sent.Result();
                if (!reply.IsSuccessful()) return ExtractFailure<LogBatchOutcome, LogBatchError>(reply);
                std::map<std::string, BatchReply> batches;
                try {
                    batches = ParseBatchReply(reply.ResponseValue, "logBatch");
                } catch (...) {
                    return UnreadableReply<LogBatchOutcome, LogBatchError>(std::current_exception());
                }
                std::vector<Result<LogBatchCallError>> results;
                for (const TrackCallPtr& call : calls) {
                    const auto batch = batches.find(call->BatchUuid().value_or(""));
                    // The code need not be one of the named enumerators: the enum has a fixed
                    // underlying type, so it can hold any 32-bit number the server sends.
                    const auto fail = [&](std::int32_t code, const std::string& message) {
                        results.emplace_back(Failure(static_cast<LogBatchCallError>(code), message));
                    };
                    // The tests go from the whole to the part: a batch not mentioned is a success,
                    // a refused batch fails all its calls with its own code, and otherwise only
                    // listed calls fail. With indexes 0, 1 and 2 sent and a record for 1 alone,
                    // just the second call fails.
                    if (batch == batches.end())
                        results.emplace_back();
                    else if (batch->second.httpCode != 200)
                        fail(batch->second.errorCode, batch->second.errorMsg);
                    else if (const auto record = batch->second.records.find(call->BatchIndex());
                             record != batch->second.records.end())
                        fail(record->second.errorCode, record->second.errorMsg);
                    else
                        results.emplace_back();
                }
                return LogBatchOutcome(LogBatchResult::Success(std::move(results)));
            });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(
            LogBatchOutcome(Failure(LogBatchError{false}, std::string(kExceptionText), {}, std::current_exception())));
    }
}

// Posts the calls as one flat array without uuids or indexes, so the reply is matched by position
// alone. `isCount` chooses the array's key and leaves out the parts that a list of counts doesn't
// need.
base::Task<TrackMultiResult> TrackServiceJson::PostMulti(std::string_view path,
                                                         const std::vector<TrackCallPtr>& trackCalls, bool isCount) {
    try {
        if (!Preconditions::NotNull(_serviceClient, "serviceClient"))
            return Completed(TrackMultiResult(Failure(nullptr, std::string(kPreconditionFailed)), false));
        JsonFragment body;
        body.ObjectBegin();
        body.ObjectKey(isCount ? Keys::kLogs : Keys::kData);
        body.ArrayBegin();
        for (const TrackCallPtr& call : trackCalls) {
            const JsonTrackCall* json = AsJsonCall(call);
            // Calls are reported one at a time here; counts are reported together after the loop,
            // in a single event with their number.
            if (!isCount) RaiseGenerated(*call);
            body.ObjectBegin();
            body.WriteSerialized(json->Json()->Text(), false);
            // The calls of a multi-call may be of different types, so each has to name its own; in
            // a multi-count the path already says what they are.
            if (!isCount) {
                body.Put(Keys::kQtrackEvent, call->TrackType());
                if (HasTag(call->Tag(), TrackCallTag::HeartbeatStat))
                    body.Put(Keys::kPhylum, TimeUtil::CurrentTimestamp());
            }
            body.ObjectEnd();
        }
        WireLog::Trace(isCount ? "LogMultiCount called with {0} calls." : "LogMulti called with {0} calls.",
                       trackCalls.size());
        if (isCount)
            _trackHooks->RaiseTrackCallsGenerated(TrackApi::LogCount.TrackType(),
                                                  static_cast<std::int32_t>(trackCalls.size()));
        body.ArrayEnd();
        // The array has to be closed first, or the standard properties would land inside it.
        if (!_standardProps->Write(body))
            return Completed(TrackMultiResult(Failure(nullptr, std::string(kSessionMustBeSet)), false));
        return Post(path, Finish(body)).ContinueWith([](const base::Task<ServiceTextResult>& sent) {
            const ServiceTextResult& reply = sent.Result();
            if (!reply.IsSuccessful()) return TrackMultiResult(reply.GetErrorInfo(), reply.IsRetryable);
            // Declared outside the try block so that only the parsing is guarded and the value can
            // be read after it.
            base::Value parsed;
            try {
                parsed = Json::Deserialize(reply.ResponseValue);
            } catch (...) {
                return TrackMultiResult(
                    Failure(nullptr, std::string(kUnexpectedResponse), {}, std::current_exception()), false);
            }
            const auto* list = parsed.GetIf<base::List>();
            if (!list) return TrackMultiResult(Failure(nullptr, std::string(kUnexpectedResponse)), false);
            std::vector<bool> results;
            for (const base::Value& element : *list) {
                const auto* flag = element.GetIf<bool>();
                const auto* text = element.GetIf<std::string>();
                // Accepts the boolean true or the text "true" in any case; every other element
                // counts as false instead of failing the reply.
                results.push_back(flag ? *flag : text && base::EqualsIgnoreCase(*text, "true"));
            }
            // A success as a whole even if some elements are false. The list is as long as the
            // server's, which is not checked against the number of calls sent.
            return TrackMultiResult(std::move(results));
        });
    } catch (...) {
        WireLog::Error(std::current_exception(), kExceptionText);
        return Completed(
            TrackMultiResult(Failure(nullptr, std::string(kExceptionText), {}, std::current_exception()), false));
    }
}

base::Task<TrackMultiResult> TrackServiceJson::LogMulti(std::vector<TrackCallPtr> trackCalls) {
    return PostMulti("/track/logMulti", trackCalls, false);
}

base::Task<TrackMultiResult> TrackServiceJson::LogMultiCount(std::vector<TrackCallPtr> trackCalls) {
    return PostMulti("/track/logMultiCount", trackCalls, true);
}

// The app-load identity.

std::optional<std::int64_t> TrackServiceJson::AppLoadId() {
    // The provider gets this service so that it can send the start-up calls through it when it has
    // to make the id. Without a provider there is no id.
    return _appLoadIdProvider ? _appLoadIdProvider->ColdAppLoadId(*this) : std::nullopt;
}

std::optional<std::int64_t> TrackServiceJson::CurrentAppLoadId() {
    // Called by Finish for each body it closes, so it has to cope with being entered again while
    // the provider is sending.
    return _appLoadIdProvider ? _appLoadIdProvider->CurrentAppLoadId(*this) : std::nullopt;
}

std::optional<std::int64_t> TrackServiceJson::InitializeAppLoadId(std::string_view action, bool analyticsTriggered) {
    return _appLoadIdProvider ? _appLoadIdProvider->InitializeAppLoadId(*this, action, analyticsTriggered)
                              : std::nullopt;
}

std::optional<std::int64_t> TrackServiceJson::RefreshAppLoadId(std::string_view action, bool analyticsTriggered) {
    return _appLoadIdProvider ? _appLoadIdProvider->RefreshAppLoadId(*this, action, analyticsTriggered) : std::nullopt;
}

}  // namespace Qorva::Track
