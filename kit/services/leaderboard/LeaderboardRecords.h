// What the leaderboard service answers: the ids of leaderboards, the results of its reads, and its errors.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/services/common/session/PlayerIds.h"

namespace Qorva::LeaderboardV2 {

/// The service's codes, negated. -112 and -318 are no values.
enum class LeaderboardError {
    // Also the fallback of the JSON client: ErrorOf() gives it for an error code that is not a
    // number or has no name here, and a reply that cannot be read ends as Unknown too.
    Unknown = -1,
    // Not only the service's own code 2. The client also uses it when there is no response, when a
    // failed reply has no "ERROR-CODE" header, and when a score call finds no player, so the
    // message is what tells these apart.
    InternalError = -2,
    MissingAppIdInRequest = -100,
    InvalidAppId = -101,
    MissingAppIdInHeader = -102,
    MismatchAppIdReqHeader = -103,
    AppAuthRequired = -104,
    UnsupportedNetworkId = -105,
    SelfAuthNoQid = -106,
    SelfAuthNoGatewayObject = -107,
    SelfAuthUnauthorizedQid = -108,
    SelfAuthBadAuthType = -109,
    NoAppIdHeaderFromPbr = -110,
    OldStyleGatewayAuthFail = -111,
    ClientUpdateNotAllowed = -113,
    InvalidChecksum = -114,
    NoChecksumFound = -115,
    NoChecksumSaltInSettings = -116,
    MissingAuthTypeHeader = -117,
    AccessMissingAppIdInRequest = -200,
    AccessInvalidAppId = -201,
    NoLeaderboardInRequest = -202,
    LeaderboardNameTooLong = -203,
    LeaderboardNameBadChars = -204,
    LeaderboardNameNoTemplate = -205,
    LeaderboardNameNoModifier = -206,
    LeaderboardNameTooManyParts = -207,
    LeaderboardTemplateNotDefined = -208,
    LeaderboardTemplateDisabled = -209,
    NoPlayerId = -210,
    InvalidPlayerId = -211,
    TemplateNameReserved = -212,
    UnknownTemplate = -300,
    InvalidRequestJson = -301,
    MissingPeriodNumber = -302,
    NoScore = -303,
    ScoresForPeriodUnavailable = -304,
    UnableToFindTier = -305,
    BucketDoesNotExist = -306,
    IncrMissing = -307,
    ScoreMissing = -308,
    InvalidRequestJson2 = -309,
    InvalidViewAsQueryParam = -310,
    UnknownView = -311,
    BeforeAfterNotIntegers = -312,
    RankNotInteger = -313,
    HttpMethodMustBeGet = -314,
    IdsArrayNotFound = -315,
    IdsNotArray = -316,
    MovementBetweenTierWithIncrNotAllowed = -317,
    InvalidReportPath = -319,
    PlayerExtraDataTooBig = -320,
    InvalidSinceTime = -321,
    InvalidCurrentTime = -322,
    InvalidPeriodOffset = -323,
    InvalidQuantity = -324,
    InvalidBucket = -325,
    InvalidExtraDataFormat = -326,
    TierCannotBeAltered = -327,
    MissingRequiredField = -328,
    PeriodWindowInactive = -329,
    BadKey = -400,
    BadValue = -401,
    BadKeyLength = -402,
    BadValueLength = -403,
    BadKeyCharacters = -404,
    BadValueCharacters = -405,
    BadValueSize = -406,
    BadKeyFormat = -407,
    BadValueFormat = -408,
    ValueNotMutable = -409,
    InvalidValue = -410,
    Exception = -500,
    PreflightValidationFail = -600,
};

// ErrorOf() replaces a code without a name by Unknown. A new enumerator therefore needs its row
// here as well, or callers will not see it.
constexpr auto EnumNames(LeaderboardError) {
    using enum LeaderboardError;
    return base::NameTable<LeaderboardError>({
        {Unknown, "Unknown"},
        {InternalError, "InternalError"},
        {MissingAppIdInRequest, "MissingAppIdInRequest"},
        {InvalidAppId, "InvalidAppId"},
        {MissingAppIdInHeader, "MissingAppIdInHeader"},
        {MismatchAppIdReqHeader, "MismatchAppIdReqHeader"},
        {AppAuthRequired, "AppAuthRequired"},
        {UnsupportedNetworkId, "UnsupportedNetworkId"},
        {SelfAuthNoQid, "SelfAuthNoQid"},
        {SelfAuthNoGatewayObject, "SelfAuthNoGatewayObject"},
        {SelfAuthUnauthorizedQid, "SelfAuthUnauthorizedQid"},
        {SelfAuthBadAuthType, "SelfAuthBadAuthType"},
        {NoAppIdHeaderFromPbr, "NoAppIdHeaderFromPbr"},
        {OldStyleGatewayAuthFail, "OldStyleGatewayAuthFail"},
        {ClientUpdateNotAllowed, "ClientUpdateNotAllowed"},
        {InvalidChecksum, "InvalidChecksum"},
        {NoChecksumFound, "NoChecksumFound"},
        {NoChecksumSaltInSettings, "NoChecksumSaltInSettings"},
        {MissingAuthTypeHeader, "MissingAuthTypeHeader"},
        {AccessMissingAppIdInRequest, "AccessMissingAppIdInRequest"},
        {AccessInvalidAppId, "AccessInvalidAppId"},
        {NoLeaderboardInRequest, "NoLeaderboardInRequest"},
        {LeaderboardNameTooLong, "LeaderboardNameTooLong"},
        {LeaderboardNameBadChars, "LeaderboardNameBadChars"},
        {LeaderboardNameNoTemplate, "LeaderboardNameNoTemplate"},
        {LeaderboardNameNoModifier, "LeaderboardNameNoModifier"},
        {LeaderboardNameTooManyParts, "LeaderboardNameTooManyParts"},
        {LeaderboardTemplateNotDefined, "LeaderboardTemplateNotDefined"},
        {LeaderboardTemplateDisabled, "LeaderboardTemplateDisabled"},
        {NoPlayerId, "NoPlayerId"},
        {InvalidPlayerId, "InvalidPlayerId"},
        {TemplateNameReserved, "TemplateNameReserved"},
        {UnknownTemplate, "UnknownTemplate"},
        {InvalidRequestJson, "InvalidRequestJson"},
        {MissingPeriodNumber, "MissingPeriodNumber"},
        {NoScore, "NoScore"},
        {ScoresForPeriodUnavailable, "ScoresForPeriodUnavailable"},
        {UnableToFindTier, "UnableToFindTier"},
        {BucketDoesNotExist, "BucketDoesNotExist"},
        {IncrMissing, "IncrMissing"},
        {ScoreMissing, "ScoreMissing"},
        {InvalidRequestJson2, "InvalidRequestJson2"},
        {InvalidViewAsQueryParam, "InvalidViewAsQueryParam"},
        {UnknownView, "UnknownView"},
        {BeforeAfterNotIntegers, "BeforeAfterNotIntegers"},
        {RankNotInteger, "RankNotInteger"},
        {HttpMethodMustBeGet, "HttpMethodMustBeGet"},
        {IdsArrayNotFound, "IdsArrayNotFound"},
        {IdsNotArray, "IdsNotArray"},
        {MovementBetweenTierWithIncrNotAllowed, "MovementBetweenTierWithIncrNotAllowed"},
        {InvalidReportPath, "InvalidReportPath"},
        {PlayerExtraDataTooBig, "PlayerExtraDataTooBig"},
        {InvalidSinceTime, "InvalidSinceTime"},
        {InvalidCurrentTime, "InvalidCurrentTime"},
        {InvalidPeriodOffset, "InvalidPeriodOffset"},
        {InvalidQuantity, "InvalidQuantity"},
        {InvalidBucket, "InvalidBucket"},
        {InvalidExtraDataFormat, "InvalidExtraDataFormat"},
        {TierCannotBeAltered, "TierCannotBeAltered"},
        {MissingRequiredField, "MissingRequiredField"},
        {PeriodWindowInactive, "PeriodWindowInactive"},
        {BadKey, "BadKey"},
        {BadValue, "BadValue"},
        {BadKeyLength, "BadKeyLength"},
        {BadValueLength, "BadValueLength"},
        {BadKeyCharacters, "BadKeyCharacters"},
        {BadValueCharacters, "BadValueCharacters"},
        {BadValueSize, "BadValueSize"},
        {BadKeyFormat, "BadKeyFormat"},
        {BadValueFormat, "BadValueFormat"},
        {ValueNotMutable, "ValueNotMutable"},
        {InvalidValue, "InvalidValue"},
        {Exception, "Exception"},
        {PreflightValidationFail, "PreflightValidationFail"},
    });
}

/// The name of a leaderboard.
class LeaderboardId {
public:
    LeaderboardId() = default;
    // Explicit, so a string does not become an id unasked; callers write LeaderboardId("weekly").
    explicit LeaderboardId(std::optional<std::string> lid) : _lid(std::move(lid)) {}

    // The reference is into this id and lives no longer than it does.
    const std::optional<std::string>& Value() const { return _lid; }
    /// "not set" without a name. Paths and replies use this text.
    std::string ToString() const { return _lid.value_or("not set"); }
    // Compares the optional names, not the texts of ToString(). Two ids without a name are equal,
    // but neither equals LeaderboardId("not set"), although all three print the same.
    bool operator==(const LeaderboardId&) const = default;
    /// The name's hash; 0 without one.
    std::size_t Hash() const { return HashOf(_lid); }

private:
    std::optional<std::string> _lid;
};

/// A success with the entries that were read, or a failure.
template <typename TEntry>
class EntriesResult : public Result<LeaderboardError> {
public:
    // The base's default constructor stands for success. An empty vector given here is thus a read
    // that succeeded and found nothing, so test the result itself and not whether Entries is
    // empty.
    explicit EntriesResult(std::vector<TEntry> entries) : Entries(std::move(entries)) {}
    // Not explicit, so a failure can be returned where a result is expected.
    // ExtractLeaderboardResponse() builds its failures through this form, which a result type used
    // with it has to offer.
    EntriesResult(ErrorInfoPtr<LeaderboardError> errorInfo) : Result(std::move(errorInfo)) {}

    /// In the order of the reply. Empty for a failure.
    std::vector<TEntry> Entries;
};

// One player's score on the leaderboard that was asked about, built from one key and value of the
// reply.
struct ScoreFromList {
    Pid PlayerId;
    LeaderboardId Leaderboard;
    // Required in the reply: one row without it fails the whole read.
    std::int64_t Score = 0;
    /// When asked for.
    std::optional<std::string> Extra;
    // Set only if the call had `includeTier`; the reply must then hold it.
    std::optional<std::string> Tier;
    // The offset the caller asked with, copied into each entry and not read from the reply.
    // Without one in the call it stays empty.
    std::optional<std::int64_t> PeriodOffset;
};

// The inherited constructors are what ExtractLeaderboardResponse() and its reader need: one from
// an error and one from the entries.
class GetScoresFromListResult : public EntriesResult<ScoreFromList> {
public:
    using Entry = ScoreFromList;
    using EntriesResult::EntriesResult;
};

/// One period of one leaderboard of a player.
struct PlayerDataEntry {
    // The id the call was made with, the same in all entries of one result.
    Pid PlayerId;
    // Taken from the reply's keys, since one read covers several leaderboards.
    LeaderboardId Leaderboard;
    std::int64_t Score = 0;
    // Read from the reply, unlike the offset in ScoreFromList, because with all periods asked for
    // it is what tells the entries of one leaderboard apart.
    std::int64_t PeriodOffset = 0;
    // Empty unless the query had `withRank`.
    std::optional<std::int64_t> Rank;
    // This and the bucket are filled together, when the query had `details`.
    std::optional<std::string> Tier;
    std::optional<std::string> Bucket;
    std::optional<std::string> Extra;
};

// A flat list over leaderboards and periods: two periods of "weekly" and one of "daily" make three
// entries.
class GetPlayerDataResult : public EntriesResult<PlayerDataEntry> {
public:
    using Entry = PlayerDataEntry;
    using EntriesResult::EntriesResult;
};

/// Sorts the higher score first, and a tie by the lower player id. Entries of the same score and player are equal.
struct LeaderboardDataEntry {
    // Weak, not strong, since the other fields do not take part: entries that compare as
    // equivalent may still differ in rank, extra or tier.
    std::weak_ordering operator<=>(const LeaderboardDataEntry& other) const;
    // A hand-written <=> brings no == with it, and a defaulted == would compare all fields and so
    // disagree with the order and with Hash().
    bool operator==(const LeaderboardDataEntry& other) const { return (*this <=> other) == 0; }
    /// Of what makes two entries equal.
    std::size_t Hash() const { return HashOf(Score) ^ HashOf(PlayerId); }

    // Not part of the comparison. Entries of two leaderboards with the same player and score count
    // as equal, so a set that mixes leaderboards would keep just one of them.
    LeaderboardId Leaderboard;
    Pid PlayerId;
    // The rank as the reply states it, not the index in Entries. A window around rank 50 does not
    // start at 1.
    std::int64_t Rank = 0;
    std::int64_t Score = 0;
    std::optional<std::string> Extra;
    // For a plain window this is the tier that was asked for; for a window around a player it is
    // the tier of the reply's metadata.
    std::optional<std::string> Tier;
    std::optional<std::int64_t> PeriodOffset;
};

// State of the leaderboard that comes beside the entries. Each field is optional in the reply, so
// a missing one leaves its default and does not fail the read.
struct LeaderboardMetadata {
    // Holds plain times, so a window exists only with both ends; ReadMetadata() leaves out one
    // that lacks either.
    struct ActiveWindow {
        // The defaulted == of LeaderboardMetadata compares InWindows element by element and would
        // be deleted without this one.
        bool operator==(const ActiveWindow&) const = default;

        base::DateTime Start;
        base::DateTime End;
    };

    bool operator==(const LeaderboardMetadata&) const = default;

    // False also when the reply does not say.
    bool IsActive = false;
    std::optional<base::DateTime> StartTime;
    std::optional<base::DateTime> EndTime;
    // As of the reply, in whole seconds. It does not count down afterwards.
    std::optional<base::TimeSpan> TimeLeft;
    std::optional<std::int64_t> PeriodNumber;
    // Windows that could not be read are missing here, so an empty list does not prove that the
    // reply had none.
    std::vector<ActiveWindow> InWindows;
    std::optional<std::string> Tier;
    std::optional<std::string> Bucket;
};

class GetLeaderboardDataResult : public EntriesResult<LeaderboardDataEntry> {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.LeaderboardV2.GetLeaderboardDataResult";
    using Entry = LeaderboardDataEntry;
    using EntriesResult::EntriesResult;
    // The inherited constructor from entries alone leaves Metadata empty; this one also takes an
    // empty optional for a reply without metadata.
    GetLeaderboardDataResult(std::vector<Entry> entries, std::optional<LeaderboardMetadata> metadata)
        : EntriesResult(std::move(entries)), Metadata(std::move(metadata)) {}

    /// When the reply has it.
    std::optional<LeaderboardMetadata> Metadata;
};

}  // namespace Qorva::LeaderboardV2
