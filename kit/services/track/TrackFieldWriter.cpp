#include "kit/services/track/TrackFieldWriter.h"

#include "kit/services/track/TrackServiceConstants.h"

#include <array>
#include <cmath>

#include "base/text/Unicode.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/util/TimeUtil.h"

namespace Qorva::Track {

void TrackFields::Text(std::string_view key, const Track::Text& value) {
    if (!_json) return;
    _json->ObjectKey(key);
    value ? _json->Write(*value) : _json->WriteNull();
}

void TrackFields::TextIfSet(std::string_view key, const Track::Text& value) {
    if (!IsNullOrEmpty(value)) Text(key, value);
}

void TrackFields::Number(std::string_view key, std::int64_t value) {
    if (_json) _json->Put(key, value);
}

void TrackFields::NumberTextIfSet(std::string_view key, const std::optional<std::int32_t>& value) {
    if (value) Text(key, std::to_string(*value));
}

void TrackFields::Real(std::string_view key, double value) {
    Require(std::isfinite(value), "{0} is a finite number", key);
    if (_json) _json->Put(key, value);
}

void TrackFields::RealIfSet(std::string_view key, const std::optional<double>& value) {
    if (value) Real(key, *value);
}

void TrackFields::FlagIfSet(std::string_view key, const std::optional<bool>& value) {
    if (value && _json) _json->Put(key, *value);
}

void TrackFields::FlagTextIfSet(std::string_view key, const std::optional<bool>& value) {
    if (value) Text(key, *value ? "true" : "false");
}

void TrackFields::ClientTime(const Time& time) {
    if (_json) Number("clientDeviceTs", time ? TimeUtil::DateTimeToTimestamp(*time) : TimeUtil::CurrentTimestamp());
}

void TrackFields::Timestamp(std::string_view key, base::DateTime time) {
    Number(key, TimeUtil::DateTimeToTimestamp(time));
}

void TrackFields::TimestampIfSet(std::string_view key, const Time& time) {
    if (time) Timestamp(key, *time);
}

void TrackFields::DateIfSet(std::string_view key, const Time& date) {
    if (date) Text(key, date->ToString("yyyy-MM-dd"));
}

void TrackFields::IdTextIfSet(std::string_view key, const std::optional<Snid>& id) {
    if (id) Text(key, std::to_string(base::ToUnderlying(*id)));
}

void TrackFields::QidIfSet(std::string_view key, const std::optional<Qid>& qid) {
    if (qid) Number(key, qid->Value());
}

void TrackFields::QidTextIfSet(std::string_view key, const std::optional<Qid>& qid) {
    if (qid) Text(key, qid->ToString());
}

void TrackFields::Texts(std::string_view key, const List<std::string>& texts) {
    if (!_json) return;
    _json->ObjectKey(key);
    _json->ArrayBegin();
    if (texts)
        for (const std::string& text : *texts) _json->Write(text);
    _json->ArrayEnd();
}

void TrackFields::WriteTaxonomy(const OptTaxonomy& taxonomy) {
    if (!taxonomy) return;
    TextIfSet("kingdom", taxonomy->Kingdom());
    TextIfSet("phylum", taxonomy->Phylum());
    TextIfSet("class", taxonomy->Class());
    TextIfSet("family", taxonomy->Family());
    TextIfSet("genus", taxonomy->Genus());
}

void TrackFields::WriteOverrideTaxonomy(const OptTaxonomy& taxonomy) {
    if (!taxonomy) return;
    TextIfSet("overrideKingdom", taxonomy->Kingdom());
    TextIfSet("overridePhylum", taxonomy->Phylum());
    TextIfSet("overrideClass", taxonomy->Class());
    TextIfSet("overrideFamily", taxonomy->Family());
    TextIfSet("overrideGenus", taxonomy->Genus());
}

namespace {

using TrackServiceConstants::kEncryptAssociateAllowedEncryptFields;
using TrackServiceConstants::kNumberNames;
using TrackServiceConstants::kStringNames;

template <typename T>
bool IsEmpty(const List<T>& list) {
    return !list || list->empty();
}

/// One of the two lists, and of the same length when both are given.
template <typename A, typename B>
void RequireOneOrMatching(TrackFields& f, const List<A>& a, const List<B>& b, std::string_view bothNull,
                          std::string_view lengths) {
    f.Require(!IsEmpty(a) || !IsEmpty(b), bothNull);
    f.Require(!a || !b || a->size() == b->size(), lengths);
}

template <typename A, typename B>
void RequireMatching(TrackFields& f, const List<A>& a, const List<B>& b, std::string_view lengths) {
    f.Require(IsEmpty(a) || IsEmpty(b) || a->size() == b->size(), lengths);
}

void RequireText(TrackFields& f, const Text& text, std::string_view name) {
    f.Require(!IsNullOrEmpty(text), name);
}

// The field lists, one per call, in wire order.

void Fields(TrackFields& f, const CountArgs& a) {
    RequireText(f, a.counter, "!string.IsNullOrEmpty(counter)");
    f.Text("counter", a.counter);
    f.ClientTime(a.overrideFromTime);
    a.value ? f.Number("value", *a.value) : f.Text("value", std::nullopt);
    f.TextIfSet("attribute", a.attribute);
    f.FlagIfSet("sampleByUser", a.sampleByUser);
    f.RealIfSet("sampleRate", a.sampleRate);
    f.TextIfSet("overrideAppId", a.overrideAppId);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const CountDetailArgs& a) {
    f.Require(!a.stringValues || a.stringValues->size() <= kStringNames.size(),
              "stringValues length should not exceed {0} if set", kStringNames.size());
    f.Require(!a.numberValues || a.numberValues->size() <= kNumberNames.size(),
              "numberValues length should not exceed {0} if set", kNumberNames.size());
    if (!f.Passed()) return;
    f.ClientTime(a.clientDeviceTs);
    f.FlagIfSet("sampleByUser", a.sampleByUser);
    f.RealIfSet("sampleRate", a.sampleRate);
    for (std::size_t i = 0; a.stringValues && i < a.stringValues->size(); ++i)
        f.Text(kStringNames[i], (*a.stringValues)[i]);
    for (std::size_t i = 0; a.numberValues && i < a.numberValues->size(); ++i)
        f.Number(kNumberNames[i], (*a.numberValues)[i]);
}

void Fields(TrackFields& f, const PerfArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.Enum("metric", a.metric);
    f.NumberIfSet("value", a.value);
    f.FlagIfSet("sampleByUser", a.sampleByUser);
    f.RealIfSet("sampleRate", a.sampleRate);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const LanguageArgs& a) {
    RequireText(f, a.language, "!string.IsNullOrEmpty(language)");
    f.Text("language", a.language);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet("value1", a.value1);
    f.NumberIfSet("value2", a.value2);
    f.FlagIfSet("isChanged", a.isChanged);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const NumFriendsArgs& a) {
    f.Enum("metric", a.metric);
    f.Number("numFriends", a.numFriends);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("experimentName", a.experimentName);
}

void Fields(TrackFields& f, const AppFriendArgs& a) {
    RequireOneOrMatching(f, a.friendQidList, a.friendPlayerIds, "friendQidList and friendPlayerIds cannot both be null",
                         "Length of friendQidList and friendPlayerIds arrays should be the same");
    f.Enum("action", a.action);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet("friendGameId", a.friendGameId);
    f.Ids("friendPlayerIds", a.friendPlayerIds);
    f.Ids("friendQidList", a.friendQidList);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const DemographicArgs& a) {
    // Counted in UTF-16 units, as the server counts.
    f.Require(!a.education || base::Utf16Length(*a.education) <= 45, "education == null || education.Length <= 45");
    f.Number("age", a.age);
    f.Text("firstName", a.firstName);
    f.Text("lastName", a.lastName);
    f.Text("userName", a.userName);
    f.Enum("gender", a.gender);
    f.Text("email", a.email);
    f.Text("locale", a.locale);
    f.Text("timezone", a.timezone);
    f.ClientTime(a.clientDeviceTs);
    f.NumberTextIfSet("ageMax", a.ageMax);
    f.NumberTextIfSet("ageMin", a.ageMin);
    f.TextIfSet("city", a.city);
    f.TextIfSet("state", a.state);
    f.TextIfSet("country", a.country);
    f.TextIfSet("zip", a.zip);
    f.TextIfSet("ip", a.ip);
    f.TextIfSet("ipCountry", a.ipCountry);
    f.TextIfSet("phone", a.phone);
    f.TextIfSet("pictureUrl", a.pictureUrl);
    f.FlagIfSet("emailStatus", a.emailStatus);
    f.TextIfSet("education", a.education);
    f.DateIfSet("birthdate", a.birthdate);
}

void Fields(TrackFields& f, const AuthArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("authFlow", a.authFlow);
    f.TimestampIfSet("authTime", a.authTime);
    f.FlagTextIfSet("ssoStatus", a.ssoStatus);
    f.TextIfSet("ip", a.ip);
    f.PlayerIfSet("connectedSnUid", a.connectedSnUid);
    f.IdIfSet("connectedSnid", a.connectedSnid);
    f.QidTextIfSet("connectedQid", a.connectedQid);
    f.TextIfSet("sessionId", a.sessionId);
}

void Fields(TrackFields& f, const AssociateArgs& a) {
    RequireText(f, a.attribute, "!string.IsNullOrEmpty(attribute)");
    f.Text("attribute", a.attribute);
    f.Text("value1", a.value1);
    f.ClientTime(a.clientDeviceTs);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet("value2", a.value2);
    f.NumberIfSet("value3", a.value3);
    f.TextIfSet("value4", a.value4);
    f.IdTextIfSet("overrideSnid", a.overrideSnid);
    f.QidIfSet("qid", a.qid);
}

void Fields(TrackFields& f, const EncryptAssociateArgs& a) {
    const bool allowed = !IsEmpty(a.encryptFields) && std::ranges::all_of(*a.encryptFields, [](const auto& field) {
        return std::ranges::find(kEncryptAssociateAllowedEncryptFields, field) !=
               kEncryptAssociateAllowedEncryptFields.end();
    });
    f.Require(allowed, "invalid encryptFields array");
    RequireText(f, a.key, "!string.IsNullOrEmpty(key)");
    RequireText(f, a.value, "!string.IsNullOrEmpty(value)");
    f.Texts("encryptFields", a.encryptFields);
    f.Text("key", a.key);
    f.Text("value", a.value);
    f.ClientTime(a.clientDeviceTs);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet("value3", a.value3);
    f.TextIfSet("value4", a.value4);
    f.IdTextIfSet("overrideSnid", a.overrideSnid);
    f.QidIfSet("qid", a.qid);
}

void Fields(TrackFields& f, const SocialNetworkTransitionArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.Number("value2", base::ToUnderlying(a.priorSnid));
    f.Text("value3", a.priorQid.ToString());
}

void Fields(TrackFields& f, const VisitArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("channel", a.channel);
    f.FlagIfSet("isActive", a.isActive);
    f.QidTextIfSet("fromQid", a.fromQid);
    f.IdIfSet("fromSnid", a.fromSnid);
    f.TimestampIfSet("fromTs", a.fromTs);
    f.NumberIfSet("externalSendId", a.externalSendId);
    f.PlayerIfSet("fromPlayerId", a.fromPlayerId);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const VisitSendKeyArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("sendKey", a.sendKey);
    f.FlagIfSet("isActive", a.isActive);
    f.TextIfSet("overrideAppId", a.overrideAppId);
}

void Fields(TrackFields& f, const SessionArgs& a) {
    f.Timestamp("startTs", a.startTs);
    f.Timestamp("endTs", a.endTs);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("attribute1", a.attribute1);
    f.TimestampIfSet("activeTime", a.activeTime);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const InstallArgs& a) {
    f.Text("channel", a.channel);
    f.ClientTime(a.overrideFromTime);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet("externalSendId", a.externalSendId);
    f.TextIfSet("sendKey", a.sendKey);
    f.PlayerIfSet("fromPlayerId", a.fromPlayerId);
}

void Fields(TrackFields& f, const PreInstallArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.PlayerIfSet("fromPlayerId", a.fromPlayerId);
    f.WriteTaxonomy(a.taxonomy);
}

/// Of an install's send key and a pre-install's, which are written alike.
template <typename TSendKeyArgs>
void SendKeyFields(TrackFields& f, const TSendKeyArgs& a) {
    RequireText(f, a.sendKey, "!string.IsNullOrEmpty(sendKey)");
    f.Text("sendKey", a.sendKey);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet("externalSendId", a.externalSendId);
}

void Fields(TrackFields& f, const PreinstallSendkeyArgs& a) {
    SendKeyFields(f, a);
}

void Fields(TrackFields& f, const InstallSendKeyArgs& a) {
    SendKeyFields(f, a);
}

void Fields(TrackFields& f, const UninstallArgs& a) {
    f.ClientTime(a.clientDeviceTs);
}

void Fields(TrackFields& f, const MilestoneArgs& a) {
    RequireText(f, a.milestone, "!string.IsNullOrEmpty(milestone)");
    f.Text("milestone", a.milestone);
    f.Text("value", a.value);
    f.ClientTime(a.clientDeviceTs);
}

void Fields(TrackFields& f, const LevelArgs& a) {
    f.Number("level", a.level);
    f.ClientTime(a.clientDeviceTs);
}

void Fields(TrackFields& f, const BuildSendKeyArgs& a) {
    f.Text("channel", a.channel);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet("externalSendId", a.externalSendId);
    f.IdIfSet("fromClientId", a.fromClientId);
    f.IdIfSet("toClientId", a.toClientId);
    f.NumberIfSet("toGameId", a.toGameId);
    f.IdIfSet("toSnid", a.toSnid);
    f.QidIfSet("toQid", a.toQid);
    f.PlayerIfSet("fromPlayerId", a.fromPlayerId);
    f.PlayerIfSet("targetPlayerId", a.targetPlayerId);
    f.PlayerIfSet("sendPlayerId", a.sendPlayerId);
}

void Fields(TrackFields& f, const RebuildSendKeyArgs& a) {
    RequireText(f, a.sendKeyOld, "!string.IsNullOrEmpty(sendKeyOld)");
    f.Text("sendKeyOld", a.sendKeyOld);
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
    f.TextIfSet("overrideChannel", a.overrideChannel);
    f.NumberIfSet("overrideExternalSendId", a.overrideExternalSendId);
    f.FlagIfSet("setNewSendTime", a.setNewSendTime);
    f.TextIfSet("overrideKey1", a.overrideKey1);
    f.TextIfSet("overrideKey2", a.overrideKey2);
    f.TextIfSet("overrideKey3", a.overrideKey3);
    f.TextIfSet("overrideKey4", a.overrideKey4);
    f.TextIfSet("overrideKey5", a.overrideKey5);
    f.IdIfSet("overrideFromClientId", a.overrideFromClientId);
    f.IdIfSet("overrideToClientId", a.overrideToClientId);
    f.NumberIfSet("overrideToGameId", a.overrideToGameId);
    f.IdIfSet("overrideToSnid", a.overrideToSnid);
    f.QidIfSet("overrideToQid", a.overrideToQid);
    f.PlayerIfSet("overrideFromPlayerId", a.overrideFromPlayerId);
    f.PlayerIfSet("overrideTargetPlayerId", a.overrideTargetPlayerId);
    f.PlayerIfSet("overrideSendPlayerId", a.overrideSendPlayerId);
}

void Fields(TrackFields& f, const MessageSendKeyArgs& a) {
    RequireText(f, a.sendKey, "NotNullOrEmpty(sendKey)");
    RequireMatching(f, a.toQidList, a.toPidList, "Length of Pid and Qid arrays should be the same");
    f.Text("sendKey", a.sendKey);
    f.Text("status", a.status);
    f.ClientTime(a.clientDeviceTs);
    f.Ids("toQidList", a.toQidList);
    f.Ids("targetPlayerIds", a.toPidList);
}

void Fields(TrackFields& f, const SocialArgs& a) {
    RequireText(f, a.action, "NotNullOrEmpty(action)");
    RequireOneOrMatching(f, a.targetQidList, a.targetPlayerIds, "targetQidList and targetPlayerIds cannot both be null",
                         "Length of targetQidList and targetPlayerIds arrays should be the same");
    f.Text("action", a.action);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet("amount", a.amount);
    f.TextIfSet("actionObject", a.actionObject);
    f.TextIfSet("attribute1", a.attribute1);
    f.FlagIfSet("sampleByUser", a.sampleByUser);
    f.RealIfSet("sampleRate", a.sampleRate);
    f.IdIfSet("targetClientId", a.targetClientId);
    f.NumberIfSet("targetGameId", a.targetGameId);
    f.IdIfSet("targetSnid", a.targetSnid);
    f.Ids("targetPlayerIds", a.targetPlayerIds);
    f.Ids("targetQidList", a.targetQidList);
    f.WriteTaxonomy(a.taxonomy);
}

void GoodsFields(TrackFields& f, const GoodsArgs& a, const Time& clientDeviceTs) {
    RequireText(f, a.goodsName, "!string.IsNullOrEmpty(goodsName)");
    f.Text("goodsName", a.goodsName);
    f.Enum("goodsType", a.goodsType);
    f.Enum("goodsSubType", a.goodsSubtype);
    f.ClientTime(clientDeviceTs);
    f.RealIfSet("amount1", a.amount1);
    f.RealIfSet("totalAmount", a.totalAmount);
    f.TextIfSet("currency1", a.currency1);
    f.TextIfSet("currency2", a.currency2);
    f.TextIfSet("currency3", a.currency3);
    f.TextIfSet("currency4", a.currency4);
    f.TextIfSet("currencyFlow", a.currencyFlow);
    f.RealIfSet("sampleRate", a.sampleRate);
    f.RealIfSet("value1", a.value1);
    f.RealIfSet("value2", a.value2);
    f.RealIfSet("value3", a.value3);
    f.RealIfSet("value4", a.value4);
    f.RealIfSet("paidAmount", a.paidAmount);
    f.RealIfSet("paidBalance", a.paidBalance);
    f.RealIfSet("freeAmount", a.freeAmount);
    f.RealIfSet("freeBalance", a.freeBalance);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const GoodsPurchaseArgs& a) {
    GoodsFields(f, a, a.clientDeviceTs);
    f.TextIfSet("itemCode", a.itemCode);
    f.TextIfSet("image_url", a.imageUrl);
}

void Fields(TrackFields& f, const GoodsUseArgs& a) {
    GoodsFields(f, a, a.clientDeviceTs);
    f.TextIfSet("useType", a.useType);
}

void Fields(TrackFields& f, const EconomyArgs& a) {
    RequireText(f, a.currency1, "!string.IsNullOrEmpty(currency1)");
    f.Real("amount1", a.amount1);
    f.Text("currency1", a.currency1);
    f.ClientTime(a.clientDeviceTs);
    f.RealIfSet("totalAmount", a.totalAmount);
    f.TextIfSet("currency2", a.currency2);
    f.TextIfSet("currency3", a.currency3);
    f.TextIfSet("currency4", a.currency4);
    f.TextIfSet("currencyFlow", a.currencyFlow);
    f.RealIfSet("amount2", a.amount2);
    f.RealIfSet("amount3", a.amount3);
    f.RealIfSet("amount4", a.amount4);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const PaymentArgs& a) {
    RequireText(f, a.currency1, "!string.IsNullOrEmpty(currency1)");
    f.Number("amount1", a.amount1);
    f.Text("currency1", a.currency1);
    f.Enum("provider", a.provider);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("transId", a.transId);
    f.TextIfSet("status", a.status);
    f.TextIfSet("kingdom", a.kingdom);
    f.TextIfSet("phylum", a.phylum);
    f.NumberIfSet("amount2", a.amount2);
}

void Fields(TrackFields& f, const UserAgentArgs& a) {
    RequireText(f, a.userAgent, "!string.IsNullOrEmpty(userAgent)");
    f.Text("userAgent", a.userAgent);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("browser", a.browser);
    f.TextIfSet("version", a.version);
    f.TextIfSet("os", a.os);
    f.TextIfSet("locale", a.locale);
}

void Fields(TrackFields& f, const MessageArgs& a) {
    RequireMatching(f, a.toQidList, a.targetPlayerIds,
                    "Length of toQidList and targetPlayerIds arrays should be the same");
    f.Text("channel", a.channel);
    f.ClientTime(a.overrideFromTime);
    f.TextIfSet("sendKey", a.sendKey);
    f.TextIfSet("overrideKey1", a.overrideKey1);
    f.TextIfSet("overrideKey2", a.overrideKey2);
    f.TextIfSet("overrideKey3", a.overrideKey3);
    f.TextIfSet("overrideKey4", a.overrideKey4);
    f.TextIfSet("overrideKey5", a.overrideKey5);
    f.NumberIfSet("overrideExternalSendId", a.overrideExternalSendId);
    f.IdIfSet("overrideToClientId", a.overrideToClientId);
    f.NumberIfSet("overrideToGameId", a.overrideToGameId);
    f.IdIfSet("overrideToSnid", a.overrideToSnid);
    f.TextIfSet("status", a.status);
    f.PlayerIfSet("fromPlayerId", a.fromPlayerId);
    f.Ids("targetPlayerIds", a.targetPlayerIds);
    f.Ids("toQidList", a.toQidList);
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
}

void Fields(TrackFields& f, const MessageClickSendKeyArgs& a) {
    RequireText(f, a.sendKey, "!string.IsNullOrEmpty(sendKey)");
    f.Text("sendKey", a.sendKey);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("clickType1", a.clickType1);
    f.TextIfSet("clickType2", a.clickType2);
    f.TextIfSet("clickType3", a.clickType3);
    f.IdIfSet("sendPrimarySn", a.sendPrimarySnid);
    f.QidIfSet("sendPrimaryQid", a.sendPrimaryQid);
}

void Fields(TrackFields& f, const MessageClickArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet("sendKey", a.sendKey);
    f.TextIfSet("overrideChannel", a.overrideChannel);
    f.TextIfSet("overrideKey1", a.overrideKey1);
    f.TextIfSet("overrideKey2", a.overrideKey2);
    f.TextIfSet("overrideKey3", a.overrideKey3);
    f.TextIfSet("overrideKey4", a.overrideKey4);
    f.TextIfSet("overrideKey5", a.overrideKey5);
    f.TextIfSet("clickType1", a.clickType1);
    f.TextIfSet("clickType2", a.clickType2);
    f.TextIfSet("clickType3", a.clickType3);
    f.NumberIfSet("overrideExternalSendId", a.overrideExternalSendId);
    f.IdIfSet("overrideFromSnid", a.overrideFromSnid);
    f.QidIfSet("overrideFromQid", a.overrideFromQid);
    f.IdIfSet("sendPrimarySn", a.sendPrimarySnid);
    f.QidIfSet("sendPrimaryQid", a.sendPrimaryQid);
    f.PlayerIfSet("targetPlayerId", a.targetPlayerId);
    f.PlayerIfSet("sendPlayerId", a.sendPlayerId);
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
}

template <typename TArgs>
bool WriteChecked(IJsonWriter& json, const TArgs& args) {
    TrackFields checks(nullptr);
    Fields(checks, args);
    if (!checks.Passed()) return false;
    TrackFields fields(&json);
    Fields(fields, args);
    return true;
}

}  // namespace

bool WriteFields(IJsonWriter& json, const TrackCallArgs& call) {
    return std::visit([&](const auto& args) { return WriteChecked(json, args); }, call);
}

bool WriteFields(IJsonWriter& json, const BuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}

bool WriteFields(IJsonWriter& json, const RebuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}

}  // namespace Qorva::Track
