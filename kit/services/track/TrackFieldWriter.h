// The field writers of the typed track calls: each call's record becomes its fields, in a fixed order and with fixed
// encodings, inside a JSON object that the caller has opened. The same fields go into a queued call and into the body
// of a direct call.
#pragma once

#include "kit/foundation/checks/Preconditions.h"
#include "kit/json/IJsonWriter.h"
#include "kit/services/track/TrackCallArgs.h"

namespace Qorva::Track {

/// Checks the call's arguments, and writes its fields only if all passed; every failure is logged. A real number that
/// is not finite fails the call too, since JSON cannot carry it. Stateless; any thread may write its own body.
bool WriteFields(IJsonWriter& json, const TrackCallArgs& call);
bool WriteFields(IJsonWriter& json, const BuildSendKeyArgs& request);
bool WriteFields(IJsonWriter& json, const RebuildSendKeyArgs& request);

/// The encodings of the fields. Without a writer it only checks, so that a call writes all or nothing.
class TrackFields {
public:
    explicit TrackFields(IJsonWriter* json) : _json(json) {}

    bool Passed() const { return _passed; }
    /// Logs `text` as a failed precondition unless `condition` holds.
    void Require(bool condition, std::string_view text, const auto&... arguments) {
        if (!_json && !Preconditions::True(condition, text, arguments...)) _passed = false;
    }

    /// Always; null when absent.
    void Text(std::string_view key, const Track::Text& value);
    /// Only when neither absent nor empty.
    void TextIfSet(std::string_view key, const Track::Text& value);
    void Number(std::string_view key, std::int64_t value);
    template <typename TNumber>
    void NumberIfSet(std::string_view key, const std::optional<TNumber>& value) {
        if (value) Number(key, *value);
    }
    /// The number's decimal text.
    void NumberTextIfSet(std::string_view key, const std::optional<std::int32_t>& value);
    void Real(std::string_view key, double value);
    void RealIfSet(std::string_view key, const std::optional<double>& value);
    void FlagIfSet(std::string_view key, const std::optional<bool>& value);
    /// "true" or "false".
    void FlagTextIfSet(std::string_view key, const std::optional<bool>& value);
    /// The enumeration's wire text.
    template <base::NamedEnum TEnum>
    void Enum(std::string_view key, TEnum value) {
        if (_json) Text(key, TrackEnums::StringValue(value));
    }
    /// "clientDeviceTs": the given time in whole Unix seconds, or the time now.
    void ClientTime(const Time& time);
    void Timestamp(std::string_view key, base::DateTime time);
    void TimestampIfSet(std::string_view key, const Time& time);
    /// "yyyy-MM-dd".
    void DateIfSet(std::string_view key, const Time& date);
    /// A network's or a client's number.
    template <typename TId>
    void IdIfSet(std::string_view key, const std::optional<TId>& id) {
        if (id) Number(key, base::ToUnderlying(*id));
    }
    void IdTextIfSet(std::string_view key, const std::optional<Snid>& id);
    void QidIfSet(std::string_view key, const std::optional<Qid>& qid);
    void QidTextIfSet(std::string_view key, const std::optional<Qid>& qid);
    template <typename TPlayer>
    void PlayerIfSet(std::string_view key, const std::optional<TPlayer>& player) {
        if (player) Text(key, player->ToString());
    }
    /// Only when the list is given; an empty one is [].
    template <typename TId>
    void Ids(std::string_view key, const List<TId>& ids) {
        if (!ids || !_json) return;
        _json->ObjectKey(key);
        _json->ArrayBegin();
        for (const TId& id : *ids) _json->Write(id.ToString());
        _json->ArrayEnd();
    }
    /// Always; [] when absent.
    void Texts(std::string_view key, const List<std::string>& texts);
    /// "kingdom" to "genus".
    void WriteTaxonomy(const OptTaxonomy& taxonomy);
    /// "overrideKingdom" to "overrideGenus".
    void WriteOverrideTaxonomy(const OptTaxonomy& taxonomy);

private:
    IJsonWriter* const _json;
    bool _passed = true;
};

}  // namespace Qorva::Track
