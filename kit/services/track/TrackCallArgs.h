// The arguments of each typed track call. One record per call serves the service's interface, the call factory and
// the field writer, so that adding a field touches one record and one field list.
//
//     track->LogCount({.counter = "rounds_started", .value = 1, .taxonomy = Taxonomy("game", "round")});
//
// Required arguments come first in each record; the writer checks them. What may be absent is optional, and absent
// fields are left out on the wire.
#pragma once

#include <variant>
#include <vector>

#include "base/time/DateTime.h"
#include "kit/platform/DeviceTypes.h"
#include "kit/services/common/session/PlayerIds.h"
#include "kit/services/track/TrackTypes.h"

namespace Qorva::Track {

using Text = std::optional<std::string>;
// An absent list and an empty one are different states, std::nullopt against a vector of size 0,
// so a reader has to test the optional before it looks at the vector.
template <typename T>
using List = std::optional<std::vector<T>>;
using Time = std::optional<base::DateTime>;
using OptTaxonomy = std::optional<Taxonomy>;

// Callers build these records with designated initializers, which C++ accepts only in declaration
// order: `.counter` before `.taxonomy` compiles, the reverse does not. Swapping two fields can
// therefore break call sites.
struct CountArgs {
    // ApiOf reads this member by name, so a record without it can't join the TrackCallArgs
    // variant. It refers to a static TrackApi instead of copying one, so the reference ApiOf
    // returns outlives the call record.
    static constexpr const TrackApi& kApi = TrackApi::LogCount;
    // Being first does not make it mandatory to the compiler: a call without it still builds, and
    // its absence can show up only at run time.
    Text counter;
    // An optional holding 0 is present, so counting 0 is not the same as giving no value.
    std::optional<std::int64_t> value;
    OptTaxonomy taxonomy;
    Text attribute;
    // Three states: absent, false and true. `if (sampleByUser)` asks whether it was given, not
    // whether it is true, and passes for an optional that holds false.
    std::optional<bool> sampleByUser;
    std::optional<double> sampleRate;
    /// Sent as the call's client time.
    Time overrideFromTime;
    Text overrideAppId;
};

struct CountDetailArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogCountDetail;
    /// At most 8 of each.
    List<std::string> stringValues;
    // The vectors themselves accept a ninth value, so the limit of 8 is not kept by this type.
    List<std::int32_t> numberValues;
    std::optional<bool> sampleByUser;
    std::optional<double> sampleRate;
    Time clientDeviceTs;
};

struct PerfArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogPerf;
    // Has a default and no absent state: a forgotten metric becomes PerfMetric::Api and can't be
    // told from a deliberate one.
    PerfMetric metric = PerfMetric::Api;
    // Narrower than the 64-bit value of CountArgs. The optional's constructor converts a wider
    // integer silently, so 4294967296 (2^32) would arrive as 0.
    std::optional<std::int32_t> value;
    OptTaxonomy taxonomy;
    std::optional<bool> sampleByUser;
    std::optional<double> sampleRate;
    Time clientDeviceTs;
};

// The two values are independent optionals: nothing here stops a caller from giving value2 without
// value1. The trace line shows the language alone.
struct LanguageArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogLanguage;
    Text language;
    std::optional<std::int32_t> value1;
    std::optional<std::int32_t> value2;
    OptTaxonomy taxonomy;
    std::optional<bool> isChanged;
    Time clientDeviceTs;
};

struct NumFriendsArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogNumFriends;
    NumFriendsMetric metric = NumFriendsMetric::NumNeighbor;
    // A plain number, so leaving it out reads as 0 friends and not as unknown.
    std::int32_t numFriends = 0;
    Text experimentName;
    Time clientDeviceTs;
};

struct AppFriendArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogAppFriend;
    AppFriendAction action = AppFriendAction::Add;
    OptTaxonomy taxonomy;
    /// This or `friendPlayerIds`, or both of the same length.
    List<Qid> friendQidList;
    std::optional<std::int32_t> friendGameId;
    Time clientDeviceTs;
    // Declared after clientDeviceTs, so an initializer that gives both must name the time first,
    // although this list belongs with friendQidList.
    List<Pid> friendPlayerIds;
};

struct DemographicArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogDemographic;
    // Without a value given this is 0, whereas ageMin and ageMax can be absent. Nothing in the
    // record checks the three against each other.
    std::int32_t age = 0;
    Text firstName;
    Text lastName;
    Text userName;
    Qorva::Track::Gender gender = Gender::Unknown;
    Text email;
    Text locale;
    Text timezone;
    std::optional<std::int32_t> ageMax;
    std::optional<std::int32_t> ageMin;
    // The optional tells whether a date was given, unlike in QTrackPlayerDemographicsData, where
    // the smallest date stands for none.
    Time birthdate;
    Text city;
    Text state;
    Text country;
    Text zip;
    Text ip;
    Text ipCountry;
    Text phone;
    Text pictureUrl;
    std::optional<bool> emailStatus;
    /// At most 45 characters.
    Text education;
    Time clientDeviceTs;
};

struct AuthArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogAuth;
    Text authFlow;
    // Separate from clientDeviceTs; setting one does not fill in the other.
    Time authTime;
    Text ip;
    std::optional<bool> ssoStatus;
    std::optional<Snuid> connectedSnUid;
    std::optional<Snid> connectedSnid;
    std::optional<Qid> connectedQid;
    Text sessionId;
    Time clientDeviceTs;
};

struct VisitArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogVisit;
    std::optional<bool> isActive;
    OptTaxonomy taxonomy;
    Text channel;
    std::optional<Qid> fromQid;
    std::optional<Snid> fromSnid;
    Time fromTs;
    std::optional<std::int32_t> externalSendId;
    Time clientDeviceTs;
    std::optional<Pid> fromPlayerId;
};

// Takes a sendKey where VisitArgs takes a taxonomy, a channel and the from fields. A caller who
// has those details and no key needs VisitArgs.
struct VisitSendKeyArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogVisitSendKey;
    Text sendKey;
    std::optional<bool> isActive;
    Text overrideAppId;
    Time clientDeviceTs;
};

struct SessionArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogSession;
    // Start and end are plain DateTimes with no absent state, so a caller who omits one still
    // passes a date. The record does not check that the end follows the start.
    base::DateTime startTs;
    base::DateTime endTs;
    // Held as a DateTime like the two above, not as a number of seconds.
    Time activeTime;
    OptTaxonomy taxonomy;
    Text attribute1;
    Time clientDeviceTs;
};

// Has no clientDeviceTs, as CountArgs and MessageArgs have none: overrideFromTime takes that
// place, and a second time field would compete with it.
struct InstallArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogInstall;
    Text channel;
    Text sendKey;
    OptTaxonomy taxonomy;
    std::optional<std::int32_t> externalSendId;
    /// Sent as the call's client time.
    Time overrideFromTime;
    std::optional<Pid> fromPlayerId;
};

// InstallArgs can carry a sendKey too, so it is the choice of record, not the presence of a key,
// that picks the api.
struct InstallSendKeyArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogInstallSendKey;
    Text sendKey;
    std::optional<std::int32_t> externalSendId;
    Time clientDeviceTs;
};

struct PreInstallArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogPreInstall;
    OptTaxonomy taxonomy;
    Time clientDeviceTs;
    std::optional<Pid> fromPlayerId;
};

// Its fields match InstallSendKeyArgs exactly, but the type has to stay separate: it selects kApi,
// and TraceTypedCall has a branch for it.
struct PreinstallSendkeyArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogPreinstallSendkey;
    Text sendKey;
    std::optional<std::int32_t> externalSendId;
    Time clientDeviceTs;
};

// No field besides the time, so `{}` is already a full set of arguments.
struct UninstallArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogUninstall;
    Time clientDeviceTs;
};

struct AssociateArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogAssociate;
    Text attribute;
    Text value1;
    OptTaxonomy taxonomy;
    // The numbered values differ in type: value1 and value4 are text, value2 and value3 are 64-bit
    // numbers.
    std::optional<std::int64_t> value2;
    std::optional<std::int64_t> value3;
    Text value4;
    Time clientDeviceTs;
    std::optional<Snid> overrideSnid;
    std::optional<Qid> qid;
};

// Close to AssociateArgs but not interchangeable: the text is named value instead of value1, and
// there is no value2.
struct EncryptAssociateArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogEncryptAssociate;
    /// Some of "value", "kingdom", "class", "family", "genus" and "value4".
    List<std::string> encryptFields;
    Text key;
    Text value;
    // Of the names encryptFields may hold, only value and value4 are fields of this record, and
    // the number value3 is not among them. The names are plain strings, so renaming a field here
    // does not update them.
    OptTaxonomy taxonomy;
    std::optional<std::int64_t> value3;
    Text value4;
    Time clientDeviceTs;
    std::optional<Snid> overrideSnid;
    std::optional<Qid> qid;
};

struct SocialNetworkTransitionArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogSocialNetworkTransition;
    // The braces matter because Snid is an enum: without them a record declared as
    // `SocialNetworkTransitionArgs args;` would hold an indeterminate value. With them it starts
    // at 0.
    Snid priorSnid{};
    Qid priorQid;
    Time clientDeviceTs;
};

struct MilestoneArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogMilestone;
    Text milestone;
    // Text, so a caller with a number has to format it first.
    Text value;
    Time clientDeviceTs;
};

struct LevelArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogLevel;
    // Starts at 0, which can't be told from a level that was never set.
    std::int32_t level = 0;
    Time clientDeviceTs;
};

struct MessageSendKeyArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogMessageSendKey;
    Text sendKey;
    Text status;
    List<Qid> toQidList;
    Time clientDeviceTs;
    List<Pid> toPidList;
};

// Recipients can be given as toQidList or targetPlayerIds, the first and last fields here. As both
// are optional, the compiler accepts a message with neither.
struct MessageArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogMessage;
    List<Qid> toQidList;
    Text channel;
    Text sendKey;
    Text overrideKey1;
    Text overrideKey2;
    Text overrideKey3;
    Text overrideKey4;
    Text overrideKey5;
    /// Sent as the call's client time.
    Time overrideFromTime;
    std::optional<std::int32_t> overrideExternalSendId;
    OptTaxonomy overrideTaxonomy;
    std::optional<ClientId> overrideToClientId;
    std::optional<std::int32_t> overrideToGameId;
    std::optional<Snid> overrideToSnid;
    Text status;
    /// Absent means the signed-in player.
    std::optional<Pid> fromPlayerId;
    List<Pid> targetPlayerIds;
};

// MessageClickArgs takes a sendKey as well; the overrides and the player ids exist only there.
struct MessageClickSendKeyArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogMessageClickSendKey;
    Text sendKey;
    Text clickType1;
    Text clickType2;
    Text clickType3;
    std::optional<Snid> sendPrimarySnid;
    std::optional<Qid> sendPrimaryQid;
    Time clientDeviceTs;
};

struct MessageClickArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogMessageClick;
    Text sendKey;
    Text overrideChannel;
    Text overrideKey1;
    Text overrideKey2;
    Text overrideKey3;
    Text overrideKey4;
    Text overrideKey5;
    Text clickType1;
    Text clickType2;
    Text clickType3;
    OptTaxonomy overrideTaxonomy;
    std::optional<std::int32_t> overrideExternalSendId;
    std::optional<Snid> overrideFromSnid;
    std::optional<Qid> overrideFromQid;
    std::optional<Snid> sendPrimarySnid;
    std::optional<Qid> sendPrimaryQid;
    Time clientDeviceTs;
    /// Absent means the signed-in player.
    std::optional<Pid> targetPlayerId;
    std::optional<Pid> sendPlayerId;
};

struct SocialArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogSocial;
    Text action;
    /// This or `targetPlayerIds`, or both of the same length.
    List<Qid> targetQidList;
    OptTaxonomy taxonomy;
    Text actionObject;
    std::optional<std::int32_t> amount;
    Text attribute1;
    std::optional<bool> sampleByUser;
    std::optional<double> sampleRate;
    std::optional<ClientId> targetClientId;
    std::optional<std::int32_t> targetGameId;
    std::optional<Snid> targetSnid;
    Time clientDeviceTs;
    // Stands apart from targetQidList, so a change to the length of one list is easily missed in
    // the other. Nothing in the record compares them.
    List<Pid> targetPlayerIds;
};

/// What a purchase and a use of goods share.
struct GoodsArgs {
    // The purchase and use records inherit these fields, and C++20 designators can't name
    // inherited members, so `{.goodsName = ...}` does not compile for them. Assign the fields
    // after construction, or give the base its own braces as the first positional element.
    Text goodsName;
    GoodsType goodsType = GoodsType::Consumable;
    GoodsSubtype goodsSubtype = GoodsSubtype::Perpetual;
    OptTaxonomy taxonomy;
    std::optional<double> amount1;
    std::optional<double> totalAmount;
    Text currency1;
    Text currency2;
    Text currency3;
    Text currency4;
    Text currencyFlow;
    std::optional<double> value1;
    std::optional<double> value2;
    std::optional<double> value3;
    std::optional<double> value4;
    std::optional<double> paidAmount;
    std::optional<double> paidBalance;
    std::optional<double> freeAmount;
    std::optional<double> freeBalance;
    std::optional<double> sampleRate;
};

// The base has no kApi, so it can't be sent by itself; the derived type decides whether the shared
// fields are a purchase or a use.
struct GoodsPurchaseArgs : GoodsArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogGoodsPurchase;
    Text itemCode;
    Text imageUrl;
    Time clientDeviceTs;
};

struct GoodsUseArgs : GoodsArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogGoodsUse;
    Text useType;
    Time clientDeviceTs;
};

/// Amounts are whole numbers or real ones; both travel as JSON numbers.
template <typename TAmount>
struct BasicEconomyArgs {
    // Both instantiations share this api, yet only the double one is an alternative of
    // TrackCallArgs. Whole amounts go through WithRealAmounts before they fit the variant.
    static constexpr const TrackApi& kApi = TrackApi::LogEconomy;
    // Value-initialized, so an omitted amount is 0, while the amounts below can be absent.
    TAmount amount1{};
    Text currency1;
    OptTaxonomy taxonomy;
    Text currency2;
    Text currency3;
    Text currency4;
    Text currencyFlow;
    std::optional<TAmount> amount2;
    std::optional<TAmount> amount3;
    std::optional<TAmount> amount4;
    std::optional<TAmount> totalAmount;
    Time clientDeviceTs;

    /// The same call with real amounts, which hold whole ones exactly.
    BasicEconomyArgs<double> WithRealAmounts() const requires std::is_same_v<TAmount, std::int32_t>;
};

using EconomyArgs = BasicEconomyArgs<double>;
using IntegerEconomyArgs = BasicEconomyArgs<std::int32_t>;

struct PaymentArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogPayment;
    std::int32_t amount1 = 0;
    Text currency1;
    // Leaving it out reports Provider::Android, so callers with another provider must name it.
    Qorva::Track::Provider provider = Provider::Android;
    Text transId;
    Text status;
    // Two separate texts here, where the economy and goods records take a whole Taxonomy.
    Text kingdom;
    Text phylum;
    std::optional<std::int32_t> amount2;
    Time clientDeviceTs;
};

struct UserAgentArgs {
    static constexpr const TrackApi& kApi = TrackApi::LogUserAgent;
    Text userAgent;
    Text browser;
    Text version;
    Text os;
    Text locale;
    Time clientDeviceTs;
};

/// Every typed call; the batched service queues each as one record, the wire client posts each to its own path.
using TrackCallArgs =
    std::variant<CountArgs, CountDetailArgs, PerfArgs, LanguageArgs, NumFriendsArgs, AppFriendArgs, DemographicArgs,
                 AuthArgs, VisitArgs, VisitSendKeyArgs, SessionArgs, InstallArgs, InstallSendKeyArgs, PreInstallArgs,
                 PreinstallSendkeyArgs, UninstallArgs, AssociateArgs, EncryptAssociateArgs, SocialNetworkTransitionArgs,
                 MilestoneArgs, LevelArgs, MessageSendKeyArgs, MessageArgs, MessageClickSendKeyArgs, MessageClickArgs,
                 SocialArgs, GoodsPurchaseArgs, GoodsUseArgs, EconomyArgs, PaymentArgs, UserAgentArgs>;

/// The api of whichever call it holds.
const TrackApi& ApiOf(const TrackCallArgs& call);

// The two requests for a send key. They are answered at once, never queued.

struct BuildSendKeyArgs {
    // These two records have no kApi and no client time, and are not alternatives of
    // TrackCallArgs, so they can't be passed to ApiOf.
    Text channel;
    OptTaxonomy taxonomy;
    std::optional<std::int32_t> externalSendId;
    std::optional<ClientId> fromClientId;
    std::optional<ClientId> toClientId;
    std::optional<std::int32_t> toGameId;
    std::optional<Snid> toSnid;
    std::optional<Qid> toQid;
    std::optional<Pid> fromPlayerId;
    std::optional<Pid> targetPlayerId;
    std::optional<Pid> sendPlayerId;
};

struct RebuildSendKeyArgs {
    Text sendKeyOld;
    Text overrideChannel;
    OptTaxonomy overrideTaxonomy;
    std::optional<std::int32_t> overrideExternalSendId;
    Text overrideKey1;
    Text overrideKey2;
    Text overrideKey3;
    Text overrideKey4;
    Text overrideKey5;
    // Absent and false are distinct, so test the optional before its value.
    std::optional<bool> setNewSendTime;
    std::optional<ClientId> overrideFromClientId;
    std::optional<ClientId> overrideToClientId;
    std::optional<std::int32_t> overrideToGameId;
    std::optional<Snid> overrideToSnid;
    std::optional<Qid> overrideToQid;
    std::optional<Pid> overrideFromPlayerId;
    std::optional<Pid> overrideTargetPlayerId;
    std::optional<Pid> overrideSendPlayerId;
};

// Copies field by field into a new record and leaves the source unchanged. A field added to
// BasicEconomyArgs must be added here too, or whole-number calls lose it without a compile error.
template <typename TAmount>
BasicEconomyArgs<double> BasicEconomyArgs<TAmount>::WithRealAmounts()
    const requires std::is_same_v<TAmount, std::int32_t> {
    const auto convertPresent = [](const std::optional<TAmount>& amount) {
        // Absent stays absent instead of becoming 0.0: with amount2 = 5 and amount3 unset, the
        // result has 5.0 and no amount3.
        return amount ? std::optional<double>(*amount) : std::nullopt;
    };
    return {.amount1 = static_cast<double>(amount1),
            .currency1 = currency1,
            .taxonomy = taxonomy,
            .currency2 = currency2,
            .currency3 = currency3,
            .currency4 = currency4,
            .currencyFlow = currencyFlow,
            .amount2 = convertPresent(amount2),
            .amount3 = convertPresent(amount3),
            .amount4 = convertPresent(amount4),
            .totalAmount = convertPresent(totalAmount),
            .clientDeviceTs = clientDeviceTs};
}

}  // namespace Qorva::Track
