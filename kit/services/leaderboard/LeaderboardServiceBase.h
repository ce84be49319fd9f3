// LeaderboardServiceBase: sets, increments and deletes a player's scores on named leaderboards, and reads them back:
// for a list of players, for all leaderboards of one player, and as a window of a leaderboard.
//
//     co_await leaderboards->SetScore(LeaderboardId("weekly"), 1200, std::nullopt, std::nullopt, std::nullopt);
#pragma once

#include "base/tasks/Task.h"
#include "kit/services/leaderboard/LeaderboardRecords.h"

namespace Qorva::LeaderboardV2 {

/// What GetPlayerData() reads besides the scores.
struct PlayerDataQuery {
    bool extra = false;
    bool allPeriods = false;
    bool withRank = false;
    /// The tier and the bucket.
    bool details = false;
};

/// Which part of a leaderboard to read, and what besides the scores.
struct LeaderboardWindow {
    /// Around this rank; without one, around the top or the player.
    std::optional<std::int64_t> rank;
    // How many entries before and after; a negative count leaves it to the service.
    std::int32_t before = -1;
    std::int32_t after = -1;
    /// Not sent when the window is around a player.
    std::optional<std::string> tier;
    bool cardinality = false;
    bool extra = false;
    std::optional<std::int32_t> periodOffset;
    bool details = false;
};

/// Usable from any thread. Every call is one request under the session's authorisation, and its task ends with a
/// failed result for a failed request or a reply that cannot be read. A score call without `targetPid` is for the
/// signed-in player; without either it fails at once.
class LeaderboardServiceBase {
public:
    virtual ~LeaderboardServiceBase() = default;

    virtual base::Task<Result<LeaderboardError>> SetScore(LeaderboardId leaderboard, std::int64_t value,
                                                          std::optional<std::string> tier,
                                                          std::optional<std::string> extra,
                                                          std::optional<Pid> targetPid) = 0;
    virtual base::Task<Result<LeaderboardError>> IncrementScore(LeaderboardId leaderboard, std::int64_t value,
                                                                std::optional<std::string> defaultTier,
                                                                std::optional<std::string> extra,
                                                                std::optional<Pid> targetPid) = 0;
    virtual base::Task<GetScoresFromListResult> GetScoresFromList(std::vector<Pid> playerIds, LeaderboardId leaderboard,
                                                                  bool extra, bool includeTier,
                                                                  std::optional<std::int32_t> periodOffset) = 0;
    virtual base::Task<GetPlayerDataResult> GetPlayerData(Pid playerId, PlayerDataQuery query) = 0;
    virtual base::Task<GetLeaderboardDataResult> GetLeaderboardData(LeaderboardId leaderboard,
                                                                    LeaderboardWindow window) = 0;
    virtual base::Task<Result<LeaderboardError>> DeleteScore(LeaderboardId leaderboard, std::optional<Pid> targetPid,
                                                             std::optional<std::int64_t> periodOffset) = 0;
    /// The window's entries around the player; their tier is that of the reply's metadata.
    virtual base::Task<GetLeaderboardDataResult> GetLeaderboardDataForPlayerId(LeaderboardId leaderboard, Pid playerId,
                                                                               LeaderboardWindow window) = 0;
};

}  // namespace Qorva::LeaderboardV2
