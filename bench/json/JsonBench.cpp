// Times the kit's JSON writer and reader against RapidJSON's writer and SAX reader, on one batch of 1,000 track
// records (about 200 kB). Both sides fill and read the same records, field by field.

#include <benchmark/benchmark.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "kit/json/JsonReader.h"
#include "kit/json/JsonWriter.h"

namespace {

// Flat, although in the JSON the rocks, streak and skin lie in a nested "attributes" object. Both
// readers put them back into the one record.
struct TrackRecord {
    std::string kingdom, phylum, klass, family, genus;
    std::int64_t value = 0;
    std::int64_t timestamp = 0;
    std::int64_t playerId = 0;
    std::string skin;
    std::int64_t rocks = 0, streak = 0;
    double ratio = 0;
};

/// The kit reads a fraction as its digits times a power of ten, which may be a last bit away from RapidJSON's double.
bool operator==(const TrackRecord& a, const TrackRecord& b) {
    // Ties references, so comparing copies no strings. The ratio is left out because it needs a
    // tolerance.
    const auto fields = [](const TrackRecord& r) {
        return std::tie(r.kingdom, r.phylum, r.klass, r.family, r.genus, r.value, r.timestamp, r.playerId, r.skin,
                        r.rocks, r.streak);
    };
    // The tolerance is relative to b, so a ratio of 0 in b is matched by nothing but 0.
    return fields(a) == fields(b) && std::abs(a.ratio - b.ratio) <= 1e-15 * std::abs(b.ratio);
}

// The record's members, in the order that both writers write them.
enum Field : int {
    // The values index kKeys, so both lists must keep the same order. kUnknown comes last and
    // serves twice: as the number of keys, 13, and as the answer for a key that is not among them.
    kKingdom,
    kPhylum,
    kClass,
    kFamily,
    kGenus,
    kValue,
    kTimestamp,
    kPlayerId,
    kAttributes,
    kRocks,
    kStreak,
    kSkin,
    kRatio,
    kUnknown
};
constexpr std::array<std::string_view, kUnknown> kKeys = {"kingdom", "phylum", "class",     "family",     "genus",
                                                          "value",   "ts",     "player_id", "attributes", "rocks",
                                                          "streak",  "skin",   "ratio"};

/// For a key of either reader, compared as it stands.
Field FieldOf(const auto& key) {
    // A linear search that both readers share, so its cost weighs on both alike.
    for (int field = 0; field < kUnknown; ++field)
        if (key == kKeys[field]) return static_cast<Field>(field);
    return kUnknown;
}

// Together with IntegerOf() this sorts the fields by type: a reader asks for the member to fill,
// and null means that the field holds no text. The pointer leads into the record and lasts no
// longer than it.
std::string* TextOf(TrackRecord& record, Field field) {
    switch (field) {
        case kKingdom: return &record.kingdom;
        case kPhylum: return &record.phylum;
        case kClass: return &record.klass;
        case kFamily: return &record.family;
        case kGenus: return &record.genus;
        case kSkin: return &record.skin;
        default: return nullptr;
    }
}

std::int64_t* IntegerOf(TrackRecord& record, Field field) {
    switch (field) {
        case kValue: return &record.value;
        case kTimestamp: return &record.timestamp;
        case kPlayerId: return &record.playerId;
        case kRocks: return &record.rocks;
        case kStreak: return &record.streak;
        default: return nullptr;
    }
}

// Uses no randomness, so each run times the same bytes.
std::vector<TrackRecord> MakeBatch() {
    constexpr std::array<std::string_view, 4> kPhyla = {"round", "loot_box", "skin", "session"};
    std::vector<TrackRecord> batch(1000);
    for (int i = 0; i < std::ssize(batch); ++i) {
        TrackRecord& record = batch[i];
        record.kingdom = "gameplay";
        record.phylum = kPhyla[i % kPhyla.size()];
        record.klass = i % 3 ? "end" : "start";
        record.family = "climb";
        record.genus = "l" + std::to_string(i % 17);
        record.value = i * 37 % 1000;
        record.timestamp = 1735430400123 + i * 1511;
        // The first id is 2^53 + 1, which a double cannot hold. A reader that took integers
        // through a double would change it, and SidesAgree() would fail.
        record.playerId = 9007199254740993 + i;
        // Every fifth skin holds quotes, a tab and a two-byte UTF-8 character, so that escaping
        // and non-ASCII text are part of the work. The number is appended to these skins alone.
        record.skin = i % 5 ? "Crimson Ace" : "Le \"Vieux\" Grimpeur\tn\xC2\xB0" + std::to_string(i);
        record.rocks = i % 61;
        record.streak = i % 9;
        record.ratio = (i % 1000) / 1024.0;  // Exact in 15 digits.
    }
    return batch;
}

// Built at the first call and then shared, so that iterations do not each pay for making the
// records.
const std::vector<TrackRecord>& Batch() {
    static const auto batch = MakeBatch();
    return batch;
}

// Writers

std::string WriteKit(const std::vector<TrackRecord>& batch) {
    Qorva::JsonWriter writer;
    writer.ObjectBegin();
    writer.ObjectKey("batch");
    writer.ArrayBegin();
    for (const TrackRecord& record : batch) {
        writer.ObjectBegin();
        writer.Put(kKeys[kKingdom], record.kingdom);
        writer.Put(kKeys[kPhylum], record.phylum);
        writer.Put(kKeys[kClass], record.klass);
        writer.Put(kKeys[kFamily], record.family);
        writer.Put(kKeys[kGenus], record.genus);
        writer.Put(kKeys[kValue], record.value);
        writer.Put(kKeys[kTimestamp], record.timestamp);
        writer.Put(kKeys[kPlayerId], record.playerId);
        // The nested object sits between the player id and the ratio, as in WriteRapidJson(). Keep
        // the two in step, so that both write the same members in the same order.
        writer.ObjectKey(kKeys[kAttributes]);
        writer.ObjectBegin();
        writer.Put(kKeys[kRocks], record.rocks);
        writer.Put(kKeys[kStreak], record.streak);
        writer.Put(kKeys[kSkin], record.skin);
        writer.ObjectEnd();
        writer.Put(kKeys[kRatio], record.ratio);
        writer.ObjectEnd();
    }
    writer.ArrayEnd();
    writer.ObjectEnd();
    return std::string(writer.Text());
}

std::string WriteRapidJson(const std::vector<TrackRecord>& batch) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Keys and texts are passed with their lengths, which spares RapidJSON a search for the
    // terminating null.
    const auto key = [&](Field field) { writer.Key(kKeys[field].data(), kKeys[field].size()); };
    const auto text = [&](Field field, const std::string& value) {
        key(field);
        writer.String(value.data(), value.size());
    };
    const auto integer = [&](Field field, std::int64_t value) {
        key(field);
        writer.Int64(value);
    };
    writer.StartObject();
    writer.Key("batch");
    writer.StartArray();
    for (const TrackRecord& record : batch) {
        writer.StartObject();
        text(kKingdom, record.kingdom);
        text(kPhylum, record.phylum);
        text(kClass, record.klass);
        text(kFamily, record.family);
        text(kGenus, record.genus);
        integer(kValue, record.value);
        integer(kTimestamp, record.timestamp);
        integer(kPlayerId, record.playerId);
        key(kAttributes);
        writer.StartObject();
        integer(kRocks, record.rocks);
        integer(kStreak, record.streak);
        text(kSkin, record.skin);
        writer.EndObject();
        key(kRatio);
        writer.Double(record.ratio);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // The buffer ends with this function, so the text is copied out, by its known size.
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Readers

void ReadKitRecord(Qorva::JsonReader& reader, TrackRecord& record) {
    // Serves both the record and its "attributes" object, by calling itself on the same record. A
    // key is therefore accepted at either level.
    reader.ReadObjectStart();
    while (const auto key = reader.ReadKey()) {
        const Field field = FieldOf(*key);
        // Each branch must consume exactly the value that follows the key, or the next ReadKey()
        // would start in the wrong place. A value that cannot be read as its type becomes an empty
        // text or 0.
        if (std::string* text = TextOf(record, field))
            *text = reader.ReadText().value_or("");
        else if (std::int64_t* integer = IntegerOf(record, field))
            *integer = reader.ReadLong().value_or(0);
        else if (field == kRatio)
            record.ratio = reader.ReadDouble().value_or(0);
        else if (field == kAttributes)
            ReadKitRecord(reader, record);
        else
            reader.IgnoreObject();
    }
}

std::vector<TrackRecord> ReadKit(std::shared_ptr<const std::string> text) {
    Qorva::JsonReader reader(std::move(text));
    std::vector<TrackRecord> batch;
    reader.ReadObjectStart();
    while (const auto key = reader.ReadKey()) {
        if (!(*key == "batch")) {
            reader.IgnoreObject();
            continue;
        }
        reader.ReadArrayStart();
        // An empty array ends the loop before a record is added. The reference from emplace_back()
        // is used up before the next one, which may move the records.
        for (bool more = reader.ReadArrayInitial(); more; more = reader.ReadArrayNext())
            ReadKitRecord(reader, batch.emplace_back());
    }
    return batch;
}

/// Fills records from the events of RapidJSON's SAX reader.
class RapidJsonHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RapidJsonHandler> {
public:
    explicit RapidJsonHandler(std::vector<TrackRecord>& batch) : _batch(batch) {}

    bool StartObject() {
        // Objects alone are counted, not arrays: the root is depth 1, a record 2 and its
        // "attributes" 3. So a record is added at depth 2, and the attributes go on filling the
        // same one.
        if (++_depth == 2) _batch.emplace_back();
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        --_depth;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // Remembered until the value's event arrives. Keys of the root, such as "batch", are kept
        // as unknown so that their values reach no record.
        _field = _depth >= 2 ? FieldOf(std::string_view(text, length)) : kUnknown;
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        // A text under a key that is not a text field is passed over, and parsing goes on.
        if (std::string* field = Record() ? TextOf(*Record(), _field) : nullptr) field->assign(text, length);
        return true;
    }
    // RapidJSON picks the event by sign and size, so one field can arrive in several ways: rocks
    // of 5 come as Uint, the timestamps as Uint64. All are led to Int64(), since the base class
    // would accept and drop those not handled here.
    bool Int(int value) { return Int64(value); }
    bool Uint(unsigned value) { return Int64(value); }
    bool Uint64(std::uint64_t value) { return Int64(static_cast<std::int64_t>(value)); }
    bool Int64(std::int64_t value) {
        if (std::int64_t* field = Record() ? IntegerOf(*Record(), _field) : nullptr) *field = value;
        return true;
    }
    bool Double(double value) {
        // A number without a fraction comes as an integer event instead. A ratio written as plain
        // 0 thus leaves the default 0, which is equal.
        if (Record() && _field == kRatio) Record()->ratio = value;
        return true;
    }

private:
    // Looked up anew for each event, because adding a record may move the earlier ones.
    TrackRecord* Record() { return _batch.empty() ? nullptr : &_batch.back(); }

    // Owned by the caller, and must outlive the handler.
    std::vector<TrackRecord>& _batch;
    int _depth = 0;
    Field _field = kUnknown;
};

std::vector<TrackRecord> ReadRapidJson(const std::string& text) {
    std::vector<TrackRecord> batch;
    RapidJsonHandler handler(batch);
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    // The handler returns true from every event, so a failure here comes from the text itself.
    if (!reader.Parse(stream, handler)) throw std::runtime_error("RapidJSON refused the batch");
    return batch;
}

// The input of both readers, and the byte count for all four benchmarks, so that their rates share
// one measure.
const std::string& BatchText() {
    static const std::string text = WriteRapidJson(Batch());
    return text;
}

/// Each side must read what the other wrote, or the times compare different work.
bool SidesAgree() {
    // The texts are crossed on purpose: a mistake that a writer shares with its own reader would
    // go unnoticed if each read back its own.
    return ReadKit(std::make_shared<const std::string>(WriteRapidJson(Batch()))) == Batch() &&
           ReadRapidJson(WriteKit(Batch())) == Batch();
}

void KitWriter(benchmark::State& state) {
    // After SkipWithError() the loop below runs no iterations, so no time is reported for unequal
    // work. The check itself lies outside the timed loop.
    if (!SidesAgree()) state.SkipWithError("The two sides read different records");
    // DoNotOptimize() keeps the compiler from dropping a result that nothing else uses.
    for (auto _ : state) benchmark::DoNotOptimize(WriteKit(Batch()));
    state.SetBytesProcessed(state.iterations() * std::ssize(BatchText()));
}

void RapidJsonWriter(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WriteRapidJson(Batch()));
    state.SetBytesProcessed(state.iterations() * std::ssize(BatchText()));
}

void KitReader(benchmark::State& state) {
    if (!SidesAgree()) state.SkipWithError("The two sides read different records");
    // Shared, as a reply's body is, rather than copied.
    const auto text = std::make_shared<const std::string>(BatchText());
    for (auto _ : state) benchmark::DoNotOptimize(ReadKit(text));
    state.SetBytesProcessed(state.iterations() * std::ssize(BatchText()));
}

void RapidJsonSaxReader(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRapidJson(BatchText()));
    state.SetBytesProcessed(state.iterations() * std::ssize(BatchText()));
}

BENCHMARK(KitWriter);
BENCHMARK(RapidJsonWriter);
BENCHMARK(KitReader);
BENCHMARK(RapidJsonSaxReader);

}  // namespace
