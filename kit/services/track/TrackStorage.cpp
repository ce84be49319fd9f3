/*
 * Turns queued track events into single lines of text and back, and plugs that format into the
 * file and the preferences job storages. Serialize writes a JSON object and then a tail with the
 * call's type and a version; Deserialize chooses how to read by that tail, and gives null for a
 * tail or an object that it cannot use. Each storage's Init() first links the job event to
 * OnTrackEventsLoaded() and only then lets its base read, so listeners have to be in place before
 * Init().
 */
#include "kit/services/track/TrackStorage.h"

#include <algorithm>

#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "kit/json/Json.h"

namespace Qorva::Track {
namespace {

// The two versions tell kinds of item apart, not old from new: Serialize writes v1 for a wrapped
// call and v2 for a plain event. Stored lines carry these texts, so after a change Deserialize
// would refuse the lines of earlier runs.
constexpr std::string_view kVersion1 = "v1";
constexpr std::string_view kVersion2 = "v2";

/// None for a text that is no JSON object, after the failed check. A bad "\u" escape throws, and the storage names the
/// line that it could not read.
std::optional<base::Dictionary> ParseObject(std::string_view data, std::string_view check) {
    base::Value parsed = Json::Deserialize(data);
    // Points into parsed, so parsed has to live until the dictionary is moved out.
    auto* object = parsed.GetIf<base::Dictionary>();
    if (!Preconditions::NotNull(object, check)) return std::nullopt;
    return std::move(*object);
}

// A missing member and one of another type both read as empty, so neither makes the whole line
// unreadable.
std::string TextMember(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    const auto* text = value ? value->GetIf<std::string>() : nullptr;
    return text ? *text : std::string();
}

std::optional<std::string> OptionalText(const base::Dictionary& object, std::string_view key) {
    const base::Value* value = object.Find(key);
    const auto* text = value ? value->GetIf<std::string>() : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

// Only a number held as std::int64_t counts: "bIndex":"3" is a text and gives the fallback.
std::int64_t NumberMember(const base::Dictionary& object, std::string_view key, std::int64_t fallback) {
    const base::Value* value = object.Find(key);
    const auto* number = value ? value->GetIf<std::int64_t>() : nullptr;
    return number ? *number : fallback;
}

/// A text of the line as the plain-value JSON writes it: in ASCII, with every other character escaped. Lines that
/// hold such characters unescaped, as earlier versions wrote them, read back the same.
void PutText(JsonFragment& line, std::string_view key, std::string_view text) {
    // A byte of a non-ASCII character fails this test whether char is signed (negative, below ' ')
    // or not (above '~'). A line break fails it too and is escaped, so a text cannot split its
    // line in two.
    if (std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; })) return line.Put(key, text);
    line.ObjectKey(key);
    line.WriteSerialized(Json::Serialize(base::Value(std::string(text))), false);
}

void PutStamp(JsonFragment& line, const std::optional<std::string>& uuid, std::int32_t index) {
    // Without an id the index means nothing, so both keys are left out; Deserialize then finds
    // index -1 and makes an unstamped item.
    if (IsNullOrEmpty(uuid)) return;
    PutText(line, "bUuid", *uuid);
    line.Put("bIndex", index);
}

}  // namespace

TrackJobSerializer::TrackJobSerializer(std::shared_ptr<const TrackCallFactoryBase> trackCallFactory)
    : _factory(std::move(trackCallFactory)) {
    Preconditions::NotNull(_factory, "trackCallFactory");
}

std::string TrackJobSerializer::Serialize(const TrackEventPtr& job) const {
    if (!Preconditions::NotNull(job, "job")) return {};
    // One writer for each thread, whose room serves every line after the first.
    static thread_local JsonFragment line;
    // The writer still holds the thread's previous line. As it is shared, nothing called from here
    // until the text is copied out below may serialize another job on this thread.
    line.Clear();
    line.ObjectBegin();
    std::string_view additional;
    std::string members;  // Only for an item whose members are not held as text already.
    if (const TrackCallPtr& call = job->TrackCall()) {
        const auto* json = dynamic_cast<const JsonTrackCall*>(call.get());
        // The call's fields go in as one quoted text, not as a nested object, and Deserialize
        // hands that text to the factory as it stands. Assigning to members keeps a freshly made
        // text alive while PutText reads it.
        PutText(line, "trackCall", json && json->Json() ? json->Json()->Text() : (members = call->SerializeData()));
        PutStamp(line, call->BatchUuid(), call->BatchIndex());
        // Deserialize takes 0 for a missing tag, so leaving None out relies on None being 0.
        if (call->Tag() != TrackCallTag::None) line.Put("tag", base::ToUnderlying(call->Tag()));
        // The type goes behind the JSON object, where Deserialize gets it back as parts[0]. A
        // plain event leaves it empty, hence the tail "|v2".
        additional = call->TrackType();
    } else {
        const auto* event = dynamic_cast<const TrackEvent*>(job.get());
        PutText(line, "eventName", job->EventName());
        PutText(line, "eventVersion", job->EventVersion());
        line.Put("isHPEvent", job->HighPriority());
        PutText(line, "trackEvent", event && event->Data() ? event->Data()->Text() : (members = job->SerializeData()));
        PutStamp(line, job->BatchUuid(), job->BatchIndex());
    }
    line.ObjectEnd();
    const std::string_view version = job->TrackCall() ? kVersion1 : kVersion2;
    std::string text;
    // The 2 is for the comma and the bar: the type "count" adds ",count|v1", which is 5 + 2 + 2 =
    // 9 characters.
    text.reserve(line.Text().size() + additional.size() + version.size() + 2);
    return text.append(line.Text()).append(",").append(additional).append("|").append(version);
}

TrackEventPtr TrackJobSerializer::Deserialize(std::string_view data, std::string_view additional) const {
    // Without a factory nothing is read, not even a plain event, which would not need one.
    if (!_factory) return nullptr;
    // "count|v1" gives "count" and "v1", "|v2" gives an empty type and "v2", and a bare "count" is
    // the oldest form, with one part.
    const std::vector<std::string> parts = base::Split(additional, '|');
    if (!Preconditions::True(parts.size() == 1 || parts.size() == 2,
                             "invalid additional attributes count; expected = 1 or 2, actual = {0}", parts.size()))
        return nullptr;
    // A call that the factory could not make becomes a null event, not an event around nothing.
    const auto wrap = [](TrackCallPtr call) { return call ? std::make_shared<TrackEvent>(call) : nullptr; };
    // Here data is the fields themselves, with no object around them, so there is no stamp or tag
    // to look for.
    if (parts.size() == 1) return wrap(_factory->FromString(data, additional, TrackCallTag::None));

    const std::string_view version = parts[1];
    if (!Preconditions::True(version == kVersion1 || version == kVersion2,
                             "invalid serialization version; expected = {0} or {1}, actual = {2}", kVersion1, kVersion2,
                             version))
        return nullptr;
    if (version == kVersion1) {
        const auto object = ParseObject(data, "Json.Deserialize(v1/data) is Dictionary<string, object>");
        if (!object) return nullptr;
        const std::string fields = TextMember(*object, "trackCall");
        const auto uuid = OptionalText(*object, "bUuid");
        const auto index = static_cast<std::int32_t>(NumberMember(*object, "bIndex", -1));
        const auto tag = static_cast<TrackCallTag>(NumberMember(*object, "tag", 0));
        // The stamp counts only as a pair: with an id but no index, or an index but no id, the
        // call is made without a batch.
        return wrap(index < 0 || IsNullOrEmpty(uuid) ? _factory->FromString(fields, parts[0], tag)
                                                     : _factory->FromString(fields, parts[0], uuid, index, tag));
    }
    const auto object = ParseObject(data, "Json.Deserialize(v2/data) is Dictionary<string, object>");
    if (!object) return nullptr;
    const base::Value* priority = object->Find("isHPEvent");
    // A missing or non-boolean flag reads as normal priority.
    const auto* isHigh = priority ? priority->GetIf<bool>() : nullptr;
    // The stored members have no braces of their own, so they are put back here: "a":1 becomes
    // {"a":1}, and a missing member becomes {}.
    auto event = std::make_shared<TrackEvent>(TextMember(*object, "eventName"), TextMember(*object, "eventVersion"),
                                              "{" + TextMember(*object, "trackEvent") + "}", isHigh && *isHigh);
    const auto uuid = OptionalText(*object, "bUuid");
    const auto index = static_cast<std::int32_t>(NumberMember(*object, "bIndex", -1));
    if (index >= 0 && !IsNullOrEmpty(uuid)) event->BatchUuidAndIndex(uuid, index);
    return event;
}

FileTrackStorage::FileTrackStorage(std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
                                   std::shared_ptr<const TrackCallFactoryBase> trackCallFactory, std::string path,
                                   std::shared_ptr<const BatcherSettings> batcherSettings,
                                   std::shared_ptr<SingleThreadDispatcher> ioDispatcher,
                                   std::shared_ptr<IFileSystem> fileSystem)
    : FileJobStorage({.mainThreadDispatcher = std::move(mainThreadDispatcher),
                      .path = std::move(path),
                      .jobPath = "trackCalls",
                      .fileName = "TrackCalls",
                      .batcherSettings = std::move(batcherSettings),
                      .ioDispatcher = std::move(ioDispatcher),
                      .fileSystem = std::move(fileSystem)},
                     std::make_shared<TrackJobSerializer>(std::move(trackCallFactory))) {}

void FileTrackStorage::Init() {
    // Has to come before the base Init(), which starts the reading. If nobody listens to
    // OnTrackEventsLoaded() by now, no link is made, and a handler added later hears nothing.
    ForwardFrom(OnJobLoaded());
    FileJobStorage::Init();
}

// Both priorities use the same folder and file names below their path, so the extra level keeps
// their batches apart: these lie in "<path>/trackCallsNormal/trackCalls".
NormalPriorityFileTrackStorage::NormalPriorityFileTrackStorage(
    std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
    std::shared_ptr<const TrackCallFactoryBase> trackCallFactory, const std::string& path,
    const BatchedTrackSettings& settings)
    : FileTrackStorage(std::move(mainThreadDispatcher), std::move(trackCallFactory),
                       base::JoinPath(path, "trackCallsNormal"), settings.NormalPrioritySettings()) {}

HighPriorityFileTrackStorage::HighPriorityFileTrackStorage(std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
                                                           std::shared_ptr<const TrackCallFactoryBase> trackCallFactory,
                                                           const std::string& path,
                                                           const BatchedTrackSettings& settings)
    : FileTrackStorage(std::move(mainThreadDispatcher), std::move(trackCallFactory),
                       base::JoinPath(path, "trackCallsHigh"), settings.HighPrioritySettings()) {}

// The prefix separates storages that share one set of preferences: "a-" gives
// "a-PreferencesTrackStorage-". Two queues with the same prefix would use the same keys.
PreferencesTrackStorage::PreferencesTrackStorage(std::shared_ptr<PreferencesBase> prefs,
                                                 std::shared_ptr<const TrackCallFactoryBase> trackCallFactory,
                                                 std::string_view storagePrefix,
                                                 std::shared_ptr<const BatcherSettings> batcherSettings)
    : PreferencesJobStorage(std::move(prefs), std::move(batcherSettings),
                            std::string(storagePrefix) + "PreferencesTrackStorage-",
                            std::make_shared<TrackJobSerializer>(std::move(trackCallFactory))) {}

void PreferencesTrackStorage::Init() {
    // The jobs are raised inside the base Init(), so a link made after it would miss them.
    ForwardFrom(OnJobLoaded());
    PreferencesJobStorage::Init();
}

void TrackEventsLoadedSource::ForwardFrom(const base::Event<const JobEventArgs<TrackEventPtr>&>& jobLoaded) {
    // A second Init() must not subscribe again, or each event would be raised twice.
    if (_forwarding || !_loaded.HasHandlers()) return;
    _forwarding = jobLoaded.Subscribe([this](const JobEventArgs<TrackEventPtr>& loaded) {
        // Asks again for handlers, since the listener may have left after the link was made.
        if (loaded.job && _loaded.HasHandlers()) _loaded.Raise(TrackEventEventArgs(loaded.job));
    });
}

}  // namespace Qorva::Track
