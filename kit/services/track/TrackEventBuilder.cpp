/*
 * Collects named values for one track event and turns them into a TrackEvent whose data is
 * serialized JSON. Setters return the builder so calls can be chained; the DatumIfSet overloads
 * drop absent values and pass the others to Datum, which stores them. Build comes last: it checks
 * what was gathered, adds the client time and returns the event, or null when a check fails.
 * Callers must therefore test its result.
 */
#include "kit/services/track/TrackEventBuilder.h"

#include <cmath>

#include "base/text/Numbers.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"

namespace Qorva::Track {
namespace {

// Walks lists and objects recursively, since a NaN or infinity has no JSON number form and may sit
// at any depth. Other types and empty containers count as finite.
bool IsFinite(const base::Value& value) {
    if (const auto* real = value.GetIf<double>()) return std::isfinite(*real);
    if (const auto* real = value.GetIf<float>()) return std::isfinite(*real);
    if (const auto* list = value.GetIf<base::List>()) return std::ranges::all_of(*list, IsFinite);
    if (const auto* object = value.GetIf<base::Dictionary>())
        return std::ranges::all_of(*object, [](const auto& member) { return IsFinite(member.second); });
    return true;
}

}  // namespace

// Checks both arguments before giving up. If either is empty, neither is stored, and the empty
// _eventName is what makes Build return null.
TrackEventBuilder::TrackEventBuilder(std::string_view eventName, std::string_view eventVersion) {
    MultiPreconditions checks;
    checks.False(eventName.empty(), "eventName");
    checks.False(eventVersion.empty(), "eventVersion");
    if (!checks.IsSuccessful()) return;
    _eventName = std::string(eventName);
    _eventVersion = std::string(eventVersion);
}

TrackEventBuilder& TrackEventBuilder::HighPriority() {
    _highPriority = true;
    return *this;
}

// Passing nullopt clears an earlier time, and Build then takes the current one.
TrackEventBuilder& TrackEventBuilder::ClientDeviceTs(std::optional<std::int64_t> ts) {
    _clientDeviceTs = ts;
    return *this;
}

// An empty key drops the value but keeps the chain going. A repeated key overwrites: the last
// value wins.
TrackEventBuilder& TrackEventBuilder::Datum(std::string_view key, base::Value value) {
    if (Preconditions::False(key.empty(), "key")) _data[std::string(key)] = std::move(value);
    return *this;
}

// Tests presence, not size: 0 is written, as 0 or as "0" with asString.
TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<std::int64_t> value,
                                                 bool asString) {
    if (!value) return *this;
    return asString ? Datum(key, std::to_string(*value)) : Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<bool> value, bool asString) {
    if (!value) return *this;
    return asString ? Datum(key, *value ? "true" : "false") : Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<double> value, bool asString) {
    if (!value) return *this;
    return asString ? Datum(key, base::FormatNumber(*value)) : Datum(key, *value);
}

// Empty text is skipped just like absent text; use DatumSetEmptyIfNotSet when the key must appear.
TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, const Text& value) {
    return IsNullOrEmpty(value) ? *this : Datum(key, *value);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, const std::optional<Snuid>& value) {
    return value ? Datum(key, value->ToString()) : *this;
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<Snid> value, bool asString) {
    if (!value) return *this;
    const std::int32_t number = base::ToUnderlying(*value);
    return asString ? Datum(key, std::to_string(number)) : Datum(key, number);
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<Qid> value, bool asString) {
    if (!value) return *this;
    return asString ? Datum(key, value->ToString()) : Datum(key, value->Value());
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<Pid> value, bool asString) {
    if (!value) return *this;
    return asString ? Datum(key, value->ToString()) : Datum(key, value->Value());
}

TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, std::optional<ClientId> value, bool asString) {
    if (!value) return *this;
    const std::int32_t number = base::ToUnderlying(*value);
    return asString ? Datum(key, std::to_string(number)) : Datum(key, number);
}

// A date has no optional here, so 0 ticks stands for "not set".
TrackEventBuilder& TrackEventBuilder::DatumIfSet(std::string_view key, base::DateTime date) {
    return date.Ticks() == 0 ? *this : Datum(key, date.ToString("yyyy-MM-dd"));
}

TrackEventBuilder& TrackEventBuilder::DatumSetEmptyIfNotSet(std::string_view key, const Text& value) {
    return Datum(key, value.value_or(""));
}

// The emptiness check runs before the time is added; afterwards the data would never be empty, and
// an event with nothing but a time would pass.
TrackEventPtr TrackEventBuilder::Build() {
    if (_eventName.empty()) return nullptr;  // The constructor has reported it.
    if (!Preconditions::False(_data.empty(), "track data is valid")) return nullptr;
    if (!Preconditions::True(std::ranges::all_of(_data, [](const auto& member) { return IsFinite(member.second); }),
                             "track data is finite"))
        return nullptr;
    // Replaces any datum a caller stored under this key.
    _data["clientDeviceTs"] = _clientDeviceTs.value_or(TimeUtil::CurrentTimestamp());
    return std::make_shared<TrackEvent>(_eventName, _eventVersion, Json::Serialize(_data), _highPriority);
}

}  // namespace Qorva::Track
