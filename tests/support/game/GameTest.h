// GameTest: the fixture of tests that play the real game.
#pragma once

#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/data/UserDataModels.h"
#include "tests/support/AppTest.h"
#include "tests/support/game/Player.h"

namespace test {

/// A test sets up what it needs, and then calls `player.Launch()`. Any warning or error in the log fails it.
class GameTest : public AppTest {
protected:
    void TearDown() override {
        Quit();
        EXPECT_THAT(Problems(), testing::IsEmpty());
    }

    static GameScene::GameContext& Game() { return Player::Game(); }
    static Data::UserDataModel& Statistics() { return Data::UserDataModels::Instance()->UserData(); }
    static Data::UserSkinsDataModel& Skins() { return Data::UserDataModels::Instance()->UserSkins(); }
    static int Coins() {
        return VeskEngineCore::UserWallet::Instance()->GetCurrencyBalance(Data::AppConstants::SoftCurrency1Id);
    }
    static void AddCoins(int amount) {
        VeskEngineCore::UserWallet::Instance()->AddCurrency(Data::AppConstants::SoftCurrency1Id, amount);
    }
    /// For the rounds to come, there is no tutorial hand.
    static void SkipTutorial() { Statistics().SetNumRoundsPlayed(Data::AppConstants::FTUENumRounds); }

    Player player{*this};
};

}  // namespace test
