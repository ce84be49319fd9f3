// The typed product events that the game and the kit report to the track service: visits, installs, locales,
// notifications, the economy, purchases, gifts, the friend graph, guilds, terms of service, demographics and
// attribution. Each is a record of public fields with one field list; ToTrackEvent() writes that list into a named,
// versioned track event.
//
//     QTrackGuildMemberAddKickEvent kick;
//     kick.Id = 42;
//     kick.Action = QTrackGuildMemberAddKickEvent::ActionKickOut;
//     track->LogEvent(kick.ToTrackEvent());
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "kit/services/common/session/PlayerIds.h"
#include "kit/services/track/TrackEventBuilder.h"

namespace Qorva::QTrack {

using Text = std::optional<std::string>;

/// How an event's fields are written: each kind of value by its rule.
class QTrackEventFields {
public:
    // Keeps a reference to the builder, which must outlive this object.
    explicit QTrackEventFields(Track::TrackEventBuilder& builder) : _builder(builder) {}

    /// Always written; an absent text is JSON null.
    void Always(std::string_view key, const Text& value);
    // Needed for literals: without it a const char* would take the bool overload, since a pointer
    // converts to bool more readily than to Text, and "locale" would be sent as true. The pointer
    // must not be null, because a std::string is built from it.
    void Always(std::string_view key, const char* value) { Always(key, Text(value)); }
    // Integer fields have to be std::int64_t: a plain int converts equally well to this overload,
    // to double and to bool, so such a call is ambiguous and does not compile.
    void Always(std::string_view key, std::int64_t value);
    void Always(std::string_view key, double value);
    void Always(std::string_view key, bool value);
    /// The id's decimal text.
    void Always(std::string_view key, Pid value);
    /// Null for an absent list.
    void Always(std::string_view key, const std::optional<std::vector<Pid>>& values);
    /// A text neither absent nor empty.
    void IfSet(std::string_view key, const Text& value);
    /// A number, or its decimal text.
    void IfSet(std::string_view key, std::optional<std::int64_t> value, bool asText = false);
    /// "yyyy-MM-dd", unless it is the default date.
    void IfSet(std::string_view key, base::DateTime value);
    /// An absent text is "".
    void EmptyIfUnset(std::string_view key, const Text& value);

    /// The two parts with a colon between; an absent part gives nothing.
    static std::string Join(const Text& first, const Text& second);

private:
    // Not owned. Every call writes straight through to this builder, so nothing is held back here.
    Track::TrackEventBuilder& _builder;
};

/// The base of every typed event. A record is the caller's; converting it changes nothing in it.
class QTrackEvent {
public:
    // Virtual, so that a record can be deleted through a pointer to this base. The virtual members
    // also keep the records from being aggregates, which is why callers create one and then assign
    // its fields instead of using a braced list.
    virtual ~QTrackEvent() = default;
    /// A new track event on every call. Throws when a required reference is missing.
    virtual Track::TrackEventPtr ToTrackEvent() const = 0;

    /// In Unix seconds; absent means the time of conversion.
    std::optional<std::int64_t> ClientDeviceTs;
};

/// Converts `TEvent` by its name, version and field list.
template <typename TEvent, typename TBase = QTrackEvent>
class QTrackEventOf : public TBase {
public:
    // Final, so an event shapes its output through its constants and WriteFields and cannot
    // replace the conversion. The builder is local: if WriteFields throws, the partly filled event
    // is dropped with it and the caller gets nothing.
    Track::TrackEventPtr ToTrackEvent() const final {
        Track::TrackEventBuilder builder(TEvent::kEventName, TEvent::kEventVersion);
        QTrackEventFields fields(builder);
        // Calls the event's own WriteFields without a virtual call. The cast holds only if TEvent
        // is the very class that derives from this template, so each event must pass its own name;
        // WriteFields and the two constants must be accessible from here.
        static_cast<const TEvent&>(*this).WriteFields(fields);
        // The "this->" is required because the field lives in a base that depends on TBase, where
        // an unqualified name would not be looked up.
        builder.ClientDeviceTs(this->ClientDeviceTs);
        return builder.Build();
    }
};

// The name and version below are what the template passes to the builder, and they identify the
// event to the service; renaming the struct does not affect them.
struct QTrackPlayerActiveEvent final : QTrackEventOf<QTrackPlayerActiveEvent> {
    static constexpr std::string_view kEventName = "visit.player_active";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
    // Sent even if nobody set it, so a record left at its defaults reports an inactive player.
    bool Active = false;
    Text SNUId;
};

struct QTrackPlayerAuthEvent final : QTrackEventOf<QTrackPlayerAuthEvent> {
    static constexpr std::string_view kEventName = "install.player_auth";
    static constexpr std::string_view kEventVersion = "1.0.0";
    // Values for Channel. They are offered for convenience only: WriteFields passes on whatever
    // text the field holds.
    static constexpr const char* ChannelPn = "pn";
    static constexpr const char* ChannelEmail = "email";
    static constexpr const char* ChannelA2U = "a2u";
    static constexpr const char* ChannelSms = "sms";
    static constexpr const char* ChannelFacebook = "facebook";
    static constexpr const char* ChannelTwitter = "twitter";
    static constexpr const char* ChannelFeed = "feed";
    static constexpr const char* ChannelQisGameAccount = "QisGameAccount";
    void WriteFields(QTrackEventFields& f) const;
    // Written as a number, 0 included, so an id that was never set cannot be told from a real 0.
    std::int64_t ClientId = 0;
    Text Channel;
};

struct QTrackDeviceLocaleEvent final : QTrackEventOf<QTrackDeviceLocaleEvent> {
    static constexpr std::string_view kEventName = "count.device_locale";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
    // Goes out under "kingdom", or as null when unset; the text is not normalized or checked for a
    // locale format.
    Text Locale;
};

struct QTrackGameLocaleEvent final : QTrackEventOf<QTrackGameLocaleEvent> {
    static constexpr std::string_view kEventName = "count.game_locale";
    static constexpr std::string_view kEventVersion = "1.0.0";
    // Values for LocaleType, which tell the language of the interface from that of the game board;
    // they end up under "phylum".
    static constexpr const char* LocaleTypeGameUiLang = "game_ui_lang";
    static constexpr const char* LocaleTypeGameBoardLang = "gameboard_lang";
    void WriteFields(QTrackEventFields& f) const;
    Text LocaleType;
    Text Locale;
};

// One event for whatever happened to the terms, told apart by Action alone. There are no constants
// for it, so callers have to agree on the texts among themselves.
struct QTrackTermsOfServiceAction final : QTrackEventOf<QTrackTermsOfServiceAction> {
    static constexpr std::string_view kEventName = "count.terms_of_service";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
};

struct QTrackAdjustAttributionEvent final : QTrackEventOf<QTrackAdjustAttributionEvent> {
    static constexpr std::string_view kEventName = "count.adjust_attribution";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
    Text AdjustId;
};

/// A gift between players; the two records below are the same event.
struct QTrackGift {
    // Name, version and field list are kept together here, so the two gift records cannot drift
    // apart.
    static constexpr std::string_view kEventName = "social.gifts";
    static constexpr std::string_view kEventVersion = "1.0.1";
    static constexpr const char* RelationshipTypeFriend = "friend";
    static constexpr const char* RelationshipTypeGuild = "guild";
    static constexpr const char* RelationshipTypeAlly = "ally";
    static constexpr const char* RelationshipTypeNone = "none";
    // Not virtual, and this struct has no virtual destructor: a gift record must not be deleted
    // through a pointer to QTrackGift, only through its own type or QTrackEvent.
    void WriteFields(QTrackEventFields& f) const;
    Text RelationshipType;
    Text Gift;
    std::int64_t Amount = 0;
};

// Has two bases: the first supplies ToTrackEvent() and ClientDeviceTs, the second the fields. The
// using-declarations name the three members the conversion looks for in this type.
struct QTrackPlayerGiftAction final : QTrackEventOf<QTrackPlayerGiftAction>, QTrackGift {
    using QTrackGift::kEventName, QTrackGift::kEventVersion, QTrackGift::WriteFields;
};

/// Deprecated: QTrackInAppGiftingEvent is deprecated and will be removed in future versions. Please use
/// QTrackPlayerGiftAction instead.
struct QTrackInAppGiftingEvent final : QTrackEventOf<QTrackInAppGiftingEvent>, QTrackGift {
    using QTrackGift::kEventName, QTrackGift::kEventVersion, QTrackGift::WriteFields;
};

struct QTrackPlayerGraphAction final : QTrackEventOf<QTrackPlayerGraphAction> {
    static constexpr std::string_view kEventName = "message.friend_list";
    static constexpr std::string_view kEventVersion = "1.0.1";
    // Values for Group, sent as "overrideKingdom".
    static constexpr const char* GroupInvite = "invite";
    static constexpr const char* GroupBond = "bond";
    // Values for Action, sent as "overrideFamily".
    static constexpr const char* ActionCreated = "created";
    static constexpr const char* ActionAccepted = "accepted";
    static constexpr const char* ActionViewed = "viewed";
    static constexpr const char* ActionDeleted = "deleted";
    void WriteFields(QTrackEventFields& f) const;
    Pid Sender;
    // Leave it absent to send null; an empty vector is sent as an empty list.
    std::optional<std::vector<Pid>> Recipients;
    Text Action;
    Text Group;
};

struct QTrackGameEconomyAction final : QTrackEventOf<QTrackGameEconomyAction> {
    static constexpr std::string_view kEventName = "economy.game_economy";
    static constexpr std::string_view kEventVersion = "1.0.0";
    // Values for CurrencyFlow. It is not derived from the balances or checked against them, so the
    // caller has to keep them consistent.
    static constexpr const char* CurrencyFlowPaid = "paid";
    static constexpr const char* CurrencyFlowFree = "free";
    static constexpr const char* CurrencyFlowMixed = "mixed";
    void WriteFields(QTrackEventFields& f) const;
    Text Currency;
    // Absent leaves "amount1" out of the event, unlike PaidAmountIfMixedSpend, which has no unset
    // state.
    std::optional<std::int64_t> Amount;
    Text Action;
    Text SourceType;
    Text SourceId;
    Text CurrencyFlow;
    // The six balances are independent optionals: a caller may give a starting balance without an
    // ending one, and only the given one is sent. No difference between them is computed or
    // compared with Amount.
    std::optional<std::int64_t> PaidStartingBalance;
    std::optional<std::int64_t> PaidEndingBalance;
    std::optional<std::int64_t> FreeStartingBalance;
    std::optional<std::int64_t> FreeEndingBalance;
    Text GameCurrencyCategory;
    // Sent whatever CurrencyFlow says, so a purely paid or free spend carries 0 here unless the
    // caller sets something else.
    std::int64_t PaidAmountIfMixedSpend = 0;
    std::optional<std::int64_t> TotalStartingBalance;
    std::optional<std::int64_t> TotalEndingBalance;
};

/// The store or payment channel of a purchase, in upper case.
class PaymentProvider {
public:
    // Explicit, so a text has to be wrapped by hand, as in PaymentProvider("stripe"), which then
    // holds "STRIPE". Names outside the constants below are accepted too.
    explicit PaymentProvider(std::string_view provider);

    // The reference is valid only as long as this object lives and is not assigned to; copy the
    // string to keep it longer.
    const std::string& Provider() const { return _provider; }
    const std::string& ToString() const { return _provider; }

    // Can be declared here although the class is still incomplete, because the objects are defined
    // in the source file. They are built by a constructor at start-up, so a static initializer in
    // another source file must not read them: the order between files is not fixed.
    static const PaymentProvider AMAZON, APPLE, APPLE_ITUNES, FACEBOOK, FB_CREDITS, GAME_CARD, GOOGLE_IAB, GOOGLE_PLAY,
        ITUNES, KINDLE, MICROSOFT, PAYMENTECH, PAYMENTECH_INTL, PAYPAL_EXO, STRIPE;

private:
    // Upper case from construction on; no member changes it later, and copies take it over as it
    // is.
    std::string _provider;
};

struct QTrackInAppPurchaseEvent final : QTrackEventOf<QTrackInAppPurchaseEvent> {
    static constexpr std::string_view kEventName = "payment.payment_iap";
    static constexpr std::string_view kEventVersion = "1.0.0";
    /// Throws base::NullReferenceException without a provider.
    void WriteFields(QTrackEventFields& f) const;
    // The member has the same name as its type and hides it inside this struct, hence the QTrack::
    // qualifier. It is the one field without which the event cannot be converted.
    std::optional<QTrack::PaymentProvider> PaymentProvider;
    Text CurrencyPurchased;
    std::int64_t AmountPurchased = 0;
    Text IAPName;
    // The prices are doubles and are handed over without rounding. Like the counts, they are sent
    // as 0 when left unset.
    double PackagePrice = 0;
    Text ProviderTransactionId;
    std::int64_t PaymentsReceiptId = 0;
    Text LocalCurrencyCode;
    double LocalAmount = 0;
    double EstimatedUSDAmount = 0;
    Text Status;
};

struct QTrackPlayerDemographicsData final : QTrackEventOf<QTrackPlayerDemographicsData> {
    static constexpr std::string_view kEventName = "demographic.player_demographics";
    static constexpr std::string_view kEventVersion = "1.0.0";
    static constexpr const char* GenderMale = "male";
    static constexpr const char* GenderFemale = "female";
    static constexpr const char* GenderOther = "other";
    // Values for SourceLocation, which is the last part of the channel text.
    static constexpr const char* SourceLocationInternal = "internal";
    static constexpr const char* SourceLocationExternal = "external";
    void WriteFields(QTrackEventFields& f) const;
    /// The three source texts joined by "_", when none is empty.
    Text GetChannel() const;
    Text FirstName;
    Text LastName;
    // Has no unset state: 0 is sent when the age is unknown. It is not worked out from BirthDate.
    std::int64_t Age = 0;
    // The default date stands for an unknown birthday and keeps "birthDate" out of the event.
    base::DateTime BirthDate;
    // SourceAppId, SurfaceLocation and SourceLocation have no keys of their own; they reach the
    // service only through GetChannel(), and only when all three are filled. Gender is the one
    // text in this line that is sent as "" when absent.
    Text Gender, City, State, Country, ZipCode, Email, Phone, SourceAppId, SurfaceLocation, SourceLocation, IP;
};

/// A notification on the device, local or scheduled.
struct QTrackDeviceNotificationAction : QTrackEvent {
    // Values for SourceChannel, passed on unchecked under "channel".
    static constexpr const char* ChannelPn = "pn";
    static constexpr const char* ChannelEmail = "email";
    static constexpr const char* ChannelA2U = "a2u";
    static constexpr const char* ChannelSms = "sms";
    static constexpr const char* ChannelFacebook = "facebook";
    static constexpr const char* ChannelTwitter = "twitter";
    static constexpr const char* ChannelFeed = "feed";
    static constexpr const char* StatusSent = "sent";
    static constexpr const char* StatusFailed = "failed";
    static constexpr const char* StatusReceived = "received";
    static constexpr const char* StatusOpened = "opened";
    static constexpr const char* StatusClicked = "clicked";
    // The constant has two l's, the text it sends has one; the text is what the service receives,
    // so the two spellings must not be aligned by editing the value.
    static constexpr const char* StatusCancelled = "canceled";
    static constexpr const char* StatusScheduled = "scheduled";
    // These three are written even when unset. This struct stays abstract, since ToTrackEvent() is
    // added by the QTrackEventOf layer that each concrete notification puts on top.
    Pid Sender;
    Text SourceChannel;
    Text Status;
};

// Passing the notification struct as the template's second argument puts the shared fields below
// the conversion, so the record is both a QTrackDeviceNotificationAction and a QTrackEvent.
struct QTrackLocalNotificationAction final
    : QTrackEventOf<QTrackLocalNotificationAction, QTrackDeviceNotificationAction> {
    static constexpr std::string_view kEventName = "message.messaging_notification_local";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
};

struct QTrackScheduledNotificationAction final
    : QTrackEventOf<QTrackScheduledNotificationAction, QTrackDeviceNotificationAction> {
    static constexpr std::string_view kEventName = "message.messaging_notification_scheduled";
    static constexpr std::string_view kEventVersion = "1.0.0";
    void WriteFields(QTrackEventFields& f) const;
    // The template and the campaign are each sent as one "id:name" text. InstanceId is null when
    // absent, while SendKey drops its key when absent or empty.
    Text TemplateId, TemplateName, CampaignId, CampaignName, InstanceId, SendKey;
};

/// The base of the guild events: each writes these leading fields, then its own.
struct QTrackGuildEvent : QTrackEvent {
    // Found by the template through inheritance, so one change moves every guild event that does
    // not declare its own. To raise a single event's version, declare kEventVersion in that event,
    // which hides this one.
    static constexpr std::string_view kEventVersion = "1.0.0";
    // Values for Role, and for TargetPlayerRole in the role event. The system ban event spells out
    // its "SYSTEM:" prefix itself, so changing RoleSystem does not change that event.
    static constexpr const char* RoleLeader = "LEADER";
    static constexpr const char* RoleMember = "MEMBER";
    static constexpr const char* RoleSystem = "SYSTEM";
    static constexpr const char* EnvironmentDev = "dev";
    static constexpr const char* EnvironmentStaging = "staging";
    static constexpr const char* EnvironmentProduction = "production";
    // Values for RollUpStatus in the two currency events, which send it as "class".
    static constexpr const char* RollUpStatusRollUp = "roll-up";
    static constexpr const char* RollUpStatusNonRollUp = "nonRoll-up";

    // Sent as "value", as a number.
    std::int64_t Id = 0;
    Text Role;
    // Has no unset state, so a forgotten rank shows up as 0, for example "MEMBER:0".
    std::int64_t Rank = 0;
    Text Environment;

protected:
    // The kingdom says what happened: a fixed text in events with one meaning, the Action field in
    // events that cover several. Both overloads are protected, as they write only part of an
    // event.
    void WriteLeading(QTrackEventFields& f, const Text& kingdom) const;
    void WriteLeading(QTrackEventFields& f, const Text& kingdom, const std::string& phylum) const;
};

// Places the guild fields under the conversion, so a guild event names only itself.
template <typename TEvent>
using QTrackGuildEventOf = QTrackEventOf<TEvent, QTrackGuildEvent>;

struct QTrackGuildCreateEvent final : QTrackGuildEventOf<QTrackGuildCreateEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_create";
    // Values for InviteStatus, sent as "genus".
    static constexpr const char* InviteStatusOpen = "open";
    static constexpr const char* InviteStatusClose = "close";
    static constexpr const char* InviteStatusSecret = "secret";
    void WriteFields(QTrackEventFields& f) const;
    Text InviteStatus;
};

struct QTrackGuildDeleteEvent final : QTrackGuildEventOf<QTrackGuildDeleteEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_delete";
    void WriteFields(QTrackEventFields& f) const;
};

struct QTrackGuildInvitePlayerEvent final : QTrackGuildEventOf<QTrackGuildInvitePlayerEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_invite_player";
    static constexpr const char* ActionInvite = "invite_player";
    static constexpr const char* ActionCancelInvite = "cancel_invite_player";
    void WriteFields(QTrackEventFields& f) const;
    // Tells an invitation from its withdrawal, since both share one event name; unset, it is sent
    // as a null "kingdom".
    Text Action;
    Pid TargetPlayer;
};

struct QTrackGuildRequestAcceptEvent final : QTrackGuildEventOf<QTrackGuildRequestAcceptEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_request_accept";
    void WriteFields(QTrackEventFields& f) const;
    Pid TargetPlayer;
    // Supplied by the caller and sent as is; nothing here counts members or adjusts the number for
    // the player just accepted.
    std::int64_t MemberCount = 0;
};

struct QTrackGuildRequestDeclineEvent final : QTrackGuildEventOf<QTrackGuildRequestDeclineEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_request_decline";
    void WriteFields(QTrackEventFields& f) const;
    Pid TargetPlayer;
};

struct QTrackGuildUpdateEvent final : QTrackGuildEventOf<QTrackGuildUpdateEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_update";
    // Values for Action; which attribute or metadata changed is not part of the event.
    static constexpr const char* ActionUpdateAttribute = "update_guild_attribute";
    static constexpr const char* ActionUpdateMeta = "update_guild_meta";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
};

struct QTrackGuildUpdateCurrencyEvent final : QTrackGuildEventOf<QTrackGuildUpdateCurrencyEvent> {
    static constexpr std::string_view kEventName = "count.guilds_guild_update_currency";
    void WriteFields(QTrackEventFields& f) const;
    // Null when unset, with the key still present. Neither the currency nor an amount is recorded
    // here.
    Text RollUpStatus;
};

// Joining and being removed share this event and differ only in Action. The guild's Role and Rank
// fill "phylum", while TargetPlayer is the player added or removed.
struct QTrackGuildMemberAddKickEvent final : QTrackGuildEventOf<QTrackGuildMemberAddKickEvent> {
    static constexpr std::string_view kEventName = "count.guilds_member_add_kick";
    static constexpr const char* ActionAddMember = "add_member";
    static constexpr const char* ActionKickOut = "kick_out";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
    Pid TargetPlayer;
    std::int64_t MemberCount = 0;
};

struct QTrackGuildMemberBanEvent final : QTrackGuildEventOf<QTrackGuildMemberBanEvent> {
    static constexpr std::string_view kEventName = "count.guilds_member_ban";
    // Bans by a guild member with a role; bans with the "SYSTEM" phylum have their own event
    // further down.
    static constexpr const char* ActionBanPlayer = "ban_player";
    static constexpr const char* ActionUnbanPlayer = "unban_player";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
    Pid TargetPlayer;
};

// Has no target player: unlike a kick, it carries just the leading fields and the member count.
struct QTrackGuildMemberLeaveEvent final : QTrackGuildEventOf<QTrackGuildMemberLeaveEvent> {
    static constexpr std::string_view kEventName = "count.guilds_member_leave";
    void WriteFields(QTrackEventFields& f) const;
    std::int64_t MemberCount = 0;
};

struct QTrackGuildMemberRoleEvent final : QTrackGuildEventOf<QTrackGuildMemberRoleEvent> {
    static constexpr std::string_view kEventName = "count.guilds_member_role";
    static constexpr const char* ActionAddRole = "add_role";
    static constexpr const char* ActionRemoveRole = "remove_role";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
    Pid TargetPlayer;
    // The target's role and rank are joined into "genus", apart from the inherited Role and Rank,
    // which go to "phylum". Mixing up the two pairs still compiles.
    Text TargetPlayerRole;
    std::optional<std::int64_t> TargetPlayerRank;
};

// Adds nothing to the leading fields; the fixed kingdom "accept_invite" and the event name carry
// the meaning.
struct QTrackGuildPlayerInviteAcceptEvent final : QTrackGuildEventOf<QTrackGuildPlayerInviteAcceptEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_invite_accept";
    void WriteFields(QTrackEventFields& f) const;
};

struct QTrackGuildPlayerInviteDeclineEvent final : QTrackGuildEventOf<QTrackGuildPlayerInviteDeclineEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_invite_decline";
    void WriteFields(QTrackEventFields& f) const;
};

struct QTrackGuildPlayerInviteJoinEvent final : QTrackGuildEventOf<QTrackGuildPlayerInviteJoinEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_invite_join";
    void WriteFields(QTrackEventFields& f) const;
};

struct QTrackGuildPlayerInviteRequestEvent final : QTrackGuildEventOf<QTrackGuildPlayerInviteRequestEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_invite_request";
    // Values for Action: asking to join and taking the request back are one event.
    static constexpr const char* ActionJoinRequest = "request_to_join";
    static constexpr const char* ActionCancelJoinRequest = "cancel_request_to_join";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
};

/// Its "phylum" is "SYSTEM:" and the rank; Role is not used.
struct QTrackGuildPlayerSystemBanEvent final : QTrackGuildEventOf<QTrackGuildPlayerSystemBanEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_system_ban";
    // These texts are in mixed case, unlike the other guild actions, and are sent exactly as
    // written.
    static constexpr const char* ActionSystemBan = "System_Ban";
    static constexpr const char* ActionSystemUnban = "System_Unban";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
};

struct QTrackGuildPlayerUpdateEvent final : QTrackGuildEventOf<QTrackGuildPlayerUpdateEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_update";
    // Values for Action, which separate data of the player from data of the player within a guild,
    // and metadata from attributes.
    static constexpr const char* ActionUpdatePlayerMeta = "update_player_meta";
    static constexpr const char* ActionUpdatePlayerAttributes = "update_player_attributes";
    static constexpr const char* ActionUpdatePlayerGuildAttribute = "update_playerGuild_attribute";
    static constexpr const char* ActionUpdatePlayerGuildMeta = "update_playerGuild_meta";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
};

// Unlike the guild's currency event, whose kingdom is fixed, this one takes it from Action, so
// Action has to be set to tell the two kinds of currency apart.
struct QTrackGuildPlayerUpdateCurrencyEvent final : QTrackGuildEventOf<QTrackGuildPlayerUpdateCurrencyEvent> {
    static constexpr std::string_view kEventName = "count.guilds_player_update_currency";
    static constexpr const char* ActionUpdatePlayerCurrency = "update_player_currency";
    static constexpr const char* ActionUpdatePlayerGuildCurrency = "update_playerGuild_currency";
    void WriteFields(QTrackEventFields& f) const;
    Text Action;
    Text RollUpStatus;
};

}  // namespace Qorva::QTrack
