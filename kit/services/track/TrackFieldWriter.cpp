/*
 * Turns the arguments of typed track calls and send-key requests into JSON members. Each argument
 * struct has a Fields overload that states its preconditions and lists its members in wire order,
 * speaking only to a TrackFields. WriteChecked runs that list twice, first with no writer to
 * collect failed checks and then with the real one, so a refused call leaves the output untouched.
 * For this to work, the TrackFields methods have to accept a null writer and still run their
 * checks. The public functions below only pick the list.
 */
#include "kit/services/track/TrackFieldWriter.h"

#include "kit/services/track/TrackServiceConstants.h"

#include <array>
#include <cmath>

#include "base/text/Unicode.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/util/TimeUtil.h"

namespace Qorva::Track {

using namespace TrackServiceConstants;

namespace TrackUtils {

// Absent and empty text are treated alike: neither the key nor a null is written.
void PutIfSet(IJsonWriter& json, std::string_view key, const Text& value) {
    if (!IsNullOrEmpty(value)) json.Put(key, *value);
}

void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<double>& value) {
    if (value) json.Put(key, *value);
}

void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<bool>& value, bool asString) {
    if (!value) return;
    // The explicit string_view keeps the literal from being converted to bool, as a character
    // pointer can be. With `asString` the value goes out as "true" in quotes, otherwise as a bare
    // true.
    asString ? json.Put(key, std::string_view(*value ? "true" : "false")) : json.Put(key, *value);
}

void PutIfSet(IJsonWriter& json, std::string_view key, const Time& value) {
    if (value) json.Put(key, TimeUtil::DateTimeToTimestamp(*value));
}

void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Qid>& qid, bool asString) {
    // Hands the raw value on to the overload for its type, which also decides between number and
    // text.
    if (qid) PutIfSet(json, key, std::optional(qid->Value()), asString);
}

void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Pid>& player) {
    if (player) json.Put(key, player->ToString());
}

void PutIfSet(IJsonWriter& json, std::string_view key, const std::optional<Snuid>& player) {
    if (player) json.Put(key, player->ToString());
}

// Unlike the forms above, this one writes its key in every case: an absent list comes out as an
// empty array.
void Put(IJsonWriter& json, std::string_view key, const List<std::string>& texts) {
    json.ObjectKey(key);
    json.ArrayBegin();
    if (texts)
        for (const std::string& text : *texts) json.Write(text);
    json.ArrayEnd();
}

namespace {

/// The five levels, each under its key, in order.
void PutLevels(IJsonWriter& json, const OptTaxonomy& taxonomy, const std::array<std::string_view, 5>& keys) {
    if (!taxonomy) return;
    // Pointers avoid copying the level texts; they stay valid because the taxonomy outlives this
    // call.
    const std::array levels = {&taxonomy->Kingdom(), &taxonomy->Phylum(), &taxonomy->Class(), &taxonomy->Family(),
                               &taxonomy->Genus()};
    for (std::size_t i = 0; i < keys.size(); ++i) PutIfSet(json, keys[i], *levels[i]);
}

}  // namespace

void WriteTaxonomy(IJsonWriter& json, const OptTaxonomy& taxonomy) {
    PutLevels(json, taxonomy, {kKingdom, kPhylum, kClass, kFamily, kGenus});
}

// Same levels as WriteTaxonomy under another set of keys, so the two can stand in one object
// without clashing.
void WriteOverrideTaxonomy(IJsonWriter& json, const OptTaxonomy& taxonomy) {
    PutLevels(json, taxonomy, {kOverrideKingdom, kOverridePhylum, kOverrideClass, kOverrideFamily, kOverrideGenus});
}

}  // namespace TrackUtils

// Writes the key even when there is no value: absent text becomes null and empty text stays "".
// TextIfSet is the form that leaves the member out. The type is spelled Track::Text because the
// method of the same name hides it within the class.
void TrackFields::Text(std::string_view key, const Track::Text& value) {
    if (!_json) return;
    _json->ObjectKey(key);
    value ? _json->Write(*value) : _json->WriteNull();
}

void TrackFields::TextIfSet(std::string_view key, const Track::Text& value) {
    if (_json) TrackUtils::PutIfSet(*_json, key, value);
}

void TrackFields::Number(std::string_view key, std::int64_t value) {
    if (_json) _json->Put(key, value);
}

// The number goes out in quotes: 34 becomes "34".
void TrackFields::NumberTextIfSet(std::string_view key, const std::optional<std::int32_t>& value) {
    if (_json) TrackUtils::PutIfSet(*_json, key, value, true);
}

void TrackFields::Real(std::string_view key, double value) {
    // The check stands outside the test for a writer, because the checking run has none and must
    // still catch the value. JSON has no form for NaN or infinity.
    Require(std::isfinite(value), "{0} is a finite number", key);
    if (_json) _json->Put(key, value);
}

void TrackFields::RealIfSet(std::string_view key, const std::optional<double>& value) {
    // Goes through Real rather than PutIfSet, which does not test for a finite value.
    if (value) Real(key, *value);
}

void TrackFields::FlagIfSet(std::string_view key, const std::optional<bool>& value) {
    if (_json) TrackUtils::PutIfSet(*_json, key, value);
}

// Writes "true" or "false" in quotes, where FlagIfSet writes a bare JSON boolean.
void TrackFields::FlagTextIfSet(std::string_view key, const std::optional<bool>& value) {
    if (_json) TrackUtils::PutIfSet(*_json, key, value, true);
}

void TrackFields::ClientTime(const Time& time) {
    // Without a time of its own the call gets the current one. The clock is read only when there
    // is a writer, so the checking run does not touch it.
    if (_json) Number(kClientDeviceTs, time ? TimeUtil::DateTimeToTimestamp(*time) : TimeUtil::CurrentTimestamp());
}

void TrackFields::Timestamp(std::string_view key, base::DateTime time) {
    Number(key, TimeUtil::DateTimeToTimestamp(time));
}

void TrackFields::TimestampIfSet(std::string_view key, const Time& time) {
    if (_json) TrackUtils::PutIfSet(*_json, key, time);
}

void TrackFields::DateIfSet(std::string_view key, const Time& date) {
    // Only the calendar day is kept: 7 April 1990 at any hour becomes "1990-04-07".
    if (date) Text(key, date->ToString("yyyy-MM-dd"));
}

void TrackFields::IdTextIfSet(std::string_view key, const std::optional<Snid>& id) {
    if (_json) TrackUtils::PutIfSet(*_json, key, id, true);
}

void TrackFields::QidIfSet(std::string_view key, const std::optional<Qid>& qid) {
    if (_json) TrackUtils::PutIfSet(*_json, key, qid);
}

void TrackFields::QidTextIfSet(std::string_view key, const std::optional<Qid>& qid) {
    if (_json) TrackUtils::PutIfSet(*_json, key, qid, true);
}

void TrackFields::Texts(std::string_view key, const List<std::string>& texts) {
    if (_json) TrackUtils::Put(*_json, key, texts);
}

void TrackFields::WriteTaxonomy(const OptTaxonomy& taxonomy) {
    if (_json) TrackUtils::WriteTaxonomy(*_json, taxonomy);
}

void TrackFields::WriteOverrideTaxonomy(const OptTaxonomy& taxonomy) {
    if (_json) TrackUtils::WriteOverrideTaxonomy(*_json, taxonomy);
}

namespace {

using TrackServiceConstants::kEncryptAssociateAllowedEncryptFields;
using TrackServiceConstants::kNumberNames;
using TrackServiceConstants::kStringNames;

template <typename T>
bool IsEmpty(const List<T>& list) {
    // Absent and empty count as the same thing. The absence test has to come first, since the list
    // is dereferenced after it.
    return !list || list->empty();
}

/// One of the two lists, and of the same length when both are given.
template <typename A, typename B>
void RequireOneOrMatching(TrackFields& f, const List<A>& a, const List<B>& b, std::string_view bothNull,
                          std::string_view lengths) {
    // Two lists that are present but empty fail here as well. The length check below is stricter
    // than the one in RequireMatching: an empty list beside a list of one entry fails, because
    // both are given and 0 is not 1.
    f.Require(!IsEmpty(a) || !IsEmpty(b), bothNull);
    f.Require(!a || !b || a->size() == b->size(), lengths);
}

template <typename A, typename B>
void RequireMatching(TrackFields& f, const List<A>& a, const List<B>& b, std::string_view lengths) {
    // Both lists may be missing, and an empty one counts as missing: an empty list beside one of
    // three entries passes, while two entries beside three fail.
    f.Require(IsEmpty(a) || IsEmpty(b) || a->size() == b->size(), lengths);
}

void RequireText(TrackFields& f, const Text& text, std::string_view name) {
    f.Require(!IsNullOrEmpty(text), name);
}

// The field lists, one per call, in wire order.

void Fields(TrackFields& f, const CountArgs& a) {
    // The second argument is the wording of the failed condition, not the name of a field.
    RequireText(f, a.counter, "!string.IsNullOrEmpty(counter)");
    f.Text(kCounter, a.counter);
    f.ClientTime(a.overrideFromTime);
    // The value has its place in every count: without one the member is written as null, not left
    // out.
    a.value ? f.Number(kValue, *a.value) : f.Text(kValue, std::nullopt);
    f.TextIfSet(kAttribute, a.attribute);
    f.FlagIfSet(kSampleByUser, a.sampleByUser);
    f.RealIfSet(kSampleRate, a.sampleRate);
    f.TextIfSet(kOverrideAppId, a.overrideAppId);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const CountDetailArgs& a) {
    f.Require(!a.stringValues || a.stringValues->size() <= kStringNames.size(),
              "stringValues length should not exceed {0} if set", kStringNames.size());
    f.Require(!a.numberValues || a.numberValues->size() <= kNumberNames.size(),
              "numberValues length should not exceed {0} if set", kNumberNames.size());
    // Must return before the loops. The checking run walks them too, and a list longer than the
    // name table would index past its end.
    if (!f.Passed()) return;
    f.ClientTime(a.clientDeviceTs);
    f.FlagIfSet(kSampleByUser, a.sampleByUser);
    f.RealIfSet(kSampleRate, a.sampleRate);
    // Entry i goes under the i-th name of the table, so the position in the list decides the key.
    // The condition on the list itself comes first and covers an absent one.
    for (std::size_t i = 0; a.stringValues && i < a.stringValues->size(); ++i)
        f.Text(kStringNames[i], (*a.stringValues)[i]);
    for (std::size_t i = 0; a.numberValues && i < a.numberValues->size(); ++i)
        f.Number(kNumberNames[i], (*a.numberValues)[i]);
}

void Fields(TrackFields& f, const PerfArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.Enum(kMetric, a.metric);
    f.NumberIfSet(kValue, a.value);
    f.FlagIfSet(kSampleByUser, a.sampleByUser);
    f.RealIfSet(kSampleRate, a.sampleRate);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const LanguageArgs& a) {
    // The language is the one required field here; the time falls back to the current one like in
    // the other lists.
    RequireText(f, a.language, "!string.IsNullOrEmpty(language)");
    f.Text(kLanguage, a.language);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet(kValue1, a.value1);
    f.NumberIfSet(kValue2, a.value2);
    f.FlagIfSet(kIsChanged, a.isChanged);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const NumFriendsArgs& a) {
    f.Enum(kMetric, a.metric);
    f.Number(kNumFriends, a.numFriends);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kExperimentName, a.experimentName);
}

void Fields(TrackFields& f, const AppFriendArgs& a) {
    // The lists describe the same friends by two kinds of id, matched by position. Two qids
    // without player ids pass; two qids with one player id fail.
    RequireOneOrMatching(f, a.friendQidList, a.friendPlayerIds, "friendQidList and friendPlayerIds cannot both be null",
                         "Length of friendQidList and friendPlayerIds arrays should be the same");
    f.Enum(kAction, a.action);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet(kFriendGameId, a.friendGameId);
    f.Ids(kFriendPlayerIds, a.friendPlayerIds);
    f.Ids(kFriendQidList, a.friendQidList);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const DemographicArgs& a) {
    // Counted in UTF-16 units, as the server counts.
    f.Require(!a.education || base::Utf16Length(*a.education) <= 45, "education == null || education.Length <= 45");
    f.Number(kAge, a.age);
    // The members written with Text appear as null when absent, whereas those written with
    // TextIfSet further down are left out.
    f.Text(kFirstName, a.firstName);
    f.Text(kLastName, a.lastName);
    f.Text(kUserName, a.userName);
    f.Enum(kGender, a.gender);
    f.Text(kEmail, a.email);
    f.Text(kLocale, a.locale);
    f.Text(kTimezone, a.timezone);
    f.ClientTime(a.clientDeviceTs);
    // The age limits go out as text, although the age above is a number.
    f.NumberTextIfSet(kAgeMax, a.ageMax);
    f.NumberTextIfSet(kAgeMin, a.ageMin);
    f.TextIfSet(kCity, a.city);
    f.TextIfSet(kState, a.state);
    f.TextIfSet(kCountry, a.country);
    f.TextIfSet(kZip, a.zip);
    f.TextIfSet(kIp, a.ip);
    f.TextIfSet(kIpCountry, a.ipCountry);
    f.TextIfSet(kPhone, a.phone);
    f.TextIfSet(kPictureUrl, a.pictureUrl);
    f.FlagIfSet(kEmailStatus, a.emailStatus);
    f.TextIfSet(kEducation, a.education);
    f.DateIfSet(kBirthdate, a.birthdate);
}

void Fields(TrackFields& f, const AuthArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kAuthFlow, a.authFlow);
    f.TimestampIfSet(kAuthTime, a.authTime);
    // The status and the connected qid are written in quotes here; changing them to the plain
    // forms would change the types on the wire.
    f.FlagTextIfSet(kSsoStatus, a.ssoStatus);
    f.TextIfSet(kIp, a.ip);
    f.PlayerIfSet(kConnectedSnUid, a.connectedSnUid);
    f.IdIfSet(kConnectedSnid, a.connectedSnid);
    f.QidTextIfSet(kConnectedQid, a.connectedQid);
    f.TextIfSet(kSessionId, a.sessionId);
}

void Fields(TrackFields& f, const AssociateArgs& a) {
    // Only the attribute must be given. The first value is written as null when absent, and the
    // later ones are left out.
    RequireText(f, a.attribute, "!string.IsNullOrEmpty(attribute)");
    f.Text(kAttribute, a.attribute);
    f.Text(kValue1, a.value1);
    f.ClientTime(a.clientDeviceTs);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet(kValue2, a.value2);
    f.NumberIfSet(kValue3, a.value3);
    f.TextIfSet(kValue4, a.value4);
    // The network id is written as text, while the qid in the next line goes through the plain
    // form.
    f.IdTextIfSet(kOverrideSnid, a.overrideSnid);
    f.QidIfSet(kQid, a.qid);
}

void Fields(TrackFields& f, const EncryptAssociateArgs& a) {
    // The three checks all run before anything is judged, so one refused call can report several
    // failures.
    f.Require(TrackUtils::VerifyEncryptAssociateFields(a.encryptFields), "invalid encryptFields array");
    RequireText(f, a.key, "!string.IsNullOrEmpty(key)");
    RequireText(f, a.value, "!string.IsNullOrEmpty(value)");
    // This array has entries whenever it is written, because the check above refuses an absent or
    // empty list.
    f.Texts(kEncryptFields, a.encryptFields);
    f.Text(kKey, a.key);
    f.Text(kValue, a.value);
    f.ClientTime(a.clientDeviceTs);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet(kValue3, a.value3);
    f.TextIfSet(kValue4, a.value4);
    f.IdTextIfSet(kOverrideSnid, a.overrideSnid);
    f.QidIfSet(kQid, a.qid);
}

void Fields(TrackFields& f, const SocialNetworkTransitionArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    // The earlier network goes out as the number behind its enum value, and the earlier qid as
    // text. Both are written in every case, under the general value keys.
    f.Number(kValue2, base::ToUnderlying(a.priorSnid));
    f.Text(kValue3, a.priorQid.ToString());
}

void Fields(TrackFields& f, const VisitArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kChannel, a.channel);
    f.FlagIfSet(kIsActive, a.isActive);
    // Quoted like the connected qid of an auth call, not a bare number.
    f.QidTextIfSet(kFromQid, a.fromQid);
    f.IdIfSet(kFromSnid, a.fromSnid);
    f.TimestampIfSet(kFromTs, a.fromTs);
    f.NumberIfSet(kExternalSendId, a.externalSendId);
    f.PlayerIfSet(kFromPlayerId, a.fromPlayerId);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const VisitSendKeyArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    // The send key may be missing here, unlike in the install send-key calls, which refuse an
    // empty one.
    f.TextIfSet(kSendKey, a.sendKey);
    f.FlagIfSet(kIsActive, a.isActive);
    f.TextIfSet(kOverrideAppId, a.overrideAppId);
}

void Fields(TrackFields& f, const SessionArgs& a) {
    // Start and end are required by type and always written; the active time further down is also
    // a point in time, but may be left out.
    f.Timestamp(kStartTs, a.startTs);
    f.Timestamp(kEndTs, a.endTs);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kAttribute1, a.attribute1);
    f.TimestampIfSet(kActiveTime, a.activeTime);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const InstallArgs& a) {
    // An absent channel is written as null. A pre-install has no channel member at all.
    f.Text(kChannel, a.channel);
    f.ClientTime(a.overrideFromTime);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet(kExternalSendId, a.externalSendId);
    f.TextIfSet(kSendKey, a.sendKey);
    f.PlayerIfSet(kFromPlayerId, a.fromPlayerId);
}

void Fields(TrackFields& f, const PreInstallArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.PlayerIfSet(kFromPlayerId, a.fromPlayerId);
    f.WriteTaxonomy(a.taxonomy);
}

/// Of an install's send key and a pre-install's, which are written alike.
template <typename TSendKeyArgs>
void SendKeyFields(TrackFields& f, const TSendKeyArgs& a) {
    // A template, since it needs nothing from the two argument types but three members of the same
    // names; renaming one in either struct breaks the build here.
    RequireText(f, a.sendKey, "!string.IsNullOrEmpty(sendKey)");
    f.Text(kSendKey, a.sendKey);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet(kExternalSendId, a.externalSendId);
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
    f.Text(kMilestone, a.milestone);
    // Only the name is checked; an absent value still gets its member, as null.
    f.Text(kValue, a.value);
    f.ClientTime(a.clientDeviceTs);
}

void Fields(TrackFields& f, const LevelArgs& a) {
    f.Number(kLevel, a.level);
    f.ClientTime(a.clientDeviceTs);
}

// A request for a key and not an event: like the rebuild request below, it writes no client time.
// It has no preconditions either, and an absent channel appears as null.
void Fields(TrackFields& f, const BuildSendKeyArgs& a) {
    f.Text(kChannel, a.channel);
    f.WriteTaxonomy(a.taxonomy);
    f.NumberIfSet(kExternalSendId, a.externalSendId);
    f.IdIfSet(kFromClientId, a.fromClientId);
    f.IdIfSet(kToClientId, a.toClientId);
    f.NumberIfSet(kToGameId, a.toGameId);
    f.IdIfSet(kToSnid, a.toSnid);
    f.QidIfSet(kToQid, a.toQid);
    f.PlayerIfSet(kFromPlayerId, a.fromPlayerId);
    f.PlayerIfSet(kTargetPlayerId, a.targetPlayerId);
    f.PlayerIfSet(kSendPlayerId, a.sendPlayerId);
}

void Fields(TrackFields& f, const RebuildSendKeyArgs& a) {
    RequireText(f, a.sendKeyOld, "!string.IsNullOrEmpty(sendKeyOld)");
    // The old key is written under the override key name, in line with the replacement members
    // that follow. Only the old key is required.
    f.Text(kOverrideSendKey, a.sendKeyOld);
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
    f.TextIfSet(kOverrideChannel, a.overrideChannel);
    f.NumberIfSet(kOverrideExternalSendId, a.overrideExternalSendId);
    f.FlagIfSet(kSetNewSendTime, a.setNewSendTime);
    f.TextIfSet(kOverrideKey1, a.overrideKey1);
    f.TextIfSet(kOverrideKey2, a.overrideKey2);
    f.TextIfSet(kOverrideKey3, a.overrideKey3);
    f.TextIfSet(kOverrideKey4, a.overrideKey4);
    f.TextIfSet(kOverrideKey5, a.overrideKey5);
    f.IdIfSet(kOverrideFromClientId, a.overrideFromClientId);
    f.IdIfSet(kOverrideToClientId, a.overrideToClientId);
    f.NumberIfSet(kOverrideToGameId, a.overrideToGameId);
    f.IdIfSet(kOverrideToSnid, a.overrideToSnid);
    f.QidIfSet(kOverrideToQid, a.overrideToQid);
    f.PlayerIfSet(kOverrideFromPlayerId, a.overrideFromPlayerId);
    f.PlayerIfSet(kOverrideTargetPlayerId, a.overrideTargetPlayerId);
    f.PlayerIfSet(kOverrideSendPlayerId, a.overrideSendPlayerId);
}

void Fields(TrackFields& f, const MessageSendKeyArgs& a) {
    RequireText(f, a.sendKey, "NotNullOrEmpty(sendKey)");
    // Both lists may be left out, but when both have entries they pair up by position.
    RequireMatching(f, a.toQidList, a.toPidList, "Length of Pid and Qid arrays should be the same");
    f.Text(kSendKey, a.sendKey);
    f.Text(kStatus, a.status);
    f.ClientTime(a.clientDeviceTs);
    f.Ids(kToQidList, a.toQidList);
    // The player ids go under the key for target players, although the argument is named after the
    // recipients.
    f.Ids(kTargetPlayerIds, a.toPidList);
}

void Fields(TrackFields& f, const SocialArgs& a) {
    // The action is free text here and must not be empty, while the friend call above takes it
    // from an enum.
    RequireText(f, a.action, "NotNullOrEmpty(action)");
    // At least one target is needed. One list alone is enough, but two given lists must have the
    // same length, even if one of them is empty.
    RequireOneOrMatching(f, a.targetQidList, a.targetPlayerIds, "targetQidList and targetPlayerIds cannot both be null",
                         "Length of targetQidList and targetPlayerIds arrays should be the same");
    f.Text(kAction, a.action);
    f.ClientTime(a.clientDeviceTs);
    f.NumberIfSet(kAmount, a.amount);
    f.TextIfSet(kActionObject, a.actionObject);
    f.TextIfSet(kAttribute1, a.attribute1);
    f.FlagIfSet(kSampleByUser, a.sampleByUser);
    f.RealIfSet(kSampleRate, a.sampleRate);
    f.IdIfSet(kTargetClientId, a.targetClientId);
    f.NumberIfSet(kTargetGameId, a.targetGameId);
    f.IdIfSet(kTargetSnid, a.targetSnid);
    f.Ids(kTargetPlayerIds, a.targetPlayerIds);
    f.Ids(kTargetQidList, a.targetQidList);
    f.WriteTaxonomy(a.taxonomy);
}

/// The part that the two goods calls share.
void Fields(TrackFields& f, const GoodsArgs& a, const Time& clientDeviceTs) {
    RequireText(f, a.goodsName, "!string.IsNullOrEmpty(goodsName)");
    f.Text(kGoodsName, a.goodsName);
    f.Enum(kGoodsType, a.goodsType);
    f.Enum(kGoodsSubtype, a.goodsSubtype);
    f.ClientTime(clientDeviceTs);
    f.RealIfSet(kAmount1, a.amount1);
    f.RealIfSet(kTotalAmount, a.totalAmount);
    f.TextIfSet(kCurrency1, a.currency1);
    f.TextIfSet(kCurrency2, a.currency2);
    f.TextIfSet(kCurrency3, a.currency3);
    f.TextIfSet(kCurrency4, a.currency4);
    f.TextIfSet(kCurrencyFlow, a.currencyFlow);
    f.RealIfSet(kSampleRate, a.sampleRate);
    f.RealIfSet(kValue1, a.value1);
    f.RealIfSet(kValue2, a.value2);
    f.RealIfSet(kValue3, a.value3);
    f.RealIfSet(kValue4, a.value4);
    f.RealIfSet(kPaidAmount, a.paidAmount);
    f.RealIfSet(kPaidBalance, a.paidBalance);
    f.RealIfSet(kFreeAmount, a.freeAmount);
    f.RealIfSet(kFreeBalance, a.freeBalance);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const GoodsPurchaseArgs& a) {
    // The shared members come first on the wire, and the item code and image follow the taxonomy.
    Fields(f, static_cast<const GoodsArgs&>(a), a.clientDeviceTs);
    f.TextIfSet(kItemCode, a.itemCode);
    f.TextIfSet(kImageUrl, a.imageUrl);
}

void Fields(TrackFields& f, const GoodsUseArgs& a) {
    Fields(f, static_cast<const GoodsArgs&>(a), a.clientDeviceTs);
    f.TextIfSet(kUseType, a.useType);
}

void Fields(TrackFields& f, const EconomyArgs& a) {
    RequireText(f, a.currency1, "!string.IsNullOrEmpty(currency1)");
    // Always written, and therefore always checked: a NaN here refuses the call even when all else
    // is in order.
    f.Real(kAmount1, a.amount1);
    f.Text(kCurrency1, a.currency1);
    f.ClientTime(a.clientDeviceTs);
    f.RealIfSet(kTotalAmount, a.totalAmount);
    f.TextIfSet(kCurrency2, a.currency2);
    f.TextIfSet(kCurrency3, a.currency3);
    f.TextIfSet(kCurrency4, a.currency4);
    f.TextIfSet(kCurrencyFlow, a.currencyFlow);
    f.RealIfSet(kAmount2, a.amount2);
    // The third and fourth amounts have keys of their own kind, separate from the plain keys that
    // the first two share with a payment.
    f.RealIfSet(kEconomyAmount3, a.amount3);
    f.RealIfSet(kEconomyAmount4, a.amount4);
    f.WriteTaxonomy(a.taxonomy);
}

void Fields(TrackFields& f, const PaymentArgs& a) {
    RequireText(f, a.currency1, "!string.IsNullOrEmpty(currency1)");
    // Amounts of a payment are written as integers, in contrast to the reals of the goods and
    // economy calls.
    f.Number(kAmount1, a.amount1);
    f.Text(kCurrency1, a.currency1);
    f.Enum(kProvider, a.provider);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kTransId, a.transId);
    f.TextIfSet(kStatus, a.status);
    // Kingdom and phylum are plain fields of a payment and use the taxonomy's keys directly.
    // Adding a WriteTaxonomy call here could write those keys twice.
    f.TextIfSet(kKingdom, a.kingdom);
    f.TextIfSet(kPhylum, a.phylum);
    f.NumberIfSet(kAmount2, a.amount2);
}

void Fields(TrackFields& f, const UserAgentArgs& a) {
    RequireText(f, a.userAgent, "!string.IsNullOrEmpty(userAgent)");
    f.Text(kUserAgent, a.userAgent);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kBrowser, a.browser);
    f.TextIfSet(kVersion, a.version);
    f.TextIfSet(kOs, a.os);
    f.TextIfSet(kLocale, a.locale);
}

void Fields(TrackFields& f, const MessageArgs& a) {
    // A message may go out with neither list; only two lists with entries have to agree in length.
    RequireMatching(f, a.toQidList, a.targetPlayerIds,
                    "Length of toQidList and targetPlayerIds arrays should be the same");
    f.Text(kChannel, a.channel);
    // The override time takes the place of the client time, as in the count and install calls; the
    // key on the wire is the same.
    f.ClientTime(a.overrideFromTime);
    f.TextIfSet(kSendKey, a.sendKey);
    f.TextIfSet(kOverrideKey1, a.overrideKey1);
    f.TextIfSet(kOverrideKey2, a.overrideKey2);
    f.TextIfSet(kOverrideKey3, a.overrideKey3);
    f.TextIfSet(kOverrideKey4, a.overrideKey4);
    f.TextIfSet(kOverrideKey5, a.overrideKey5);
    f.NumberIfSet(kOverrideExternalSendId, a.overrideExternalSendId);
    f.IdIfSet(kOverrideToClientId, a.overrideToClientId);
    f.NumberIfSet(kOverrideToGameId, a.overrideToGameId);
    f.IdIfSet(kOverrideToSnid, a.overrideToSnid);
    f.TextIfSet(kStatus, a.status);
    f.PlayerIfSet(kFromPlayerId, a.fromPlayerId);
    f.Ids(kTargetPlayerIds, a.targetPlayerIds);
    f.Ids(kToQidList, a.toQidList);
    // The taxonomy goes under the override keys, as for a rebuild request or a click, not under
    // the plain ones.
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
}

void Fields(TrackFields& f, const MessageClickSendKeyArgs& a) {
    // A click that is told by its send key needs that key. The general click call below takes it
    // as optional and can carry the override members as well.
    RequireText(f, a.sendKey, "!string.IsNullOrEmpty(sendKey)");
    f.Text(kSendKey, a.sendKey);
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kClickType1, a.clickType1);
    f.TextIfSet(kClickType2, a.clickType2);
    f.TextIfSet(kClickType3, a.clickType3);
    f.IdIfSet(kSendPrimarySn, a.sendPrimarySnid);
    f.QidIfSet(kSendPrimaryQid, a.sendPrimaryQid);
}

void Fields(TrackFields& f, const MessageClickArgs& a) {
    f.ClientTime(a.clientDeviceTs);
    f.TextIfSet(kSendKey, a.sendKey);
    f.TextIfSet(kOverrideChannel, a.overrideChannel);
    f.TextIfSet(kOverrideKey1, a.overrideKey1);
    f.TextIfSet(kOverrideKey2, a.overrideKey2);
    f.TextIfSet(kOverrideKey3, a.overrideKey3);
    f.TextIfSet(kOverrideKey4, a.overrideKey4);
    f.TextIfSet(kOverrideKey5, a.overrideKey5);
    f.TextIfSet(kClickType1, a.clickType1);
    f.TextIfSet(kClickType2, a.clickType2);
    f.TextIfSet(kClickType3, a.clickType3);
    f.NumberIfSet(kOverrideExternalSendId, a.overrideExternalSendId);
    f.IdIfSet(kOverrideFromSnid, a.overrideFromSnid);
    f.QidIfSet(kOverrideFromQid, a.overrideFromQid);
    f.IdIfSet(kSendPrimarySn, a.sendPrimarySnid);
    f.QidIfSet(kSendPrimaryQid, a.sendPrimaryQid);
    f.PlayerIfSet(kTargetPlayerId, a.targetPlayerId);
    f.PlayerIfSet(kSendPlayerId, a.sendPlayerId);
    f.WriteOverrideTaxonomy(a.overrideTaxonomy);
}

template <typename... TArgs>
bool WriteChecked(IJsonWriter& json, const TArgs&... args) {
    // A null writer makes this run check only. Without it, a failure found late in the list would
    // leave half the members in the output.
    TrackFields checks(nullptr);
    Fields(checks, args...);
    if (!checks.Passed()) return false;
    TrackFields fields(&json);
    // The arguments are const and the checks depend on nothing else, so they pass again and the
    // second result need not be read. Only members are written, with no braces around them.
    Fields(fields, args...);
    return true;
}

}  // namespace

namespace TrackUtils {

bool VerifyEncryptAssociateFields(const List<std::string>& encryptFields) {
    // The emptiness test does two jobs: it keeps an absent list from being dereferenced, and it
    // refuses an empty one, for which all_of would be true. Each name must match an allowed one
    // exactly.
    return !IsEmpty(encryptFields) && std::ranges::all_of(*encryptFields, [](const std::string& field) {
        return std::ranges::find(kEncryptAssociateAllowedEncryptFields, field) !=
               kEncryptAssociateAllowedEncryptFields.end();
    });
}

bool WriteGoods(IJsonWriter& json, const GoodsArgs& goods, const Time& clientDeviceTs) {
    // Picks the three-argument list, so it writes the shared goods members without the item code,
    // image or use type of the full calls.
    return WriteChecked(json, goods, clientDeviceTs);
}

// False means that a precondition failed and nothing was written. The same holds for the other
// functions here, since they all go through WriteChecked.
bool WriteCount(IJsonWriter& json, const CountArgs& call) {
    return WriteChecked(json, call);
}
bool WriteCountDetail(IJsonWriter& json, const CountDetailArgs& call) {
    return WriteChecked(json, call);
}
bool WritePerf(IJsonWriter& json, const PerfArgs& call) {
    return WriteChecked(json, call);
}
bool WriteLanguage(IJsonWriter& json, const LanguageArgs& call) {
    return WriteChecked(json, call);
}
bool WriteNumFriends(IJsonWriter& json, const NumFriendsArgs& call) {
    return WriteChecked(json, call);
}
bool WriteAppFriend(IJsonWriter& json, const AppFriendArgs& call) {
    return WriteChecked(json, call);
}
bool WriteDemographic(IJsonWriter& json, const DemographicArgs& call) {
    return WriteChecked(json, call);
}
bool WriteAuth(IJsonWriter& json, const AuthArgs& call) {
    return WriteChecked(json, call);
}
bool WriteAssociate(IJsonWriter& json, const AssociateArgs& call) {
    return WriteChecked(json, call);
}
bool WriteEncryptAssociate(IJsonWriter& json, const EncryptAssociateArgs& call) {
    return WriteChecked(json, call);
}
bool WriteSocialNetworkTransition(IJsonWriter& json, const SocialNetworkTransitionArgs& call) {
    return WriteChecked(json, call);
}
bool WriteVisit(IJsonWriter& json, const VisitArgs& call) {
    return WriteChecked(json, call);
}
bool WriteVisitSendKey(IJsonWriter& json, const VisitSendKeyArgs& call) {
    return WriteChecked(json, call);
}
bool WriteSession(IJsonWriter& json, const SessionArgs& call) {
    return WriteChecked(json, call);
}
bool WriteInstall(IJsonWriter& json, const InstallArgs& call) {
    return WriteChecked(json, call);
}
bool WritePreinstall(IJsonWriter& json, const PreInstallArgs& call) {
    return WriteChecked(json, call);
}
bool WritePreinstallSendKey(IJsonWriter& json, const PreinstallSendkeyArgs& call) {
    return WriteChecked(json, call);
}
bool WriteInstallSendKey(IJsonWriter& json, const InstallSendKeyArgs& call) {
    return WriteChecked(json, call);
}
bool WriteUninstall(IJsonWriter& json, const UninstallArgs& call) {
    return WriteChecked(json, call);
}
bool WriteMilestone(IJsonWriter& json, const MilestoneArgs& call) {
    return WriteChecked(json, call);
}
bool WriteLevel(IJsonWriter& json, const LevelArgs& call) {
    return WriteChecked(json, call);
}
// The same list can be reached through WriteFields; both ways give the same members and the same
// result.
bool WriteBuildSendKey(IJsonWriter& json, const BuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}
bool WriteRebuildSendKey(IJsonWriter& json, const RebuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}
bool WriteMessageSendKey(IJsonWriter& json, const MessageSendKeyArgs& call) {
    return WriteChecked(json, call);
}
bool WriteSocial(IJsonWriter& json, const SocialArgs& call) {
    return WriteChecked(json, call);
}
bool WriteGoodsPurchase(IJsonWriter& json, const GoodsPurchaseArgs& call) {
    return WriteChecked(json, call);
}
bool WriteGoodsUse(IJsonWriter& json, const GoodsUseArgs& call) {
    return WriteChecked(json, call);
}
bool WriteEconomy(IJsonWriter& json, const EconomyArgs& call) {
    return WriteChecked(json, call);
}
bool WritePayment(IJsonWriter& json, const PaymentArgs& call) {
    return WriteChecked(json, call);
}
bool WriteUserAgent(IJsonWriter& json, const UserAgentArgs& call) {
    return WriteChecked(json, call);
}
bool WriteMessage(IJsonWriter& json, const MessageArgs& call) {
    return WriteChecked(json, call);
}
bool WriteMessageClickSendKey(IJsonWriter& json, const MessageClickSendKeyArgs& call) {
    return WriteChecked(json, call);
}
bool WriteMessageClick(IJsonWriter& json, const MessageClickArgs& call) {
    return WriteChecked(json, call);
}

}  // namespace TrackUtils

bool WriteFields(IJsonWriter& json, const TrackCallArgs& call) {
    // The variant's current type selects the field list at compile time, so a new call type needs
    // a matching Fields overload before this line builds.
    return std::visit([&](const auto& args) { return WriteChecked(json, args); }, call);
}

// Takes the request struct directly, with no variant to unpack, and follows the same rule of
// checking everything before writing.
bool WriteFields(IJsonWriter& json, const BuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}

bool WriteFields(IJsonWriter& json, const RebuildSendKeyArgs& request) {
    return WriteChecked(json, request);
}

}  // namespace Qorva::Track
