/*
 * Turns the public fields of each typed event into key and value pairs for the track service. A
 * conversion starts in ToTrackEvent(), which hands WriteFields a QTrackEventFields over a fresh
 * builder; WriteFields then picks, field by field, whether an unset value goes out as null, as an
 * empty text or not at all. Guild events call WriteLeading for their shared keys before adding
 * their own. Keys such as "kingdom", "phylum" and "genus" carry different things in different
 * events, so a key's meaning has to be read from the event that writes it.
 */
#include "kit/metrics/events/QTrackEvents.h"

#include <algorithm>

#include "base/errors/Exception.h"
#include "kit/foundation/checks/Preconditions.h"

namespace Qorva::QTrack {

void QTrackEventFields::Always(std::string_view key, const Text& value) {
    _builder.Datum(key, base::Value(value));
}

void QTrackEventFields::Always(std::string_view key, std::int64_t value) {
    _builder.Datum(key, value);
}

void QTrackEventFields::Always(std::string_view key, double value) {
    _builder.Datum(key, value);
}

void QTrackEventFields::Always(std::string_view key, bool value) {
    _builder.Datum(key, value);
}

void QTrackEventFields::Always(std::string_view key, Pid value) {
    _builder.Datum(key, value.ToString());
}

// An absent list and an empty one stay distinct: the first is null, the second a list without
// entries. Order and duplicates are kept, so the ids 7, 9, 7 become the texts "7", "9", "7".
void QTrackEventFields::Always(std::string_view key, const std::optional<std::vector<Pid>>& values) {
    if (!values) {
        _builder.Datum(key, nullptr);
        // Without this return the loop below would dereference an absent optional.
        return;
    }
    base::List ids;
    for (const Pid id : *values) ids.emplace_back(id.ToString());
    _builder.Datum(key, std::move(ids));
}

void QTrackEventFields::IfSet(std::string_view key, const Text& value) {
    _builder.DatumIfSet(key, value);
}

// The optional and asText are handed on as they are; the absence test and the conversion to text
// both happen in the builder.
void QTrackEventFields::IfSet(std::string_view key, std::optional<std::int64_t> value, bool asText) {
    _builder.DatumIfSet(key, value, asText);
}

void QTrackEventFields::IfSet(std::string_view key, base::DateTime value) {
    _builder.DatumIfSet(key, value);
}

void QTrackEventFields::EmptyIfUnset(std::string_view key, const Text& value) {
    _builder.DatumSetEmptyIfNotSet(key, value);
}

// An absent part and an empty one look the same in the result, and the colon is there either way:
// "a" and "b" give "a:b", "a" alone gives "a:", and two absent parts give ":". A key written from
// this is therefore never null or empty.
std::string QTrackEventFields::Join(const Text& first, const Text& second) {
    return first.value_or("") + ":" + second.value_or("");
}

void QTrackPlayerActiveEvent::WriteFields(QTrackEventFields& f) const {
    f.Always("SNUid", SNUId);
    f.Always("isActive", Active);
}

void QTrackPlayerAuthEvent::WriteFields(QTrackEventFields& f) const {
    f.Always("clientId", ClientId);
    f.Always("channel", Channel);
}

void QTrackDeviceLocaleEvent::WriteFields(QTrackEventFields& f) const {
    f.Always("counter", "locale");
    f.Always("kingdom", Locale);
    f.Always("phylum", "device_platform_lang");
}

// Shares "counter" and "kingdom" with the device locale event; here "phylum" comes from the caller
// and is null when LocaleType is unset, where the device event writes a fixed text.
void QTrackGameLocaleEvent::WriteFields(QTrackEventFields& f) const {
    f.Always("counter", "locale");
    f.Always("kingdom", Locale);
    f.Always("phylum", LocaleType);
}

void QTrackTermsOfServiceAction::WriteFields(QTrackEventFields& f) const {
    f.Always("counter", "TOS");
    f.Always("kingdom", Action);
}

void QTrackAdjustAttributionEvent::WriteFields(QTrackEventFields& f) const {
    f.Always("counter", "adjust_id");
    f.Always("kingdom", AdjustId);
}

// Runs for both gift records, so a change here changes what each of them sends.
void QTrackGift::WriteFields(QTrackEventFields& f) const {
    f.Always("action", "gift");
    f.Always("kingdom", RelationshipType);
    f.Always("phylum", Gift);
    f.Always("amount", Amount);
}

void QTrackPlayerGraphAction::WriteFields(QTrackEventFields& f) const {
    f.Always("fromPlayerId", Sender);
    f.Always("targetPlayerIds", Recipients);
    f.Always("overrideFamily", Action);
    f.Always("channel", "game_client");
    // Left out when there is no Group, whereas an absent Action still sends "overrideFamily" as
    // null.
    f.IfSet("overrideKingdom", Group);
}

// Paid balances are sent as numbers, free and total balances as text: a balance of 120 is 120
// under "amount3" but "120" under "family". An absent balance leaves its key out.
void QTrackGameEconomyAction::WriteFields(QTrackEventFields& f) const {
    f.Always("currency1", Currency);
    f.IfSet("amount1", Amount);
    f.Always("kingdom", Action);
    f.IfSet("phylum", SourceType);
    f.IfSet("class", SourceId);
    f.Always("currencyFlow", CurrencyFlow);
    f.IfSet("amount3", PaidStartingBalance);
    f.IfSet("amount4", PaidEndingBalance);
    f.IfSet("family", FreeStartingBalance, true);
    f.IfSet("genus", FreeEndingBalance, true);
    f.Always("currency2", GameCurrencyCategory);
    f.Always("amount2", PaidAmountIfMixedSpend);
    f.IfSet("currency3", TotalStartingBalance, true);
    f.IfSet("currency4", TotalEndingBalance, true);
}

// Copies the text first, so the caller's view need not outlive the call, and then upper-cases the
// copy in place.
PaymentProvider::PaymentProvider(std::string_view provider) : _provider(provider) {
    // Only the ASCII letters a to z change, whatever the locale; digits, underscores and other
    // bytes stay. For 'g' the sum is 103 - 97 + 65 = 71, which is 'G', so "google_play" becomes
    // "GOOGLE_PLAY".
    std::ranges::transform(_provider, _provider.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

const PaymentProvider PaymentProvider::AMAZON("AMAZON"), PaymentProvider::APPLE("APPLE"),
    PaymentProvider::APPLE_ITUNES("APPLE_ITUNES"), PaymentProvider::FACEBOOK("FACEBOOK"),
    PaymentProvider::FB_CREDITS("FB_CREDITS"), PaymentProvider::GAME_CARD("GAME_CARD"),
    PaymentProvider::GOOGLE_IAB("GOOGLE_IAB"), PaymentProvider::GOOGLE_PLAY("GOOGLE_PLAY"),
    PaymentProvider::ITUNES("ITUNES"), PaymentProvider::KINDLE("KINDLE"), PaymentProvider::MICROSOFT("MICROSOFT"),
    PaymentProvider::PAYMENTECH("PAYMENTECH"), PaymentProvider::PAYMENTECH_INTL("PAYMENTECH_INTL"),
    PaymentProvider::PAYPAL_EXO("PAYPAL_EXO"), PaymentProvider::STRIPE("STRIPE");

void QTrackInAppPurchaseEvent::WriteFields(QTrackEventFields& f) const {
    // Checked before the first key is written. The exception leaves through ToTrackEvent(), so no
    // event is built, and the dereference in the next line can rely on a value.
    if (!PaymentProvider) throw base::NullReferenceException("The purchase has no PaymentProvider.");
    f.Always("provider", PaymentProvider->Provider());
    f.Always("currency1", CurrencyPurchased);
    f.Always("amount1", AmountPurchased);
    f.Always("kingdom", IAPName);
    f.Always("phylum", PackagePrice);
    f.Always("transId", ProviderTransactionId);
    f.Always("receiptId", PaymentsReceiptId);
    f.Always("local_currency_code", LocalCurrencyCode);
    f.Always("local_amount", LocalAmount);
    f.Always("amount2", EstimatedUSDAmount);
    f.Always("status", Status);
}

// All or nothing: "app", "feed" and "internal" give "app_feed_internal", but one missing part
// gives no channel at all rather than a text with a gap. The test has to come first because the
// return dereferences all three.
Text QTrackPlayerDemographicsData::GetChannel() const {
    if (IsNullOrEmpty(SourceAppId) || IsNullOrEmpty(SurfaceLocation) || IsNullOrEmpty(SourceLocation))
        return std::nullopt;
    return *SourceAppId + "_" + *SurfaceLocation + "_" + *SourceLocation;
}

// Mixes three rules: the names and the gender fall back to an empty text, the age is written even
// when it is 0, and the remaining keys disappear when they have no value.
void QTrackPlayerDemographicsData::WriteFields(QTrackEventFields& f) const {
    f.EmptyIfUnset("firstName", FirstName);
    f.EmptyIfUnset("lastName", LastName);
    f.Always("age", Age);
    f.IfSet("birthDate", BirthDate);
    f.EmptyIfUnset("gender", Gender);
    f.IfSet("city", City);
    f.IfSet("state", State);
    f.IfSet("country", Country);
    f.IfSet("zip", ZipCode);
    f.IfSet("email", Email);
    f.IfSet("phone", Phone);
    f.IfSet("channel", GetChannel());
    f.IfSet("ip", IP);
}

void QTrackLocalNotificationAction::WriteFields(QTrackEventFields& f) const {
    f.Always("fromPlayerId", Sender);
    f.Always("channel", SourceChannel);
    f.Always("overrideKingdom", "local");
    f.Always("status", Status);
}

void QTrackScheduledNotificationAction::WriteFields(QTrackEventFields& f) const {
    f.Always("fromPlayerId", Sender);
    f.Always("channel", SourceChannel);
    // With neither an id nor a name this is ":", not null; the same holds for the campaign below.
    f.Always("overrideFamily", QTrackEventFields::Join(TemplateId, TemplateName));
    f.Always("overrideClass", QTrackEventFields::Join(CampaignId, CampaignName));
    f.Always("overrideGenus", InstanceId);
    f.Always("overrideKingdom", "scheduled");
    f.Always("status", Status);
    f.IfSet("sendKey", SendKey);
}

// Builds the usual "phylum" from the acting player's role and rank: "LEADER" and 1 give
// "LEADER:1", and without a Role the text is ":1".
void QTrackGuildEvent::WriteLeading(QTrackEventFields& f, const Text& kingdom) const {
    WriteLeading(f, kingdom, QTrackEventFields::Join(Role, std::to_string(Rank)));
}

// Writes the keys common to the guild events. An event that needs another "phylum" calls this
// overload directly; a null kingdom or Environment is still written, as null.
void QTrackGuildEvent::WriteLeading(QTrackEventFields& f, const Text& kingdom, const std::string& phylum) const {
    f.Always("counter", "game_client");
    f.Always("value", Id);
    f.Always("kingdom", kingdom);
    f.Always("phylum", Text(phylum));
    f.Always("attribute", Environment);
}

void QTrackGuildCreateEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "create_guild");
    f.Always("genus", InviteStatus);
}

void QTrackGuildDeleteEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "delete_guild");
}

void QTrackGuildInvitePlayerEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
    f.Always("family", TargetPlayer);
}

// "genus" is a number here, while the create event puts the invite status there and the role event
// a role and rank.
void QTrackGuildRequestAcceptEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "accept_request");
    f.Always("family", TargetPlayer);
    f.Always("genus", MemberCount);
}

void QTrackGuildRequestDeclineEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "decline_request");
    f.Always("family", TargetPlayer);
}

void QTrackGuildUpdateEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
}

void QTrackGuildUpdateCurrencyEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "update_guild_currency");
    f.Always("class", RollUpStatus);
}

void QTrackGuildMemberAddKickEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
    f.Always("family", TargetPlayer);
    f.Always("genus", MemberCount);
}

void QTrackGuildMemberBanEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
    f.Always("family", TargetPlayer);
}

void QTrackGuildMemberLeaveEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "leave_guild");
    f.Always("genus", MemberCount);
}

void QTrackGuildMemberRoleEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
    f.Always("family", TargetPlayer);
    // An absent rank must stay apart from rank 0: "MEMBER" without a rank gives "MEMBER:", with
    // rank 0 it gives "MEMBER:0".
    const Text rank = TargetPlayerRank ? Text(std::to_string(*TargetPlayerRank)) : std::nullopt;
    f.Always("genus", Text(QTrackEventFields::Join(TargetPlayerRole, rank)));
}

void QTrackGuildPlayerInviteAcceptEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "accept_invite");
}

void QTrackGuildPlayerInviteDeclineEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "decline_invite");
}

void QTrackGuildPlayerInviteJoinEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, "join");
}

void QTrackGuildPlayerInviteRequestEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
}

// Takes the overload with an explicit phylum, so a Rank of 5 gives "SYSTEM:5" even if the caller
// has set a Role.
void QTrackGuildPlayerSystemBanEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action, "SYSTEM:" + std::to_string(Rank));
}

void QTrackGuildPlayerUpdateEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
}

void QTrackGuildPlayerUpdateCurrencyEvent::WriteFields(QTrackEventFields& f) const {
    WriteLeading(f, Action);
    f.Always("class", RollUpStatus);
}

}  // namespace Qorva::QTrack
