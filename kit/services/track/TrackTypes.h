// The vocabulary of typed track calls: the five-level Taxonomy, the small enumerations with their wire texts, and the
// table of track apis.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/types/EnumNames.h"

namespace Qorva::Track {

/// An immutable classification that travels with counts, visits, sessions and economy calls. Any level may be absent,
/// and an empty level is present.
class Taxonomy {
public:
    explicit Taxonomy(std::optional<std::string> kingdom = {}, std::optional<std::string> phylum = {},
                      std::optional<std::string> clazz = {}, std::optional<std::string> family = {},
                      std::optional<std::string> genus = {})
        : _kingdom(std::move(kingdom)),
          _phylum(std::move(phylum)),
          _class(std::move(clazz)),
          _family(std::move(family)),
          _genus(std::move(genus)) {}

    const std::optional<std::string>& Kingdom() const { return _kingdom; }
    const std::optional<std::string>& Phylum() const { return _phylum; }
    const std::optional<std::string>& Class() const { return _class; }
    const std::optional<std::string>& Family() const { return _family; }
    const std::optional<std::string>& Genus() const { return _genus; }

    /// "Kingdom = k, Class = c": the present levels only.
    std::string ToString() const;
    bool operator==(const Taxonomy&) const = default;

private:
    std::optional<std::string> _kingdom;
    std::optional<std::string> _phylum;
    std::optional<std::string> _class;
    std::optional<std::string> _family;
    std::optional<std::string> _genus;
};

// Each enumeration's wire text is its member name in lower case, with "_" before each further word: MemUsage
// travels as "mem_usage". Log lines name the member.

enum class Gender { Male, Female, Unknown };
enum class NumFriendsMetric { NumNeighbor, NumSnFriends, NumFriendsWithApp, NumNonFriendNeighbors };
enum class AppFriendAction { Add, Remove };
enum class PerfMetric { Api, Fps, Bandwidth, MemUsage, Transition, Request, Load, Error, Timing };
enum class Provider {
    Android,
    Att,
    FbCredits,
    GameCard,
    GlobalCollect,
    Itunes,
    Offerpal,
    Paymentech,
    PaypalEco,
    Sprint,
    Tmobile,
};
enum class GoodsType { Consumable, Durable };
enum class GoodsSubtype { Perpetual, Null };

constexpr auto EnumNames(Gender) {
    using enum Gender;
    return base::NameTable<Gender>({{Male, "Male"}, {Female, "Female"}, {Unknown, "Unknown"}});
}

constexpr auto EnumNames(NumFriendsMetric) {
    using enum NumFriendsMetric;
    return base::NameTable<NumFriendsMetric>({{NumNeighbor, "NumNeighbor"},
                                              {NumSnFriends, "NumSnFriends"},
                                              {NumFriendsWithApp, "NumFriendsWithApp"},
                                              {NumNonFriendNeighbors, "NumNonFriendNeighbors"}});
}

constexpr auto EnumNames(AppFriendAction) {
    using enum AppFriendAction;
    return base::NameTable<AppFriendAction>({{Add, "Add"}, {Remove, "Remove"}});
}

constexpr auto EnumNames(PerfMetric) {
    using enum PerfMetric;
    return base::NameTable<PerfMetric>({{Api, "Api"},
                                        {Fps, "Fps"},
                                        {Bandwidth, "Bandwidth"},
                                        {MemUsage, "MemUsage"},
                                        {Transition, "Transition"},
                                        {Request, "Request"},
                                        {Load, "Load"},
                                        {Error, "Error"},
                                        {Timing, "Timing"}});
}

constexpr auto EnumNames(Provider) {
    using enum Provider;
    return base::NameTable<Provider>({{Android, "Android"},
                                      {Att, "Att"},
                                      {FbCredits, "FbCredits"},
                                      {GameCard, "GameCard"},
                                      {GlobalCollect, "GlobalCollect"},
                                      {Itunes, "Itunes"},
                                      {Offerpal, "Offerpal"},
                                      {Paymentech, "Paymentech"},
                                      {PaypalEco, "PaypalEco"},
                                      {Sprint, "Sprint"},
                                      {Tmobile, "Tmobile"}});
}

constexpr auto EnumNames(GoodsType) {
    using enum GoodsType;
    return base::NameTable<GoodsType>({{Consumable, "Consumable"}, {Durable, "Durable"}});
}

constexpr auto EnumNames(GoodsSubtype) {
    using enum GoodsSubtype;
    return base::NameTable<GoodsSubtype>({{Perpetual, "Perpetual"}, {Null, "Null"}});
}

namespace TrackEnums {

/// The wire text. A value that is no member fails a precondition ("gender not defined: 7" and the like) and gives "".
std::string StringValue(Gender value);
std::string StringValue(NumFriendsMetric value);
std::string StringValue(AppFriendAction value);
std::string StringValue(PerfMetric value);
std::string StringValue(Provider value);
std::string StringValue(GoodsType value);
std::string StringValue(GoodsSubtype value);

/// "male" and "female" in any letter case; anything else, absence included, is Unknown.
Gender StringToGender(const std::optional<std::string>& text);

}  // namespace TrackEnums

/// One legacy track api: its name on the wire and in stored calls, and its short number in the heartbeat.
class TrackApi {
public:
    constexpr TrackApi(std::int16_t id, std::string_view trackType) : _id(id), _trackType(trackType) {}

    constexpr std::int16_t Id() const { return _id; }
    constexpr std::string_view TrackType() const { return _trackType; }
    constexpr bool operator==(const TrackApi& other) const { return _id == other._id; }
    /// "LogCount" for "count": the name of the typed call, and of its path.
    std::string OperationName() const;

    /// All of them in the order of their ids, Unknown first.
    static std::span<const TrackApi> TrackApis();
    /// Each api under its type.
    static const std::unordered_map<std::string_view, const TrackApi*>& TrackApisTypeMap();
    /// Case-sensitive; Unknown for any other text.
    static const TrackApi& TrackApiByType(std::string_view trackType);

    static const TrackApi Unknown, LogAppFriend, LogAssociate, LogAuth, LogCount, LogCountDetail, LogDemographic,
        LogEconomy, LogEncryptAssociate, LogGoodsPurchase, LogGoodsUse, LogInstall, LogInstallSendKey, LogLanguage,
        LogLevel, LogMessage, LogMessageClick, LogMessageClickSendKey, LogMessageSendKey, LogMilestone, LogNumFriends,
        LogPayment, LogPerf, LogPreInstall, LogPreinstallSendkey, LogSession, LogSocial, LogSocialNetworkTransition,
        LogUninstall, LogUserAgent, LogVersionTracker, LogVisit, LogVisitSendKey;

private:
    std::int16_t _id;
    std::string_view _trackType;
};

inline constexpr TrackApi TrackApi::Unknown{0, "unknown"};
inline constexpr TrackApi TrackApi::LogAppFriend{1, "appFriend"};
inline constexpr TrackApi TrackApi::LogAssociate{2, "associate"};
inline constexpr TrackApi TrackApi::LogAuth{3, "auth"};
inline constexpr TrackApi TrackApi::LogCount{4, "count"};
inline constexpr TrackApi TrackApi::LogCountDetail{5, "countDetail"};
inline constexpr TrackApi TrackApi::LogDemographic{6, "demographic"};
inline constexpr TrackApi TrackApi::LogEconomy{7, "economy"};
inline constexpr TrackApi TrackApi::LogEncryptAssociate{8, "encryptAssociate"};
inline constexpr TrackApi TrackApi::LogGoodsPurchase{9, "goodsPurchase"};
inline constexpr TrackApi TrackApi::LogGoodsUse{10, "goodsUse"};
inline constexpr TrackApi TrackApi::LogInstall{11, "install"};
inline constexpr TrackApi TrackApi::LogInstallSendKey{12, "installSendKey"};
inline constexpr TrackApi TrackApi::LogLanguage{13, "language"};
inline constexpr TrackApi TrackApi::LogLevel{14, "level"};
inline constexpr TrackApi TrackApi::LogMessage{15, "message"};
inline constexpr TrackApi TrackApi::LogMessageClick{16, "messageClick"};
inline constexpr TrackApi TrackApi::LogMessageClickSendKey{17, "messageClickSendKey"};
inline constexpr TrackApi TrackApi::LogMessageSendKey{18, "messageSendKey"};
inline constexpr TrackApi TrackApi::LogMilestone{19, "milestone"};
inline constexpr TrackApi TrackApi::LogNumFriends{20, "numFriends"};
inline constexpr TrackApi TrackApi::LogPayment{21, "payment"};
inline constexpr TrackApi TrackApi::LogPerf{22, "perf"};
inline constexpr TrackApi TrackApi::LogPreInstall{23, "preInstall"};
inline constexpr TrackApi TrackApi::LogPreinstallSendkey{24, "preinstallSendkey"};
inline constexpr TrackApi TrackApi::LogSession{25, "session"};
inline constexpr TrackApi TrackApi::LogSocial{26, "social"};
inline constexpr TrackApi TrackApi::LogSocialNetworkTransition{27, "socialNetworkTransition"};
inline constexpr TrackApi TrackApi::LogUninstall{28, "uninstall"};
inline constexpr TrackApi TrackApi::LogUserAgent{29, "userAgent"};
inline constexpr TrackApi TrackApi::LogVersionTracker{30, "versionTracker"};
inline constexpr TrackApi TrackApi::LogVisit{31, "visit"};
inline constexpr TrackApi TrackApi::LogVisitSendKey{32, "visitSendKey"};

}  // namespace Qorva::Track

/// Equal taxonomies hash alike; the same text in two levels cancels out.
template <>
struct std::hash<Qorva::Track::Taxonomy> {
    std::size_t operator()(const Qorva::Track::Taxonomy& taxonomy) const;
};
