/*
 * Builds the board's rows from the player's high score and, for each rival, a drawn name and a
 * stored score. Seeding from the account id comes before the draw, and sorting comes last.
 */
#include "game/screens/leaderboard/UIFakeLeaderBoardController.h"

#include <algorithm>

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/services/ParloModule.h"
#include "game/data/AppDataModels.h"
#include "game/data/FakeLeaderBoardLogic.h"
#include "game/data/UserDataModels.h"

namespace Brindlewick {
namespace {

using Data::FakeLeaderBoardLogic::kNumFakePlayers;

/// Exactly one for each rival.
std::vector<std::string> DrawRivalNames() {
    const auto& sets = Data::AppDataModels::Instance()->FakePlayerNames().nameSets;
    std::vector<std::string> names;
    if (!sets.empty()) names = sets[engine::Random::Range(0, static_cast<int>(sets.size()))].names;

    if (std::ssize(names) < kNumFakePlayers)
        VeskEngineCore::DebugLog::LogError(
            base::Format("There are only {0} names for {1} fake players", names.size(), kNumFakePlayers));
    // Cuts a long list as well as padding a short one.
    names.resize(kNumFakePlayers, "???");
    return names;
}

}  // namespace

int RivalNamesSeed(std::string_view qid) {
    constexpr std::size_t kPrefixLength = 5;
    // An id such as "abcde123" gives 123. The min keeps substr from throwing on an id of fewer
    // than five characters.
    if (const auto tail = base::ParseInteger<int>(qid.substr(std::min(qid.size(), kPrefixLength)))) return *tail;

    std::uint32_t hash = 0;  // Not std::hash, which may differ from one device to the next.
    // Unsigned arithmetic wraps on overflow, so a long id is no problem.
    for (const unsigned char byte : qid) hash = hash * 31 + byte;
    return static_cast<int>(hash);
}

std::vector<FakeLeaderBoardEntry> UIFakeLeaderBoardController::GetFakeEntries() {
    // Must precede DrawRivalNames, so that an account draws the same name set each time from the
    // same list.
    engine::Random::Seed(RivalNamesSeed(VeskEngineCore::ParloModule::Instance()->Qid()));
    Data::IUserDataModels& player = *Data::UserDataModels::Instance();

    std::vector<FakeLeaderBoardEntry> entries{{.name = "You", .score = player.UserData().HighScore(), .isOurs = true}};
    for (int index = 0; std::string & name : DrawRivalNames())
        entries.push_back({std::move(name), player.UserFakeLeaderBoardScores().GetScoreForPlayerIndex(index++)});

    // The player was put in first, and a stable sort keeps that place among equal scores.
    std::ranges::stable_sort(entries, std::greater(), &FakeLeaderBoardEntry::score);
    return entries;
}

}  // namespace Brindlewick
