/*
 * Builds, copies and compares the units that the track service queues: named events with JSON
 * members, and events that wrap one typed call. JSON text from outside comes in through
 * ParseMembers, which checks the whole object and keeps its members, without the braces, as a
 * fragment. An event that wraps a call points to the call's own fragment, and cloning has to keep
 * that link. Constructors check before they assign, so a failed precondition leaves the fields it
 * guards at their defaults. The records at the end carry sent, dropped or restored items to
 * handlers.
 */
#include "kit/services/track/TrackEvents.h"

#include <array>
#include <vector>

#include "base/text/Strings.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/values/HashCode.h"

namespace Qorva::Track {
namespace {

/// Whether checked text is one object. The writer's check judges each token only by the one before it, so that it
/// passes members without their braces; it also passes `{"a"}`, `{1}`, `{"a":"b":"c"}`, `{"a":1,"b"}` and
/// `{"a":1},{"b":2}`, which no reader takes. This walk knows where a key, a colon, a value and a comma are due; the
/// tokens themselves the writer has checked already.
bool IsOneObject(std::string_view text) {
    // KeyOrEnd and ValueOrEnd hold only right after an opening brace or bracket. After a comma it
    // is plain Key or Value, which is why `{"a":1,}` and `[1,]` are refused while `{}` and `[]`
    // pass.
    enum class Due { Key, KeyOrEnd, Colon, Value, ValueOrEnd, CommaOrEnd };
    if (text.empty() || text.front() != '{') return false;
    std::vector<char> closers;  // Of the groups open, the innermost last.
    // The outer object is itself the one value due, so its opening brace takes the same path as a
    // nested one.
    Due due = Due::Value;
    const auto takesValue = [&] { return due == Due::Value || due == Due::ValueOrEnd; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '"') {
            if (due == Due::Key || due == Due::KeyOrEnd)
                due = Due::Colon;
            else if (takesValue())
                due = Due::CommaOrEnd;
            else
                return false;
            // Skips to the closing quote. A backslash takes the next character with it, so the
            // inner quote of `"a\"b"` does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == ':') {
            if (due != Due::Colon) return false;
            due = Due::Value;
        } else if (c == ',') {
            if (due != Due::CommaOrEnd) return false;
            // There is a group to look at here: CommaOrEnd is reached only inside one, and the
            // walk returns as soon as the outermost closes.
            due = closers.back() == '}' ? Due::Key : Due::Value;
        } else if (c == '{' || c == '[') {
            if (!takesValue()) return false;
            closers.push_back(c == '{' ? '}' : ']');
            due = c == '{' ? Due::KeyOrEnd : Due::ValueOrEnd;
        } else if (c == '}' || c == ']') {
            const Due emptyGroup = c == '}' ? Due::KeyOrEnd : Due::ValueOrEnd;
            // A group may close after a finished value or straight after it was opened, and only
            // by its own kind of bracket: `{"a":[1}` fails because `]` is on top.
            if (closers.empty() || closers.back() != c || (due != Due::CommaOrEnd && due != emptyGroup)) return false;
            closers.pop_back();
            // The outermost object must end the text, so `{"a":1},{"b":2}` fails at its first
            // closing brace.
            if (closers.empty()) return i == text.size() - 1;
            due = Due::CommaOrEnd;
        } else {  // A number, true, false or null.
            if (!takesValue()) return false;
            // Stops on the last character of the token, so that the outer loop still sees the
            // delimiter: in `{"a":12}` the closing brace is judged in the next round.
            while (i + 1 < text.size() && std::string_view(",:]} \t\n\r\"").find(text[i + 1]) == std::string_view::npos)
                ++i;
            due = Due::CommaOrEnd;
        }
    }
    // The text ran out inside a group or a string.
    return false;
}

}  // namespace

// `{"a":1}` gives a fragment with `"a":1`, and `{}` gives an empty fragment, which is not the same
// as null. A failed parse surfaces as an exception and becomes null here.
JsonFragmentPtr ParseMembers(std::string_view object) {
    try {
        const JsonFragment whole(object);  // Only to check it: the members are kept as they were written.
        if (!IsOneObject(whole.Text())) return nullptr;
        const std::string_view trimmed = base::Trim(object);
        auto members = std::make_shared<JsonFragment>();
        members->WriteSerialized(trimmed.substr(1, trimmed.size() - 2), false);
        return members;
    } catch (const base::Exception&) {
        return nullptr;
    }
}

// Adding the braces lets the one check serve both forms. Members that close the object early, such
// as `"a":1},{"b":2`, are refused, because the walk wants the first object to be the last.
JsonFragmentPtr ParseMemberList(std::string_view members) {
    return ParseMembers("{" + std::string(members) + "}");
}

JsonTrackCall::JsonTrackCall(JsonFragmentPtr json, std::string_view type, TrackCallTag tag) {
    MultiPreconditions checks;
    checks.NotNull(json, "json");
    checks.False(type.empty(), "!string.IsNullOrEmpty(type)");
    if (!checks.IsSuccessful()) return;
    const std::string_view text = json->Text();
    // Only the first character is looked at, which tells members from a whole object or array; the
    // text is not parsed again.
    if (!Preconditions::True(text.empty() || text.front() == '"', "serializedData is valid")) return;
    _json = std::move(json);
    _trackType = std::string(type);
    _tag = tag;
}

// The stamp is checked apart from the call: a missing uuid or a negative index leaves the call as
// the first constructor made it, only without a stamp.
JsonTrackCall::JsonTrackCall(JsonFragmentPtr json, std::string_view type, const std::optional<std::string>& batchUuid,
                             std::int32_t batchIndex, TrackCallTag tag)
    : JsonTrackCall(std::move(json), type, tag) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(batchUuid, "batchUuid");
    checks.True(batchIndex >= 0, "batchIndex >= 0");
    if (checks.IsSuccessful()) SetBatchUuidAndIndex(batchUuid, batchIndex);
}

TrackCallPtr JsonTrackCall::Clone() const {
    auto copy = std::make_shared<JsonTrackCall>(*this);
    // The copy constructor has copied only the pointer. Without a fragment of its own, members
    // appended to the copy would show in the original.
    if (_json) copy->_json = std::make_shared<JsonFragment>(*_json);
    return copy;
}

bool JsonTrackCall::operator==(const JsonTrackCall& other) const {
    // Compares written text, so the same members in another order make unequal calls.
    return _trackType == other._trackType && SerializeData() == other.SerializeData();
}

TrackEvent::TrackEvent(std::string_view eventName, std::string_view eventVersion, std::string_view serializedData,
                       bool highPriority) {
    MultiPreconditions checks;
    checks.False(eventName.empty(), "eventName");
    checks.False(eventVersion.empty(), "eventVersion");
    // The size test comes first because front() and back() must not be called on empty text. Text
    // with spaces around the braces fails here, although ParseMembers would trim them.
    checks.True(serializedData.size() >= 2 && serializedData.front() == '{' && serializedData.back() == '}',
                "serializedData is valid");
    if (!checks.IsSuccessful()) return;
    // Braces alone would let any text through, to be sent as it is. The members are taken only when they are JSON:
    // other text would spoil the body of the whole batch that the event is sent in.
    auto data = ParseMembers(serializedData);
    if (!Preconditions::NotNull(data, "serializedData is valid")) return;
    _eventName = std::string(eventName);
    _eventVersion = std::string(eventVersion);
    _highPriority = highPriority;
    // A named event starts with index -1 and an empty uuid that is present, unlike an event around
    // an unstamped call, which has index 0 and no uuid.
    _batchIndex = -1;
    _batchUuid = std::string();
    _data = std::move(data);
}

TrackEvent::TrackEvent(const TrackCallPtr& trackCall) {
    // A cast from null gives null, so a missing call and a call of another class fail the same
    // precondition.
    const auto* call = dynamic_cast<const JsonTrackCall*>(trackCall.get());
    if (!Preconditions::NotNull(call, "trackCall")) return;
    _eventName = call->TrackType();
    _trackCall = trackCall;
    // The pointer is shared, not the text copied. It is null when the call failed its own checks,
    // and HasData() is then false.
    _data = call->Json();
    _batchUuid = call->BatchUuid();
    _batchIndex = call->BatchIndex();
}

TrackEventPtr TrackEvent::Clone() const {
    std::shared_ptr<TrackEvent> copy(new TrackEvent(*this));
    if (_trackCall) {
        copy->_trackCall = _trackCall->Clone();
        // The data must come from the cloned call, not from a second copy, or the two would drift
        // apart once members are appended. The static cast holds because only the constructor
        // above sets the call, after its dynamic cast.
        copy->_data = static_cast<const JsonTrackCall&>(*copy->_trackCall).Json();
    } else if (_data) {
        copy->_data = std::make_shared<JsonFragment>(*_data);
    }
    return copy;
}

bool TrackEvent::operator==(const TrackEvent& other) const {
    return _eventName == other._eventName && _eventVersion == other._eventVersion &&
           SerializeData() == other.SerializeData();
}

bool TrackCallPriorityResolver::IsHighPriorityTrackCall(const TrackCallBase& call) const {
    // Names match exactly, and a type not listed here, such as "count", is not high priority. Keep
    // the array size in step with the names: a size too large leaves an empty entry, which an
    // empty type would match.
    static constexpr std::array<std::string_view, 11> kHighPriorityTypes = {"install",
                                                                            "installSendKey",
                                                                            "uninstall",
                                                                            "session",
                                                                            "level",
                                                                            "milestone",
                                                                            "demographic",
                                                                            "language",
                                                                            "payment",
                                                                            "economy",
                                                                            "socialNetworkTransition"};
    return std::ranges::find(kHighPriorityTypes, call.TrackType()) != kHighPriorityTypes.end();
}

const TrackEventError& TrackEventError::UnknownTrackEventError() {
    // Built once, on first use, from the struct's default values; later calls return the same
    // object.
    static const TrackEventError kUnknown;
    return kUnknown;
}

TrackBatchEventArgs::TrackBatchEventArgs(const std::vector<TrackEventPtr>& sent, bool highPriority)
    : isHighPriority(highPriority) {
    for (const TrackEventPtr& event : sent) {
        // Null entries are skipped, so the two lists together may be shorter than `sent`.
        if (!event) continue;
        if (event->TrackCall())
            trackCalls.push_back(event->TrackCall());
        else
            trackEvents.push_back(event);
    }
}

TrackCallDroppedEventArgs::TrackCallDroppedEventArgs(TrackCallPtr droppedCall, bool isHighPriority,
                                                     TrackCallDroppedCause cause,
                                                     std::optional<std::string> cancelReason) {
    // After a failure the cause still reads QueueSizeExceeded, its default, so `droppedCall` has
    // to be tested before the cause means anything.
    if (!Preconditions::NotNull(droppedCall, "droppedCall")) return;
    this->droppedCall = std::move(droppedCall);
    this->isHighPriority = isHighPriority;
    this->cause = cause;
    this->cancelReason = std::move(cancelReason);
}

TrackEventDroppedEventArgs::TrackEventDroppedEventArgs(TrackEventPtr droppedEvent, bool isHighPriority,
                                                       TrackEventDroppedCause cause,
                                                       std::optional<std::string> cancelReason) {
    if (!Preconditions::NotNull(droppedEvent, "droppedEvent")) return;
    this->droppedEvent = std::move(droppedEvent);
    this->isHighPriority = isHighPriority;
    this->cause = cause;
    this->cancelReason = std::move(cancelReason);
}

TrackCallEventArgs::TrackCallEventArgs(TrackCallPtr trackCall) {
    if (Preconditions::NotNull(trackCall, "trackCall")) this->trackCall = std::move(trackCall);
}

TrackEventEventArgs::TrackEventEventArgs(TrackEventPtr trackEvent) {
    if (Preconditions::NotNull(trackEvent, "trackEvent")) this->trackEvent = std::move(trackEvent);
}

}  // namespace Qorva::Track

// The folds wrap in 32 bits: the low half of the folded value is the fold of the low halves.

std::size_t std::hash<Qorva::Track::TrackEvent>::operator()(const Qorva::Track::TrackEvent& event) const {
    // Takes the same three fields as the equality of events, so a field added to one must be
    // considered for the other.
    return static_cast<std::uint32_t>(
        Qorva::HashFields(event.SerializeData(), event.EventName(), event.EventVersion()));
}

std::size_t std::hash<Qorva::Track::JsonTrackCall>::operator()(const Qorva::Track::JsonTrackCall& call) const {
    // The type is left out: calls of different types with the same fields share a hash, and the
    // equality operator tells them apart.
    return static_cast<std::uint32_t>(Qorva::HashOf(call.SerializeData()));
}
