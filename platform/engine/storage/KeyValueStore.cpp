/*
 * Keeps typed settings in a map, answers reads from memory and hands the whole content to the
 * shared file writer as one JSON text. A change only raises a flag; a save lowers it, and a failed
 * write raises it again for the next try. The mutex guards the map and the last save, while the
 * flag and the time of failure are atomic, since the writer's continuation touches them without
 * the lock.
 */
#include "platform/engine/storage/KeyValueStore.h"

#include "base/files/FileWriter.h"
#include "base/time/Clock.h"
#include "platform/engine/Console.h"
#include "platform/engine/storage/DamagedFile.h"
#include "platform/engine/storage/FieldJson.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kRetryInterval(1);

template <typename T>
struct StoredEntry {
    // These names are the file's format. Under another name the old entries would be ignored as
    // unknown keys, and the settings lost without an error.
    void DescribeFields(Fields& fields) {
        fields("key", key);
        fields("value", value);
    }

    std::string key;
    // The braces give an int or float the value 0 when an entry in the file has no value.
    T value{};
};

// One list for each kind, since a described field has one fixed type and cannot be a variant. An
// int alone gives {"integers":[{"key":"volume","value":3}],"floats":[],"texts":[]}.
struct StoredFile {
    void DescribeFields(Fields& fields) {
        fields("integers", integers);
        fields("floats", floats);
        fields("texts", texts);
    }

    void Add(const std::string& key, int value) { integers.push_back({key, value}); }
    void Add(const std::string& key, float value) { floats.push_back({key, value}); }
    void Add(const std::string& key, const std::string& value) { texts.push_back({key, value}); }

    std::vector<StoredEntry<int>> integers;
    std::vector<StoredEntry<float>> floats;
    std::vector<StoredEntry<std::string>> texts;
};

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {
    StoredFile file;
    // FromJsonOverwrite() changes nothing when it throws, so a damaged file leaves all three lists
    // empty.
    ReadOrSetAside(_path, "The stored settings", [&](const std::string& json) { FromJsonOverwrite(json, file); });
    // The entries are assigned directly, not through Set(), so that loading does not count as a
    // change. A key found in several lists ends as a text before a float, and as a float before an
    // int.
    for (const auto& [key, value] : file.integers) _state->entries[key] = value;
    for (const auto& [key, value] : file.floats) _state->entries[key] = value;
    for (const auto& [key, value] : file.texts) _state->entries[key] = value;
}

template <typename T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const std::lock_guard lock(_state->mutex);
    const auto entry = _state->entries.find(key);
    const T* value = entry == _state->entries.end() ? nullptr : std::get_if<T>(&entry->second);
    // Returned as a copy, made under the lock; a reference could be overwritten by another thread
    // once the lock is gone.
    return value ? *value : defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string defaultValue) const {
    return Get(key, std::move(defaultValue));
}

void KeyValueStore::Set(std::string_view key, Entry value) {
    const std::lock_guard lock(_state->mutex);
    const auto [entry, added] = _state->entries.try_emplace(std::string(key));
    // A new entry starts as the int 0, so without `added` setting a new key to 0 would look like
    // no change and not be saved. The same number of another kind counts as a change.
    if (added || entry->second != value) _state->changed = true;
    entry->second = std::move(value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(_state->mutex);
    return _state->entries.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const std::lock_guard lock(_state->mutex);
    if (_state->entries.erase(std::string(key)) > 0) _state->changed = true;
}

void KeyValueStore::DeleteAll() {
    const std::lock_guard lock(_state->mutex);
    if (!_state->entries.empty()) _state->changed = true;
    _state->entries.clear();
}

KeyValueStore::~KeyValueStore() {
    try {
        // With nothing changed this is the last save, so a write still under way is waited for as
        // well.
        const base::Task<void> saved = Save();
        // On the writing thread the save lands only after this returns; waiting would only hold every later write.
        if (!base::FileWriter::IsAnyWritingThread()) saved.Wait(kLongestSave);
    } catch (...) {
        // A failure to write is handled by the continuation of the save. What else can end it, such as running out of
        // memory, loses the changes, as a kill would.
    }
}

base::Task<void> KeyValueStore::Save() {
    // The content is taken and handed over under one lock, so that of two threads' saves the newer lands last.
    const std::lock_guard lock(_state->mutex);
    // Lowered before the content is handed over: a writer that writes at once may run
    // HandleSaved() inside that call, and lowering the flag afterwards would wipe out the failure
    // it had noted.
    if (!_state->changed.exchange(false)) return _state->lastSave;
    return HandOverLocked(ContentLocked());
}

void KeyValueStore::SaveNow() {
    if (base::FileWriter::IsAnyWritingThread())
        throw base::InvalidOperationException(
            "KeyValueStore::SaveNow() was called on the file writer's own thread, from a continuation of a save; it "
            "would wait for ever, since the writer goes on only once that continuation returns. Use Save() instead.");
    std::unique_lock lock(_state->mutex);
    // Unlike Save(), this writes even if nothing has changed.
    _state->changed = false;
    const base::Task<void> saved = HandOverLocked(ContentLocked());
    // Released before the wait, so that other threads can go on reading and setting while the disk
    // works.
    lock.unlock();
    // Through the writer, which alone writes the file: a content it is writing meanwhile can then neither land after
    // this one nor share its temporary file.
    base::FileWriter::Await(saved);
}

std::string KeyValueStore::ContentLocked() const {
    StoredFile file;
    for (const auto& entry : _state->entries)
        std::visit([&](const auto& value) { file.Add(entry.first, value); }, entry.second);
    return ToJson(file);
}

base::Task<void> KeyValueStore::HandOverLocked(std::string content) {
    const base::Task<void> saved =
        base::FileWriter::Shared().Replace(_path, std::move(content), base::FilePrivacy::OwnerOnly);
    _state->lastSave = saved;
    // Holds the state weakly and not the store itself: a write that ends after the store is gone
    // finds nothing to update and does nothing.
    saved.OnDone([state = std::weak_ptr(_state)](const base::Task<void>& ended) {
        if (const auto alive = state.lock()) HandleSaved(*alive, ended);
    });
    return saved;
}

void KeyValueStore::HandleSaved(State& state, const base::Task<void>& saved) {
    const std::exception_ptr failure = saved.Error();
    if (!failure) {
        state.failedAt = State::kNever;
        return;
    }
    state.changed = true;
    // The exchange gives the time of the previous failure, so only the first of a series gets past
    // this line. Failures at 5, 6 and 7 seconds log one error; a success resets the time, and the
    // next failure logs again.
    if (state.failedAt.exchange(base::Clock::Current().Monotonic().count()) != State::kNever) return;
    try {
        std::rethrow_exception(failure);
    } catch (const base::Exception& error) {
        Console::Error("The stored settings could not be saved. " + error.Message());
    } catch (...) {
        Console::Error("The stored settings could not be saved.");
    }
}

// Reads only the atomics until there is something to save, so a frame without changes takes no
// lock. After a failure at 10 seconds, a call at 10.5 returns and one at 11 tries again. kNever is
// no real time and is ruled out before the subtraction.
void KeyValueStore::AutoSave() {
    const auto failedAt = _state->failedAt.load();
    if (!_state->changed ||
        (failedAt != State::kNever && base::Clock::Current().Monotonic() - base::TimeSpan(failedAt) < kRetryInterval))
        return;
    Save();
}

}  // namespace engine
