/*
 * Turns leaderboard calls into JSON requests and their replies into typed results. A public method
 * builds a path and, where needed, a query or a body, and hands the request's task to
 * ExtractLeaderboardResponse() with a lambda that reads the reply's "data" object; the calls that
 * change a score share ChangeScore() for this. The lambdas run when the reply is in, after the
 * method may have returned, so they capture copies. Readers throw when a required field is
 * missing, and ExtractLeaderboardResponse() turns that into a failed result, which is why they are
 * meant to run inside it. A request that failed goes to ErrorOf() instead, which reads the reply's
 * headers.
 */
#include "kit/services/leaderboard/LeaderboardV2ServiceJson.h"

#include "base/net/Url.h"
#include "kit/foundation/collections/CollectionsUtil.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/json/Json.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::LeaderboardV2 {

std::weak_ordering LeaderboardDataEntry::operator<=>(const LeaderboardDataEntry& other) const {
    // The operands are swapped to put high scores first. For 900 against 1200 this compares 1200
    // with 900 and gives "greater", so the entry with 900 sorts after the one with 1200.
    if (Score != other.Score) return other.Score <=> Score;
    // Not swapped: of two players with 1200 points, the lower id comes first.
    return PlayerId <=> other.PlayerId;
}

namespace {

using enum LeaderboardError;
using ServiceLog = Log<LeaderboardV2ServiceJson>;
using ResultLog = Log<GetLeaderboardDataResult>;
using namespace CollectionsUtil;

/// One segment of a path, whatever it holds: "." and ".." too stay what they are, and do not climb.
std::string PathSegment(std::string_view text) {
    // A dot is an unreserved character, which percent-encoding customarily leaves alone, and
    // "leaderboard/../id" is resolved to "id" by the rules for URLs. These two names are therefore
    // written out by hand: ".." becomes "%2E%2E".
    if (text == "." || text == "..") return base::ReplaceAll(text, ".", "%2E");
    return base::PercentEncode(text);
}

/// Adds "?key=value", or "&key=value" after the first. Nothing for no value.
void AppendQueryArg(std::string& query, std::string_view key, const std::optional<std::string>& value) {
    // Leaves the key out as well, so an option that is not set does not appear in the URL.
    if (!value) return;
    // An empty string means that no argument has been written yet. `query` must therefore hold the
    // arguments alone and never the path, or the first one would get "&"; callers append the
    // finished query to the path.
    query += query.empty() ? '?' : '&';
    query += base::PercentEncode(key) + '=' + base::PercentEncode(*value);
}

// A false flag is left out and not sent as "False".
std::optional<std::string> Flag(bool isSet) {
    return isSet ? std::optional<std::string>("True") : std::nullopt;
}

// Passes negative numbers on, unlike Count(): an offset of -1 is sent as "-1".
template <typename T>
std::optional<std::string> Number(std::optional<T> value) {
    return value ? std::optional(std::to_string(*value)) : std::nullopt;
}

// Zero is a real count and is sent as "0". Negative values, such as the default -1 of
// LeaderboardWindow, drop the argument.
std::optional<std::string> Count(std::int32_t count) {
    return count >= 0 ? std::optional(std::to_string(count)) : std::nullopt;
}

/// The query of a window. The tier only when asked for.
std::string WindowQuery(const LeaderboardWindow& window, bool withTier) {
    // Rank 10 with 2 before, 3 after and extra set gives "?rank=10&before=2&after=3&extra=True".
    std::string query;
    query.reserve(128);
    AppendQueryArg(query, "rank", Number(window.rank));
    AppendQueryArg(query, "before", Count(window.before));
    AppendQueryArg(query, "after", Count(window.after));
    // An empty tier counts as none, so no "tier=" without a value is sent.
    if (withTier && !IsNullOrEmpty(window.tier)) AppendQueryArg(query, "tier", window.tier);
    AppendQueryArg(query, "card", Flag(window.cardinality));
    AppendQueryArg(query, "extra", Flag(window.extra));
    AppendQueryArg(query, "period_offset", Number(window.periodOffset));
    AppendQueryArg(query, "details", Flag(window.details));
    return query;
}

/// A failed call, as the headers of its reply name it.
ErrorInfoPtr<LeaderboardError> ErrorOf(const ServiceJsonResult& result) {
    // Has to come first, because the checks below read the response's headers.
    if (!result.Response) return Failure(InternalError, "Service returned empty response");
    const auto code = result.Response->GetHeader("ERROR-CODE");
    // Without the header there is no service code to translate, so the request's own error info is
    // passed along to keep the cause.
    if (!code) return Failure(InternalError, "Service reported an error.", result.GetErrorInfo());
    const auto number = StringUtil::TryParseInvariant<std::int32_t>(*code);
    // The header holds the code as a positive number and the enum holds it negated: "203" becomes
    // -203, LeaderboardNameTooLong. Text that is no number gives Unknown.
    const auto error = number ? static_cast<LeaderboardError>(-*number) : Unknown;
    // The cast accepts numbers that are no enumerator, so the name lookup sorts them out: "112"
    // becomes -112, has no name and ends as Unknown. The message still carries the category and
    // text from the service.
    return Failure(base::FindName(error) ? error : Unknown,
                   result.Response->GetHeader("ERROR-CATEGORY").value_or("") + " - " +
                       result.Response->GetHeader("ERROR-MESSAGE").value_or(""));
}

/// Gives what `readData` makes of the reply's "data"; a reply that it cannot read is Unknown.
template <typename TResult, typename TReadData>
base::Task<TResult> ExtractLeaderboardResponse(const base::Task<ServiceJsonResult>& request, TReadData readData) {
    return QTaskExtensions::CallbackOrForwardErrors(
        ServiceUtils::CallbackDisposeRequestOnSuccess(request),
        [readData](const base::Task<ServiceJsonResult>& ended) -> TResult {
            const ServiceJsonResult& result = ended.Result();
            // Decided before "data" is touched, so a failed request is reported with its own error
            // and not as an unreadable reply.
            if (!result.IsSuccessful()) return TResult(ErrorOf(result));
            // Comes before the reading, so the trace also holds a reply that then turns out to be
            // unreadable.
            ServiceLog::Trace("Leaderboard response data: {0}", JsonToStringWrapper{result.ResponseValue});
            try {
                return readData(GetObjectOrThrow<base::Dictionary>(result.ResponseValue, "data"));
            } catch (...) {
                // Catches whatever the reader throws, such as for a missing key, and keeps the
                // exception as the cause. The read is all or nothing: entries collected before the
                // throw are lost.
                return TResult(Failure(Unknown, "Unexpected JSON response.", nullptr, std::current_exception()));
            }
        });
}

// A text that was asked for is required, and its absence throws and fails the read. One that was
// not asked for is ignored even if the reply has it.
std::optional<std::string> TextIf(bool wanted, const base::Dictionary& entry, std::string_view key) {
    return wanted ? std::optional(GetStringOrThrow(entry, key)) : std::nullopt;
}

// The reply gives times as whole seconds. A double holds these exactly up to 2^53, so the cast
// loses nothing for real dates.
std::optional<base::DateTime> DateOf(const base::Dictionary& map, std::string_view key) {
    const auto seconds = GetNullableLong(map, key);
    return seconds ? std::optional(TimeUtil::TimestampToDateTime(static_cast<double>(*seconds))) : std::nullopt;
}

// Looks for "metadata" beside the entries and in it for the leaderboard: {"weekly": [...],
// "metadata": {"weekly": {...}}}. If either level is missing the result is empty and the entries
// are still delivered.
std::optional<LeaderboardMetadata> ReadMetadata(const base::Dictionary& data, const std::string& lid) {
    const base::Dictionary* all = GetDictionary(data, "metadata");
    const base::Dictionary* metadata = all ? GetDictionary(*all, lid) : nullptr;
    if (!metadata) return std::nullopt;
    // Designated initialisers must follow the order of the struct's fields. TimeLeft and InWindows
    // are skipped here and filled below, as they need a conversion or a loop.
    LeaderboardMetadata read{.IsActive = GetBool(*metadata, "is_active", false),
                             .StartTime = DateOf(*metadata, "start_time"),
                             .EndTime = DateOf(*metadata, "end_time"),
                             .PeriodNumber = GetNullableLong(*metadata, "period_number"),
                             .Tier = GetString(*metadata, "tier"),
                             .Bucket = GetString(*metadata, "bucket")};
    // A length and not a point in time: 90 means a minute and a half.
    if (const auto timeLeft = GetNullableLong(*metadata, "time_left")) read.TimeLeft = std::chrono::seconds(*timeLeft);
    for (const base::Value& element : GetListOrDefault(*metadata, "in_windows")) {
        const auto* window = element.GetIf<base::Dictionary>();
        // Skipped without a log line, whereas an object with unreadable times gets a warning
        // below.
        if (!window) continue;
        const auto start = DateOf(*window, "start");
        const auto end = DateOf(*window, "end");
        // One bad window costs only itself; the others and the rest of the metadata are kept.
        if (start && end)
            read.InWindows.push_back({*start, *end});
        else
            ResultLog::Warn("Could not parse start/end times for leaderboard active window.  Skipping.  {0}",
                            Json::Serialize(*window));
    }
    return read;
}

// Serves both window calls. The rows' tier is a parameter because it is not read from the rows and
// the two callers take it from different places.
std::vector<LeaderboardDataEntry> ReadWindow(const base::List& list, const LeaderboardId& leaderboard,
                                             const LeaderboardWindow& window, std::optional<std::string> tier) {
    std::vector<LeaderboardDataEntry> entries;
    for (const base::Value& element : list) {
        const auto& entry = element.Get<base::Dictionary>();
        // Id, rank and score are required, and so is the extra text if the window asked for it.
        // Tier and offset are the same for each row, so `tier` is copied and must not be moved in
        // this loop.
        entries.push_back({.Leaderboard = leaderboard,
                           .PlayerId = Pid(GetStringOrThrow(entry, "id")),
                           .Rank = GetLongOrThrow(entry, "rank"),
                           .Score = GetLongOrThrow(entry, "score"),
                           .Extra = TextIf(window.extra, entry, "extra"),
                           .Tier = tier,
                           .PeriodOffset = window.periodOffset});
    }
    return entries;
}

}  // namespace

// Shares ownership of the client, which therefore lives at least as long as this object.
LeaderboardV2ServiceJson::LeaderboardV2ServiceJson(std::shared_ptr<ServiceClientBase> serviceClient,
                                                   ServicesSettingsPtr settings)
    : _serviceClient(std::move(serviceClient)), _settings(std::move(settings)) {}

std::string LeaderboardV2ServiceJson::Path(std::string_view rest) const {
    // Read anew for each path and not kept from construction.
    const std::string appId = _settings ? _settings->QorvaAppId.value_or("") : "";
    // `rest` is inserted as it is, so callers encode its parts first. App id "game1" and rest
    // "id/42" give "/leaderboards/v2/app/game1/id/42".
    return base::Format("/leaderboards/v2/app/{0}/{1}", appId, rest);
}

std::optional<Pid> LeaderboardV2ServiceJson::ScorePlayer(std::optional<Pid> targetPid) const {
    // A given target wins, and the session is not looked at.
    if (targetPid) return targetPid;
    // Held in a local, so the check and the read of the id below use the same session object.
    const ServiceSessionPtr session = _serviceClient ? _serviceClient->Session() : nullptr;
    if (!Preconditions::True(session && session->HasPlayerId(), "targetPid or a signed-in player")) return std::nullopt;
    return session->PlayerId();
}

// The common path of setting, incrementing and deleting, which differ in `method`, `body` and
// `rest`. `rest` is joined directly to the player's id, so it has to be empty or begin with a
// slash.
base::Task<Result<LeaderboardError>> LeaderboardV2ServiceJson::ChangeScore(const LeaderboardId& leaderboard,
                                                                           std::optional<Pid> targetPid,
                                                                           std::string_view rest, WebMethod method,
                                                                           const base::Dictionary& body) {
    const std::optional<Pid> player = ScorePlayer(targetPid);
    // No request is sent. The caller gets a finished task with a failed result, and so handles
    // this like other failures.
    if (!player)
        return base::CompletedTask(
            Result<LeaderboardError>(Failure(InternalError, "There is neither a target player nor a session.")));
    // The raw text is kept beside the encoded path segment, because the reply uses the raw name as
    // its key.
    const std::string lid = leaderboard.ToString();
    const std::string pid = player->ToString();
    const std::string path = Path(base::Format("leaderboard/{0}/id/{1}{2}", PathSegment(lid), pid, rest));
    return ExtractLeaderboardResponse<Result<LeaderboardError>>(
        _serviceClient->RequestJson(path, method, body), [lid, pid](const base::Dictionary& data) {
            // Expects data[leaderboard][player]. The value itself is not returned; that it is
            // there confirms the change, for a deletion as well.
            const base::Value& score = GetObjectOrThrow(GetDictionaryOrThrow(data, lid), pid);
            // A null entry counts as a failure too. The throw is caught in
            // ExtractLeaderboardResponse() and becomes an Unknown result.
            if (score.IsNull()) throw base::FormatException("The reply has no score for the player.");
            return Result<LeaderboardError>();
        });
}

base::Task<Result<LeaderboardError>> LeaderboardV2ServiceJson::SetScore(LeaderboardId leaderboard, std::int64_t value,
                                                                        std::optional<std::string> tier,
                                                                        std::optional<std::string> extra,
                                                                        std::optional<Pid> targetPid) {
    base::Dictionary body{{"score", value}};
    // An empty text is treated like a missing one: the field is left out, here and for the tier.
    if (!IsNullOrEmpty(extra)) body.Set("extra", *extra);
    if (!IsNullOrEmpty(tier)) body.Set("tier", *tier);
    return ChangeScore(leaderboard, targetPid, "", WebMethod::Put, body);
}

base::Task<Result<LeaderboardError>> LeaderboardV2ServiceJson::IncrementScore(LeaderboardId leaderboard,
                                                                              std::int64_t value,
                                                                              std::optional<std::string> defaultTier,
                                                                              std::optional<std::string> extra,
                                                                              std::optional<Pid> targetPid) {
    // The amount to add and not the new total, hence "incr" where SetScore() sends "score".
    base::Dictionary body{{"incr", value}};
    if (!IsNullOrEmpty(extra)) body.Set("extra", *extra);
    // Sent under another key than the "tier" of SetScore(), so the two bodies are not
    // interchangeable.
    if (!IsNullOrEmpty(defaultTier)) body.Set("default_tier", *defaultTier);
    return ChangeScore(leaderboard, targetPid, "", WebMethod::Post, body);
}

base::Task<Result<LeaderboardError>> LeaderboardV2ServiceJson::DeleteScore(LeaderboardId leaderboard,
                                                                           std::optional<Pid> targetPid,
                                                                           std::optional<std::int64_t> periodOffset) {
    // Offset 1 gives "/period_offset/1" after the player's id. Without an offset the path ends at
    // the id.
    const std::string rest = periodOffset ? "/period_offset/" + std::to_string(*periodOffset) : "";
    return ChangeScore(leaderboard, targetPid, rest, WebMethod::Delete, base::Dictionary());
}

base::Task<GetScoresFromListResult> LeaderboardV2ServiceJson::GetScoresFromList(
    std::vector<Pid> playerIds, LeaderboardId leaderboard, bool extra, bool includeTier,
    std::optional<std::int32_t> periodOffset) {
    base::List ids;
    for (const Pid id : playerIds) ids.emplace_back(id.ToString());
    base::Dictionary body{{"ids", std::move(ids)}};
    if (extra) body.Set("extra", true);
    if (includeTier) body.Set("include_tier", true);
    // Goes out as text, "1", and not as a number like "score".
    if (periodOffset) body.Set("period_offset", std::to_string(*periodOffset));
    const std::string lid = leaderboard.ToString();
    // A read, but sent as a POST because the list of ids travels in the body.
    return ExtractLeaderboardResponse<GetScoresFromListResult>(
        _serviceClient->RequestJson(Path("leaderboard/" + PathSegment(lid) + "/ids/get"), WebMethod::Post, body),
        [=](const base::Dictionary& data) {
            std::vector<ScoreFromList> entries;
            // The reply is an object with player ids as keys. Entries follow its order and not
            // that of `playerIds`, and a player it leaves out gets no entry, so match them by
            // PlayerId and not by index.
            for (const auto& [player, value] : GetDictionaryOrThrow(data, lid)) {
                const auto& entry = value.Get<base::Dictionary>();
                entries.push_back({.PlayerId = Pid(player),
                                   .Leaderboard = leaderboard,
                                   .Score = GetLongOrThrow(entry, "score"),
                                   .Extra = TextIf(extra, entry, "extra"),
                                   .Tier = TextIf(includeTier, entry, "tier"),
                                   .PeriodOffset = periodOffset});
            }
            return GetScoresFromListResult(std::move(entries));
        });
}

base::Task<GetPlayerDataResult> LeaderboardV2ServiceJson::GetPlayerData(Pid playerId, PlayerDataQuery query) {
    std::string arguments;
    // These go into a string of their own, as AppendQueryArg() needs. Extra and rank alone give
    // "?extra=True&with_rank=True".
    AppendQueryArg(arguments, "extra", Flag(query.extra));
    AppendQueryArg(arguments, "all_periods", Flag(query.allPeriods));
    AppendQueryArg(arguments, "with_rank", Flag(query.withRank));
    AppendQueryArg(arguments, "details", Flag(query.details));
    const std::string pid = playerId.ToString();
    return ExtractLeaderboardResponse<GetPlayerDataResult>(
        _serviceClient->RequestJson(Path("id/" + pid + arguments), WebMethod::Get), [=](const base::Dictionary& data) {
            std::vector<PlayerDataEntry> entries;
            // The player's object maps each leaderboard's name to a list with one element per
            // period; the two loops flatten this into one list.
            for (const auto& [lid, periods] : GetDictionaryOrThrow(data, pid)) {
                for (const base::Value& period : periods.Get<base::List>()) {
                    const auto& entry = period.Get<base::Dictionary>();
                    // Score and offset are required. Rank, tier, bucket and extra are required
                    // just when the query asked for them, and otherwise stay empty.
                    entries.push_back(
                        {.PlayerId = playerId,
                         .Leaderboard = LeaderboardId(lid),
                         .Score = GetLongOrThrow(entry, "score"),
                         .PeriodOffset = GetLongOrThrow(entry, "period_offset"),
                         .Rank = query.withRank ? std::optional(GetLongOrThrow(entry, "rank")) : std::nullopt,
                         .Tier = TextIf(query.details, entry, "tier"),
                         .Bucket = TextIf(query.details, entry, "bucket"),
                         .Extra = TextIf(query.extra, entry, "extra")});
                }
            }
            return GetPlayerDataResult(std::move(entries));
        });
}

base::Task<GetLeaderboardDataResult> LeaderboardV2ServiceJson::GetLeaderboardData(LeaderboardId leaderboard,
                                                                                  LeaderboardWindow window) {
    const std::string lid = leaderboard.ToString();
    return ExtractLeaderboardResponse<GetLeaderboardDataResult>(
        _serviceClient->RequestJson(Path("leaderboard/" + PathSegment(lid) + WindowQuery(window, true)),
                                    WebMethod::Get),
        [=](const base::Dictionary& data) {
            // Here the list lies directly under the leaderboard's name. The rows get the tier that
            // was asked for, as the request was limited to it.
            auto entries = ReadWindow(GetObjectOrThrow<base::List>(data, lid), leaderboard, window, window.tier);
            return GetLeaderboardDataResult(std::move(entries), ReadMetadata(data, lid));
        });
}

base::Task<GetLeaderboardDataResult> LeaderboardV2ServiceJson::GetLeaderboardDataForPlayerId(LeaderboardId leaderboard,
                                                                                             Pid playerId,
                                                                                             LeaderboardWindow window) {
    const std::string lid = leaderboard.ToString();
    const std::string pid = playerId.ToString();
    return ExtractLeaderboardResponse<GetLeaderboardDataResult>(
        _serviceClient->RequestJson(Path("leaderboard/" + PathSegment(lid) + "/id/" + pid + WindowQuery(window, false)),
                                    WebMethod::Get),
        [=](const base::Dictionary& data) {
            // Read before the entries, which take their tier from it.
            auto metadata = ReadMetadata(data, lid);
            // One level deeper than in GetLeaderboardData(): data[leaderboard][player] holds the
            // list.
            const auto& list = GetObjectOrThrow<base::List>(GetDictionaryOrThrow(data, lid), pid);
            // Without metadata the entries are still returned, with no tier. The tier is copied
            // here, so the metadata stays whole for the move below.
            auto entries = ReadWindow(list, leaderboard, window, metadata ? metadata->Tier : std::nullopt);
            return GetLeaderboardDataResult(std::move(entries), std::move(metadata));
        });
}

}  // namespace Qorva::LeaderboardV2
