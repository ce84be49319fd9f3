// Plays the real game as newcomers whose taps scatter by a given time, and prints how they fare.

#include <algorithm>
#include <cstdio>

#include "framework/services/wallet/UserWallet.h"
#include "game/data/AppConstants.h"
#include "game/data/AppDataModels.h"
#include "game/data/UserDataModels.h"
#include "tests/support/game/Player.h"

namespace {

constexpr int kNewcomers = 11, kRoundsEach = 10;

struct Results {
    std::vector<int> scores, roundsToFirstBox, roundsToFirstRival;
};

// Sorts its own copy and takes the value at a rank rounded down, with no interpolation: 110 scores
// at 25 percent give index 109 * 25 / 100 = 27, and 11 values at 50 give index 5. The list must
// not be empty, since size() - 1 would wrap around.
int Quantile(std::vector<int> values, int percent) {
    std::ranges::sort(values);
    return values[(values.size() - 1) * percent / 100];
}

void PlayAsANewcomer(int seed, float scatterSeconds, Results& results) {
    test::AppHarness app;
    test::Player player(app, seed);
    app.Step(seed);  // The game seeds its generator from the frame count.
    player.Launch();
    const int price = Data::AppDataModels::Instance()->LootBoxData().GetCostForLootBoxNumber(1);

    int withoutBox = 0, behindAllRivals = 0;
    for (int round = 0; round < kRoundsEach; ++round) {
        results.scores.push_back(player.PlayRound(scatterSeconds));
        auto& saved = *Data::UserDataModels::Instance();
        withoutBox +=
            !VeskEngineCore::UserWallet::Instance()->CanAffordToSpend(Data::AppConstants::SoftCurrency1Id, price);
        // A tie with the rival still counts as being behind.
        behindAllRivals += saved.UserData().HighScore() <= saved.UserFakeLeaderBoardScores().GetScoreForPlayerIndex(0);
    }
    // Counts the rounds that ended short of the price, plus one: 3 such rounds give 4. A newcomer
    // who never gets there is recorded as 11, one more than the rounds played.
    results.roundsToFirstBox.push_back(withoutBox + 1);
    results.roundsToFirstRival.push_back(behindAllRivals + 1);
}

}  // namespace

int main() {
    std::puts("scatter   score: 25%  median  75%   rounds (median): to the first box  past the first rival");
    // Each scatter time gets fresh results: 11 newcomers of 10 rounds make 110 scores, but just 11
    // values in each of the two round lists.
    for (const int milliseconds : {40, 60, 80}) {
        Results results;
        for (int seed = 1; seed <= kNewcomers; ++seed) PlayAsANewcomer(seed, milliseconds / 1000.0f, results);
        std::printf("%4d ms %12d %7d %4d %36d %21d\n", milliseconds, Quantile(results.scores, 25),
                    Quantile(results.scores, 50), Quantile(results.scores, 75), Quantile(results.roundsToFirstBox, 50),
                    Quantile(results.roundsToFirstRival, 50));
    }
}
