// The field writers of the typed track calls: each call's record becomes its fields, in a fixed order and with fixed
// encodings, inside a JSON object that the caller has opened. The same fields go into a queued call and into the body
// of a direct call.
#pragma once

#include <concepts>

#include "kit/foundation/checks/Preconditions.h"
#include "kit/json/IJsonWriter.h"
#include "kit/services/track/TrackCallArgs.h"

namespace Qorva::Track {

/// Checks the call's arguments, and writes its fields only if all passed; every failure is logged. A real number that
/// is not finite fails the call too, since JSON cannot carry it. Stateless; any thread may write its own body.
bool WriteFields(IJsonWriter& json, const TrackCallArgs& call);
bool WriteFields(IJsonWriter& json, const BuildSendKeyArgs& request);
bool WriteFields(IJsonWriter& json, const RebuildSendKeyArgs& request);

namespace TrackUtils {

// The encodings of single fields. Each writes nothing for an absent value; `asString` writes a number or a flag as
// its text.

/// Neither absent nor empty.
void PutIfSet(IJsonWriter& json, std::string_view key, const Text& value);
template <std::integral TNumber>
requires(!std::same_as<TNumber, bool>) void PutIfSet(IJsonWriter& json, std::string_view key,
                                                     const std::optional<TNumber>& value, bool asString = false) {
    if (!value) return;
    asString ? json.Put(key, std::to_string(*value)) : json.Put(key, static_cast<std::int64_t>(*value));
}
/// Not finite is the caller's check: JSON cannot carry it.
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<double>& value);
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<bool>& value, bool asString = false);
/// In whole Unix seconds.
void PutIfSet(IJsonWriter& json, std::string_view key, const Time& value);
/// A network's or a client's number.
template <typename TId>
requires std::is_enum_v<TId>
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<TId>& id, bool asString = false) {
    if (id) PutIfSet(json, key, std::optional(base::ToUnderlying(*id)), asString);
}
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Qid>& qid, bool asString = false);
/// The id's text.
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Pid>& player);
void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Snuid>& player);

/// Always; [] when absent.
void Put(IJsonWriter& json, std::string_view key, const List<std::string>& texts);
/// "kingdom" to "genus", each only when set; nothing for an absent taxonomy.
void WriteTaxonomy(IJsonWriter& json, const OptTaxonomy& taxonomy);
/// "overrideKingdom" to "overrideGenus", likewise.
void WriteOverrideTaxonomy(IJsonWriter& json, const OptTaxonomy& taxonomy);

/// The part that the two goods calls share, checked as theirs are.
bool WriteGoods(IJsonWriter& json, const GoodsArgs& goods, const Time& clientDeviceTs);
/// Present, not empty, and only fields that an encrypted association may encrypt.
bool VerifyEncryptAssociateFields(const List<std::string>& encryptFields);

// One writer per typed call, named after it, and the two send-key requests; `WriteFields` writes any of them.

bool WriteCount(IJsonWriter& json, const CountArgs& call);
bool WriteCountDetail(IJsonWriter& json, const CountDetailArgs& call);
bool WritePerf(IJsonWriter& json, const PerfArgs& call);
bool WriteLanguage(IJsonWriter& json, const LanguageArgs& call);
bool WriteNumFriends(IJsonWriter& json, const NumFriendsArgs& call);
bool WriteAppFriend(IJsonWriter& json, const AppFriendArgs& call);
bool WriteDemographic(IJsonWriter& json, const DemographicArgs& call);
bool WriteAuth(IJsonWriter& json, const AuthArgs& call);
bool WriteAssociate(IJsonWriter& json, const AssociateArgs& call);
bool WriteEncryptAssociate(IJsonWriter& json, const EncryptAssociateArgs& call);
bool WriteSocialNetworkTransition(IJsonWriter& json, const SocialNetworkTransitionArgs& call);
bool WriteVisit(IJsonWriter& json, const VisitArgs& call);
bool WriteVisitSendKey(IJsonWriter& json, const VisitSendKeyArgs& call);
bool WriteSession(IJsonWriter& json, const SessionArgs& call);
bool WriteInstall(IJsonWriter& json, const InstallArgs& call);
bool WritePreinstall(IJsonWriter& json, const PreInstallArgs& call);
bool WritePreinstallSendKey(IJsonWriter& json, const PreinstallSendkeyArgs& call);
bool WriteInstallSendKey(IJsonWriter& json, const InstallSendKeyArgs& call);
bool WriteUninstall(IJsonWriter& json, const UninstallArgs& call);
bool WriteMilestone(IJsonWriter& json, const MilestoneArgs& call);
bool WriteLevel(IJsonWriter& json, const LevelArgs& call);
bool WriteBuildSendKey(IJsonWriter& json, const BuildSendKeyArgs& request);
bool WriteRebuildSendKey(IJsonWriter& json, const RebuildSendKeyArgs& request);
bool WriteMessageSendKey(IJsonWriter& json, const MessageSendKeyArgs& call);
bool WriteSocial(IJsonWriter& json, const SocialArgs& call);
bool WriteGoodsPurchase(IJsonWriter& json, const GoodsPurchaseArgs& call);
bool WriteGoodsUse(IJsonWriter& json, const GoodsUseArgs& call);
bool WriteEconomy(IJsonWriter& json, const EconomyArgs& call);
bool WritePayment(IJsonWriter& json, const PaymentArgs& call);
bool WriteUserAgent(IJsonWriter& json, const UserAgentArgs& call);
bool WriteMessage(IJsonWriter& json, const MessageArgs& call);
bool WriteMessageClickSendKey(IJsonWriter& json, const MessageClickSendKeyArgs& call);
bool WriteMessageClick(IJsonWriter& json, const MessageClickArgs& call);

}  // namespace TrackUtils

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
        if (_json) TrackUtils::PutIfSet(*_json, key, value);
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
        if (_json) TrackUtils::PutIfSet(*_json, key, id);
    }
    void IdTextIfSet(std::string_view key, const std::optional<Snid>& id);
    void QidIfSet(std::string_view key, const std::optional<Qid>& qid);
    void QidTextIfSet(std::string_view key, const std::optional<Qid>& qid);
    template <typename TPlayer>
    void PlayerIfSet(std::string_view key, const std::optional<TPlayer>& player) {
        if (_json) TrackUtils::PutIfSet(*_json, key, player);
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
