// What the game keeps about the player: three player models. Every change is written at the end of its frame.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/data/UserDataModelBase.h"

namespace Data {

/// The player's statistics.
class UserDataModel final : public VeskEngineCore::UserDataModelBase {
public:
    UserDataModel() : UserDataModelBase("UserDataModel") {}

    int HighScore() const { return _highScore; }
    int NumLootBoxesOpened() const { return _numLootBoxesOpened; }
    int NumRoundsPlayed() const { return _numRoundsPlayed; }
    int NumRocksScaled() const { return _numRocksScaled; }
    float TotalHeightClimbed() const { return _totalHeightClimbed; }
    std::int64_t TotalTimePlayedSeconds() const { return _totalTimePlayedSeconds; }

    void SetHighScore(int value) { Set(_highScore, value); }
    void SetNumLootBoxesOpened(int value) { Set(_numLootBoxesOpened, value); }
    void SetNumRoundsPlayed(int value) { Set(_numRoundsPlayed, value); }
    void SetNumRocksScaled(int value) { Set(_numRocksScaled, value); }
    void SetTotalHeightClimbed(float value) { Set(_totalHeightClimbed, value); }
    void SetTotalTimePlayedSeconds(std::int64_t value) { Set(_totalTimePlayedSeconds, value); }

    void DescribeFields(engine::Fields& fields) override;

private:
    template <typename T>
    void Set(T& field, T value) {
        field = value;
        SetDirty();
    }

    int _highScore = 0;
    int _numLootBoxesOpened = 0;
    int _numRoundsPlayed = 0;
    int _numRocksScaled = 0;
    float _totalHeightClimbed = 0;
    std::int64_t _totalTimePlayedSeconds = 0;
};

/// The ids of the skins that the player owns and wears.
class UserSkinsDataModel final : public VeskEngineCore::UserDataModelBase {
public:
    UserSkinsDataModel() : UserDataModelBase("UserSkinsDataModel") {}

    const std::vector<int>& OwnedSkins() const { return _ownedSkins; }
    /// In the order they were put on.
    const std::vector<int>& CurrentAppliedSkins() const { return _currentAppliedSkins; }

    /// A skin that is owned already changes nothing.
    void AddSkinToOwnedSkins(int skinId);
    void SetAppliedSkins(std::vector<int> skinIds);

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<int> _ownedSkins;
    std::vector<int> _currentAppliedSkins;
};

/// The score of each rival, by index. The seed file provides the slots; none is ever added.
class UserFakeLeaderBoardScoresDataModel final : public VeskEngineCore::UserDataModelBase {
public:
    UserFakeLeaderBoardScoresDataModel() : UserDataModelBase("UserFakeLeaderBoardScoresDataModel") {}

    /// False while every score is 0.
    bool HasScores() const;

    // An index without a slot reads as 0, and is not stored.
    int GetScoreForPlayerIndex(int playerIndex) const;
    void SetScoreForPlayerIndex(int playerIndex, int score);

    void DescribeFields(engine::Fields& fields) override;

private:
    bool CheckIndex(int playerIndex) const;

    std::vector<int> _scores;
};

}  // namespace Data
