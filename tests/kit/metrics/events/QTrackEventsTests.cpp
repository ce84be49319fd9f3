/*
 * Converts typed events into track events and checks the JSON they carry, key by key and in order.
 * DataOf() does the conversion and parses the data back into pairs, and the tests look at those.
 * Since many checks go by index, a field added or left out ahead of another shifts the ones behind
 * it.
 */
#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/metrics/events/QTrackEvents.h"
#include "tests/support/AppTest.h"

namespace Qorva::QTrack {

namespace {

using testing::ElementsAre;
using testing::Pair;

class QTrackEventsTest : public test::AppTest {};

/// The event's data as key and JSON text, in order.
std::vector<std::pair<std::string, std::string>> DataOf(const QTrackEvent& event) {
    const auto converted = std::dynamic_pointer_cast<Track::TrackEvent>(event.ToTrackEvent());
    EXPECT_TRUE(converted);
    std::vector<std::pair<std::string, std::string>> data;
    // The event's text is the bare list of members without braces, so they are added here to make
    // it parse as an object.
    const base::Value object = Json::Deserialize("{" + std::string(converted->Data()->Text()) + "}");
    for (const auto& [key, value] : object.Get<base::Dictionary>()) data.emplace_back(key, Json::Serialize(value));
    return data;
}

// Runs one lambda per event type through a fold over the comma operator. ASSERT_TRUE returns from
// its own lambda only, so one type that fails to convert does not keep the others from being
// checked.
template <typename... TEvents>
void ExpectFreshEventsConvert() {
    (
        [] {
            const TEvents event;
            const auto converted = event.ToTrackEvent();
            ASSERT_TRUE(converted) << TEvents::kEventName;
            EXPECT_EQ(converted->EventName(), TEvents::kEventName);
            EXPECT_EQ(converted->EventVersion(), TEvents::kEventVersion);
            // The time is the last member, and an event whose time was never set takes the time of
            // its conversion.
            EXPECT_THAT(DataOf(event).back(), Pair("clientDeviceTs", std::to_string(TimeUtil::CurrentTimestamp())))
                << TEvents::kEventName;
        }(),
        ...);
}

}  // namespace

TEST_F(QTrackEventsTest, EveryFreshEventConvertsWithTheTimeOfConversion) {
    ExpectFreshEventsConvert<
        QTrackPlayerActiveEvent, QTrackPlayerAuthEvent, QTrackDeviceLocaleEvent, QTrackGameLocaleEvent,
        QTrackTermsOfServiceAction, QTrackAdjustAttributionEvent, QTrackInAppGiftingEvent, QTrackPlayerGiftAction,
        QTrackPlayerGraphAction, QTrackGameEconomyAction, QTrackPlayerDemographicsData, QTrackLocalNotificationAction,
        QTrackScheduledNotificationAction, QTrackGuildCreateEvent, QTrackGuildDeleteEvent, QTrackGuildInvitePlayerEvent,
        QTrackGuildRequestAcceptEvent, QTrackGuildRequestDeclineEvent, QTrackGuildUpdateEvent,
        QTrackGuildUpdateCurrencyEvent, QTrackGuildMemberAddKickEvent, QTrackGuildMemberBanEvent,
        QTrackGuildMemberLeaveEvent, QTrackGuildMemberRoleEvent, QTrackGuildPlayerInviteAcceptEvent,
        QTrackGuildPlayerInviteDeclineEvent, QTrackGuildPlayerInviteJoinEvent, QTrackGuildPlayerInviteRequestEvent,
        QTrackGuildPlayerSystemBanEvent, QTrackGuildPlayerUpdateEvent, QTrackGuildPlayerUpdateCurrencyEvent>();

    // Unset texts and the age are written as empty or 0, while the birth date and the channel are
    // left out altogether.
    EXPECT_THAT(DataOf(QTrackPlayerDemographicsData()),
                ElementsAre(Pair("firstName", R"("")"), Pair("lastName", R"("")"), Pair("age", "0"),
                            Pair("gender", R"("")"), Pair("clientDeviceTs", testing::_)));
    // This event cannot be converted without a payment provider, which is why it is missing from
    // the list above.
    EXPECT_THROW(QTrackInAppPurchaseEvent().ToTrackEvent(), base::NullReferenceException);
}

TEST_F(QTrackEventsTest, AGuildEventWritesItsLeadingFieldsThenItsOwn) {
    QTrackGuildMemberAddKickEvent kick;
    kick.Id = 42;
    kick.Role = QTrackGuildEvent::RoleLeader;
    kick.Rank = 1;
    kick.Environment = QTrackGuildEvent::EnvironmentProduction;
    kick.Action = QTrackGuildMemberAddKickEvent::ActionKickOut;
    kick.TargetPlayer = Pid(777);
    kick.MemberCount = 19;
    kick.ClientDeviceTs = 500;
    // Role and rank share one member, "LEADER:1", and the player id is written as text. A time set
    // by the caller, here 500, is kept.
    EXPECT_THAT(DataOf(kick),
                ElementsAre(Pair("counter", R"("game_client")"), Pair("value", "42"), Pair("kingdom", R"("kick_out")"),
                            Pair("phylum", R"("LEADER:1")"), Pair("attribute", R"("production")"),
                            Pair("family", R"("777")"), Pair("genus", "19"), Pair("clientDeviceTs", "500")));

    QTrackGuildPlayerSystemBanEvent ban;
    ban.Role = QTrackGuildEvent::RoleMember;
    ban.Rank = 3;
    // A system ban writes SYSTEM whatever role was set, but keeps the rank.
    EXPECT_THAT(DataOf(ban).at(3), Pair("phylum", R"("SYSTEM:3")"));
    QTrackGuildDeleteEvent deleted;
    deleted.Rank = 5;
    // The colon stays when the role is unset, so the rank is still found behind it.
    EXPECT_THAT(DataOf(deleted).at(3), Pair("phylum", R"(":5")"));

    QTrackGuildMemberRoleEvent role;
    role.TargetPlayerRole = QTrackGuildEvent::RoleMember;
    // The target's role and rank are joined in the same way, and an unset rank leaves nothing
    // after the colon.
    EXPECT_THAT(DataOf(role).at(6), Pair("genus", R"("MEMBER:")"));
    role.TargetPlayerRank = 2;
    EXPECT_THAT(DataOf(role).at(6), Pair("genus", R"("MEMBER:2")"));
}

TEST_F(QTrackEventsTest, OptionalFieldsFollowTheirKindsRules) {
    QTrackGameEconomyAction economy;
    economy.FreeStartingBalance = 10;
    economy.PaidStartingBalance = 10;
    // The two balances come out differently, one as the number 10 and the other as the text "10".
    // Unset currencies are written as null, not left out.
    EXPECT_THAT(DataOf(economy),
                ElementsAre(Pair("currency1", "null"), Pair("kingdom", "null"), Pair("currencyFlow", "null"),
                            Pair("amount3", "10"), Pair("family", R"("10")"), Pair("currency2", "null"),
                            Pair("amount2", "0"), Pair("clientDeviceTs", testing::_)));

    QTrackScheduledNotificationAction scheduled;
    scheduled.SendKey = "";
    const auto notification = DataOf(scheduled);
    // Both halves are unset, which leaves only the colon between them.
    EXPECT_THAT(notification.at(2), Pair("overrideFamily", R"(":")"));
    EXPECT_THAT(notification.at(3), Pair("overrideClass", R"(":")"));
    // An empty send key counts as none and its member is left out.
    EXPECT_EQ(notification.size(), 8u) << "no sendKey";

    QTrackPlayerGraphAction graph;
    // Without recipients the member is null; with them it is a list of ids as texts.
    EXPECT_THAT(DataOf(graph).at(1), Pair("targetPlayerIds", "null"));
    graph.Recipients = std::vector{Pid(5), Pid(6)};
    EXPECT_THAT(DataOf(graph).at(1), Pair("targetPlayerIds", R"(["5","6"])"));

    QTrackPlayerDemographicsData demographics;
    demographics.BirthDate =
        base::DateTime(base::CivilTime{.year = 1990, .month = 4, .day = 2, .hour = 13, .minute = 30});
    demographics.SourceAppId = "5000123";
    demographics.SurfaceLocation = "menu";
    demographics.SourceLocation = QTrackPlayerDemographicsData::SourceLocationExternal;
    const auto data = DataOf(demographics);
    // The time of day, 13:30, is dropped. The date comes in before the gender, which moves from
    // index 3 to 4.
    EXPECT_THAT(data.at(3), Pair("birthDate", R"("1990-04-02")"));
    // App id, surface and source are joined by "_" in this order.
    EXPECT_THAT(data.at(5), Pair("channel", R"("5000123_menu_external")"));

    QTrackPlayerGiftAction gift;
    QTrackInAppGiftingEvent gifting;
    gift.Gift = gifting.Gift = "heart";
    // Both get the same fixed time, since otherwise each would take that of its own conversion and
    // the comparison could fail.
    gift.ClientDeviceTs = gifting.ClientDeviceTs = 9;
    EXPECT_EQ(DataOf(gift), DataOf(gifting));
    // The provider's name is turned into capitals.
    EXPECT_EQ(PaymentProvider("google_play").Provider(), "GOOGLE_PLAY");
}

}  // namespace Qorva::QTrack
