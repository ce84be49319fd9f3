// TrackEventBuilder: assembles one named, versioned track event field by field. Absent values are skipped, and the
// client time "clientDeviceTs" is always added.
//
//     auto event = TrackEventBuilder("count.round", "1.0.0").Datum("counter", "round").DatumIfSet("value", height)
//                      .Build();
#pragma once

#include "base/values/Value.h"
#include "kit/services/track/TrackCallArgs.h"
#include "kit/services/track/TrackEvents.h"

namespace Qorva::Track {

/// For one thread at a time. It keeps its data after Build(), so that building again gives the same fields.
class TrackEventBuilder {
public:
    /// Both must be non-empty; otherwise a precondition fails and Build() gives nothing.
    TrackEventBuilder(std::string_view eventName, std::string_view eventVersion);

    TrackEventBuilder& HighPriority();
    /// In Unix seconds. Absent means the time of Build().
    TrackEventBuilder& ClientDeviceTs(std::optional<std::int64_t> ts);

    /// Sets or replaces the value, which keeps its first place. An empty key fails a precondition.
    TrackEventBuilder& Datum(std::string_view key, base::Value value);

    // The forms below write only what is present; `asString` writes the decimal text instead of the number.
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<std::int64_t> value, bool asString = false);
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<bool> value, bool asString = false);
    /// 15 significant digits as text.
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<double> value, bool asString = false);
    /// Neither absent nor empty.
    TrackEventBuilder& DatumIfSet(std::string_view key, const Text& value);
    TrackEventBuilder& DatumIfSet(std::string_view key, const std::optional<Snuid>& value);
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<Snid> value, bool asString = false);
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<Qid> value, bool asString = false);
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<Pid> value, bool asString = false);
    TrackEventBuilder& DatumIfSet(std::string_view key, std::optional<ClientId> value, bool asString = false);
    /// "yyyy-MM-dd", unless it is the smallest date.
    TrackEventBuilder& DatumIfSet(std::string_view key, base::DateTime date);
    /// The text, or "" when it is absent.
    TrackEventBuilder& DatumSetEmptyIfNotSet(std::string_view key, const Text& value);

    /// Nothing, after a failed precondition, when there is no datum, or when a number is not finite.
    TrackEventPtr Build();

private:
    std::string _eventName;
    std::string _eventVersion;
    base::Dictionary _data;
    bool _highPriority = false;
    std::optional<std::int64_t> _clientDeviceTs;
};

}  // namespace Qorva::Track
