/*
 * Ties the player's statistics, skins and rival scores to named fields, and carries out the
 * changes that need more than a plain assignment. A setter calls SetDirty() only after it has
 * stored something, so a repeated skin or a bad index leaves its model unmarked.
 */
#include "game/data/PlayerData.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"
#include "framework/utils/Collections.h"

namespace Data {

void UserDataModel::DescribeFields(engine::Fields& fields) {
    fields("_highScore", _highScore);
    fields("_numLootBoxesOpened", _numLootBoxesOpened);
    fields("_numRoundsPlayed", _numRoundsPlayed);
    fields("_numRocksScaled", _numRocksScaled);
    fields("_totalHeightClimbed", _totalHeightClimbed);
    fields("_totalTimePlayedSeconds", _totalTimePlayedSeconds);
}

// The linear search keeps duplicates out of the list, and returning before SetDirty() spares a
// write when nothing changed.
void UserSkinsDataModel::AddSkinToOwnedSkins(int skinId) {
    if (std::ranges::count(_ownedSkins, skinId) > 0) return;
    _ownedSkins.push_back(skinId);
    SetDirty();
}

// Replaces the whole list, so the caller passes every worn skin in order, not just the new one.
void UserSkinsDataModel::SetAppliedSkins(std::vector<int> skinIds) {
    _currentAppliedSkins = std::move(skinIds);
    SetDirty();
}

void UserSkinsDataModel::DescribeFields(engine::Fields& fields) {
    fields("_ownedSkins", _ownedSkins);
    fields("_currentAppliedSkins", _currentAppliedSkins);
}

// An empty list gives false too; {0, 0, 7} gives true.
bool UserFakeLeaderBoardScoresDataModel::HasScores() const {
    return std::ranges::any_of(_scores, [](int score) { return score != 0; });
}

int UserFakeLeaderBoardScoresDataModel::GetScoreForPlayerIndex(int playerIndex) const {
    return CheckIndex(playerIndex) ? _scores[playerIndex] : 0;
}

void UserFakeLeaderBoardScoresDataModel::SetScoreForPlayerIndex(int playerIndex, int score) {
    if (!CheckIndex(playerIndex)) return;
    _scores[playerIndex] = score;
    SetDirty();
}

void UserFakeLeaderBoardScoresDataModel::DescribeFields(engine::Fields& fields) {
    fields("_scores", _scores);
}

// Both score accessors ask here first, so a bad index is logged and never reaches the vector.
bool UserFakeLeaderBoardScoresDataModel::CheckIndex(int playerIndex) const {
    if (VeskEngineCore::CheckIndexBounds(_scores, playerIndex)) return true;
    VeskEngineCore::DebugLog::LogWarning(base::Format("Player index {0} out of bounds", playerIndex));
    return false;
}

}  // namespace Data
