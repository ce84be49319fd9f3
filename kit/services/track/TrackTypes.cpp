/*
 * Gives typed track values their text forms and finds track apis by name. Enumeration members
 * become wire texts by way of their name tables, so those names are part of the wire format. The
 * api list is the source of the lookup map, which is built from it on first use and then only
 * read.
 */
#include "kit/services/track/TrackTypes.h"

#include <array>
#include <cctype>

#include "base/text/Strings.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/services/common/results/DataObject.h"

namespace Qorva::Track {

// An empty level still shows, as "Kingdom = ", while an absent one leaves no trace; with no levels
// the result is empty.
std::string Taxonomy::ToString() const {
    std::string text;
    const auto append = [&](std::string_view label, const std::optional<std::string>& level) {
        if (!level) return;
        if (!text.empty()) text += ", ";
        text.append(label).append(*level);
    };
    append("Kingdom = ", _kingdom);
    append("Phylum = ", _phylum);
    append("Class = ", _class);
    append("Family = ", _family);
    append("Genus = ", _genus);
    return text;
}

namespace TrackEnums {
namespace {

/// "MemUsage" travels as "mem_usage".
template <typename TEnum>
std::string WireText(TEnum value, std::string_view undefinedMessage) {
    const auto name = base::FindName(value);
    // A number outside the enumeration has no name; the failed check reports that number, and the
    // caller gets an empty text.
    if (!Preconditions::True(name.has_value(), undefinedMessage, base::ToUnderlying(value))) return {};
    std::string text;
    for (const char letter : *name) {
        const bool isUpper = std::isupper(static_cast<unsigned char>(letter)) != 0;
        // Each capital starts a word, so "NumSnFriends" gives "num_sn_friends". A name with an
        // acronym in capitals would be split by letter: "FPS" would give "f_p_s".
        if (isUpper && !text.empty()) text += '_';
        text += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return text;
}

}  // namespace

std::string StringValue(Gender value) {
    return WireText(value, "gender not defined: {0}");
}
std::string StringValue(NumFriendsMetric value) {
    return WireText(value, "num friends metric not defined: {0}");
}
std::string StringValue(AppFriendAction value) {
    return WireText(value, "app friend action not defined: {0}");
}
std::string StringValue(PerfMetric value) {
    return WireText(value, "perf metric not defined: {0}");
}
std::string StringValue(Provider value) {
    return WireText(value, "provider not defined: {0}");
}
std::string StringValue(GoodsType value) {
    return WireText(value, "goods type not defined: {0}");
}
// Null is an ordinary member here and gives the text "null".
std::string StringValue(GoodsSubtype value) {
    return WireText(value, "goods subtype not defined: {0}");
}

// The text is not trimmed, so " male" is Unknown.
Gender StringToGender(const std::optional<std::string>& text) {
    if (!text) return Gender::Unknown;
    if (base::EqualsIgnoreCase(*text, "male")) return Gender::Male;
    if (base::EqualsIgnoreCase(*text, "female")) return Gender::Female;
    return Gender::Unknown;
}

}  // namespace TrackEnums

std::span<const TrackApi> TrackApi::TrackApis() {
    // An api's position equals its id: LogCount, with id 4, is at index 4. An api left out here is
    // missing from the type map too, and TrackApiByType gives Unknown for it.
    static constexpr std::array kApis{
        Unknown,
        LogAppFriend,
        LogAssociate,
        LogAuth,
        LogCount,
        LogCountDetail,
        LogDemographic,
        LogEconomy,
        LogEncryptAssociate,
        LogGoodsPurchase,
        LogGoodsUse,
        LogInstall,
        LogInstallSendKey,
        LogLanguage,
        LogLevel,
        LogMessage,
        LogMessageClick,
        LogMessageClickSendKey,
        LogMessageSendKey,
        LogMilestone,
        LogNumFriends,
        LogPayment,
        LogPerf,
        LogPreInstall,
        LogPreinstallSendkey,
        LogSession,
        LogSocial,
        LogSocialNetworkTransition,
        LogUninstall,
        LogUserAgent,
        LogVersionTracker,
        LogVisit,
        LogVisitSendKey,
    };
    return kApis;
}

std::string TrackApi::OperationName() const {
    std::string name = "Log" + std::string(_trackType);
    // Index 3 is the first letter after "Log": "Logcount" becomes "LogCount". With an empty type
    // it is the terminating zero, which stays zero.
    name[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
    return name;
}

const std::unordered_map<std::string_view, const TrackApi*>& TrackApi::TrackApisTypeMap() {
    static const auto kMap = [] {
        std::unordered_map<std::string_view, const TrackApi*> map;
        // The pointers lead into the static array of TrackApis(), so they stay valid. Its elements
        // are copies of the named constants: compare apis with ==, which goes by id, not by
        // address.
        for (const TrackApi& api : TrackApis()) map[api.TrackType()] = &api;
        return map;
    }();
    return kMap;
}

const TrackApi& TrackApi::TrackApiByType(std::string_view trackType) {
    const auto found = TrackApisTypeMap().find(trackType);
    return found == TrackApisTypeMap().end() ? Unknown : *found->second;
}

}  // namespace Qorva::Track

// Every level is rotated alike and XOR ignores order, so swapping two levels' texts keeps the
// hash; only == tells such taxonomies apart.
std::size_t std::hash<Qorva::Track::Taxonomy>::operator()(const Qorva::Track::Taxonomy& taxonomy) const {
    std::int32_t hash = 0;
    // An absent level hashes as 0, and so adds nothing.
    for (const auto* level :
         {&taxonomy.Kingdom(), &taxonomy.Phylum(), &taxonomy.Class(), &taxonomy.Family(), &taxonomy.Genus()})
        hash ^= Qorva::DataObject::RotateBits(static_cast<std::int32_t>(Qorva::HashOf(*level)), 2);
    // Going through the unsigned type keeps a negative hash from being sign-extended: -1 becomes
    // 4294967295 where std::size_t has 64 bits.
    return static_cast<std::uint32_t>(hash);
}
