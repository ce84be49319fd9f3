// The small value types that the analytics service, its telemetry and their hooks carry: game phases, purchases,
// economy kinds, code-flow outcomes and the handles of timed events.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "base/types/EnumNames.h"

namespace Qorva::Analytics {

/// Where the player is; frame times, load times and telemetry are kept per phase. The names are sent as text.
enum class GamePhase : std::int32_t {
    InGame = 0,
    InMainMenu = 1,
    InLevelSelection = 2,
    InLoading = 3,
    InDialog = 4,
    InCoreLoop = 5,
    InAppStartLoading = 6,
    InAppResumeLoading = 7,
    InStoreDialog = 8,
    InChatDialog = 9,
    InTradeDialog = 10,
    InLeagueDialog = 11,
    InLeaderboardDialog = 12,
    InMatchmakingDialog = 13,
    InEndOfGameDialog = 14,
    InPvPLoop = 15,
};

constexpr auto EnumNames(GamePhase) {
    using enum GamePhase;
    return base::NameTable<GamePhase>({{InGame, "InGame"},
                                       {InMainMenu, "InMainMenu"},
                                       {InLevelSelection, "InLevelSelection"},
                                       {InLoading, "InLoading"},
                                       {InDialog, "InDialog"},
                                       {InCoreLoop, "InCoreLoop"},
                                       {InAppStartLoading, "InAppStartLoading"},
                                       {InAppResumeLoading, "InAppResumeLoading"},
                                       {InStoreDialog, "InStoreDialog"},
                                       {InChatDialog, "InChatDialog"},
                                       {InTradeDialog, "InTradeDialog"},
                                       {InLeagueDialog, "InLeagueDialog"},
                                       {InLeaderboardDialog, "InLeaderboardDialog"},
                                       {InMatchmakingDialog, "InMatchmakingDialog"},
                                       {InEndOfGameDialog, "InEndOfGameDialog"},
                                       {InPvPLoop, "InPvPLoop"}});
}

/// Sent with the device-identifier report.
enum class Environment : std::int32_t { Development = 0, Sandbox = 1, Production = 2 };

constexpr auto EnumNames(Environment) {
    using enum Environment;
    return base::NameTable<Environment>(
        {{Development, "Development"}, {Sandbox, "Sandbox"}, {Production, "Production"}});
}

/// What was bought. The service reports only the transaction id; the purchase hook gets the whole record.
struct TransactionInfo {
    std::optional<std::string> transactionId;
    std::optional<std::string> receiptData;
    std::optional<std::string> receiptSignature;
    std::optional<std::string> productId;

    bool operator==(const TransactionInfo&) const = default;
};

/// The kind of a game-economy action.
enum class GameEconomy : std::int32_t { Free = 0, Paid = 1, MixedSpend = 2 };

constexpr auto EnumNames(GameEconomy) {
    using enum GameEconomy;
    return base::NameTable<GameEconomy>({{Free, "Free"}, {Paid, "Paid"}, {MixedSpend, "MixedSpend"}});
}

/// How a code flow ended; "Missing" when it never did in time.
enum class CodeFlowState : std::int32_t { Success = 0, Failure = 1, Missing = 2 };

constexpr auto EnumNames(CodeFlowState) {
    using enum CodeFlowState;
    return base::NameTable<CodeFlowState>({{Success, "Success"}, {Failure, "Failure"}, {Missing, "Missing"}});
}

/// The handle of a begun recorded event or code flow. 0 is no handle. Handles keep the order in which they were given
/// out while they are less than 2^31 apart, across the wrap from the largest back to 1.
template <typename TTag>
struct TelemetryId {
    static constexpr std::uint32_t kInvalidId = 0;
    static constexpr std::uint32_t kFirstValidId = 1;

    std::uint32_t id = kInvalidId;

    bool IsValid() const { return id != kInvalidId; }
    bool operator==(const TelemetryId&) const = default;
    std::strong_ordering operator<=>(const TelemetryId& other) const {
        return static_cast<std::int32_t>(id - other.id) <=> 0;
    }
    /// The next one, which is never the invalid one.
    TelemetryId Next() const { return {id + 1 == kInvalidId ? kFirstValidId : id + 1}; }
};

using RecordedEventId = TelemetryId<struct RecordedEventTag>;
using CodeFlowId = TelemetryId<struct CodeFlowTag>;

}  // namespace Qorva::Analytics
