// LeaderboardV2ServiceJson: the leaderboard client over the common service client.
#pragma once

#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/leaderboard/LeaderboardServiceBase.h"

namespace Qorva::LeaderboardV2 {

/// Keeps the service client and the settings. Paths lie under "leaderboards/v2/app/<app id>/"; a leaderboard's id is
/// one segment of them, whatever it holds. An error that the service reports comes in the reply's "ERROR-CODE",
/// "ERROR-CATEGORY" and "ERROR-MESSAGE" headers.
class LeaderboardV2ServiceJson final : public LeaderboardServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.LeaderboardV2.LeaderboardV2ServiceJson";

    LeaderboardV2ServiceJson(std::shared_ptr<ServiceClientBase> serviceClient, ServicesSettingsPtr settings);

    base::Task<Result<LeaderboardError>> SetScore(LeaderboardId leaderboard, std::int64_t value,
                                                  std::optional<std::string> tier, std::optional<std::string> extra,
                                                  std::optional<Pid> targetPid) override;
    base::Task<Result<LeaderboardError>> IncrementScore(LeaderboardId leaderboard, std::int64_t value,
                                                        std::optional<std::string> defaultTier,
                                                        std::optional<std::string> extra,
                                                        std::optional<Pid> targetPid) override;
    base::Task<GetScoresFromListResult> GetScoresFromList(std::vector<Pid> playerIds, LeaderboardId leaderboard,
                                                          bool extra, bool includeTier,
                                                          std::optional<std::int32_t> periodOffset) override;
    base::Task<GetPlayerDataResult> GetPlayerData(Pid playerId, PlayerDataQuery query) override;
    base::Task<GetLeaderboardDataResult> GetLeaderboardData(LeaderboardId leaderboard,
                                                            LeaderboardWindow window) override;
    base::Task<Result<LeaderboardError>> DeleteScore(LeaderboardId leaderboard, std::optional<Pid> targetPid,
                                                     std::optional<std::int64_t> periodOffset) override;
    base::Task<GetLeaderboardDataResult> GetLeaderboardDataForPlayerId(LeaderboardId leaderboard, Pid playerId,
                                                                       LeaderboardWindow window) override;

private:
    /// "/leaderboards/v2/app/<app id>/" and the rest.
    std::string Path(std::string_view rest) const;
    /// `targetPid`, else the signed-in player's id; nothing when there is neither.
    std::optional<Pid> ScorePlayer(std::optional<Pid> targetPid) const;
    base::Task<Result<LeaderboardError>> ChangeScore(const LeaderboardId& leaderboard, std::optional<Pid> targetPid,
                                                     std::string_view rest, WebMethod method,
                                                     const base::Dictionary& body);

    std::shared_ptr<ServiceClientBase> _serviceClient;
    ServicesSettingsPtr _settings;
};

}  // namespace Qorva::LeaderboardV2
