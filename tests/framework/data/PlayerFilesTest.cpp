/*
 * Follows the player's files through seeding, saving, restarts, damage and a full disk. A changed
 * model is written by a later frame, on pause or at exit, first to a .tmp file that is then moved
 * over the old one. Injected faults make chosen file operations fail, and the tests compare the
 * file's exact text with the state in memory, since the two may differ while a write is still
 * owed.
 */
#include "base/files/Files.h"
#include "framework/data/DataModelsDebug.h"
#include "tests/framework/StartUpTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using namespace std::chrono_literals;
using base::FileOperation;

// Assigning n does not mark the model as changed, so a test that wants it saved has to call
// SetDirty() itself.
struct Tally final : UserDataModelBase {
    using UserDataModelBase::UserDataModelBase;
    void DescribeFields(engine::Fields& fields) override { fields("n", n); }
    int n = 0;
};

// The models are members, so the pointers handed out stay valid as long as this component. Their
// names give the files First.json and Second.json.
struct TwoTallies final : UserDataModelsContainer {
    TwoTallies() : UserDataModelsContainer("TwoTallies") {}
    std::vector<UserDataModelBase*> GetUserDataModels() override { return {&first, &second}; }
    Tally first{"First"}, second{"Second"};
};

struct PlayerFilesTest : test::StartUpTest {
    // The exact text that a save produces, without spaces: WalletWith(7) is
    // {"Items":[{"Id":1,"_count":7}]}.
    static std::string WalletWith(int coins) {
        return R"({"Items":[{"Id":1,"_count":)" + std::to_string(coins) + "}]}";
    }

    static void Fail(FileOperation failing, std::string pathEnd) {
        // Captures by value because the function stays installed after Fail() has returned. A
        // default std::errc lets the operation go ahead.
        base::InjectFileFaults([=](FileOperation operation, const std::string& path) {
            return operation == failing && path.ends_with(pathEnd) ? std::errc::no_space_on_device : std::errc();
        });
    }
};

TEST_F(PlayerFilesTest, AreSeededOnceWrittenOncePerChangedFrameAndReadBack) {
    StartUp();
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(7));

    // Counts moves, because a finished save ends with one. The counter is shared with the
    // installed function, which may outlive this scope.
    const auto writes = std::make_shared<int>();
    base::InjectFileFaults([writes](FileOperation operation, const std::string&) {
        *writes += operation == FileOperation::Move;
        return std::errc();
    });
    // Three changes within one frame touch no file; the next frames save them together, 7 + 3 =
    // 10, with a single move.
    for (int i = 0; i < 3; ++i) Wallet().AddCurrency(kCoins, 1);
    EXPECT_EQ(*writes, 0);
    Step(5);
    EXPECT_EQ(*writes, 1);
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(10));

    DataModelsDebug::ClearUserData();  // Never in Production.
    RestartApp();
    // The balance is still 10 and not the seeded 7, so the call to ClearUserData() left the file
    // alone.
    EXPECT_EQ(Wallet().GetCurrencyBalance(kCoins), 10);
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(PlayerFilesTest, AreWrittenOnPauseAndAtExitWithoutAnotherFrame) {
    StartUp();
    Wallet().SetCurrencyBalance(kCoins, 20);
    // No frame runs between the change and the check, so pausing has to write before it returns.
    App().SetPaused(true);
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(20));

    Wallet().SetCurrencyBalance(kCoins, 30);
    Quit();
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(30));
}

TEST_F(PlayerFilesTest, AFailingWriteKeepsTheOldFileIsLoggedOnceAndIsTriedAgain) {
    StartUp();
    // The fault hits the temporary file, so the old one is not touched and keeps its 7 coins.
    Fail(FileOperation::Write, ".tmp");
    Wallet().SetCurrencyBalance(kCoins, 20);
    StepFor(5s);
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(7));
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("UserWalletDataModel cannot be saved")));

    base::InjectFileFaults({});
    // Nothing changes the wallet again: the model still owes its save, and one frame after the
    // fault is gone is enough.
    Step();
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(20));
}

TEST_F(PlayerFilesTest, ADamagedFileIsSetAsideAndSeededAgain) {
    StartUp();
    // An empty file, one cut off inside a key, a list that is a number, and an Id that appears
    // twice.
    for (const std::string damaged :
         {"", R"({"Items":[{"Id":1,"_cou)", R"({"Items":7})", R"({"Items":[{"Id":2,"_count":1},{"Id":2}]})"}) {
        base::ReplaceFile(WalletFile(), damaged);
        ClearLog();
        RestartApp();

        EXPECT_TRUE(IsGameSceneOpen());
        EXPECT_THAT(Problems(), Contains(HasSubstr("UserWalletDataModel starts anew")));
        EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(7));
        EXPECT_EQ(base::ReadFile(WalletFile() + ".damaged"), damaged);
        // Removed so that the next turn cannot find the file set aside by this one.
        base::DeleteFile(WalletFile() + ".damaged");
    }
}

TEST_F(PlayerFilesTest, ADamagedFileThatCannotBeSetAsideIsNotWrittenOver) {
    StartUp();
    base::ReplaceFile(WalletFile(), "damaged");
    // The fault goes in between Restart() and StartUp(), so that it is in force when the damaged
    // file is found and should be moved away.
    Restart();
    Fail(FileOperation::Move, ".json");
    StartUp();
    Wallet().AddCurrency(kCoins, 1);
    StepFor(2s);

    // The game plays on from the seed, 7 + 1 = 8, while the file keeps the one copy of the damaged
    // text.
    EXPECT_EQ(Wallet().GetCurrencyBalance(kCoins), 8);
    EXPECT_EQ(base::ReadFile(WalletFile()), "damaged");
}

TEST_F(PlayerFilesTest, OneFilesTroubleLeavesTheOthersAlone) {
    StartUp();
    const std::string second = DataPath("UserDataModels/Second.json");
    base::ReplaceFile(DataPath("UserDataModels/First.json"), "damaged");
    base::ReplaceFile(second, R"({ "n": 2 })");
    Fail(FileOperation::Write, "First.json.tmp");

    auto& tallies = Canvas().AddComponent<TwoTallies>();
    UserDataModelsLoader({tallies}, nullptr).InitializeAsync();
    Step(2);
    EXPECT_EQ(tallies.second.n, 2);
    // The spaces show that loading did not write the file again; a save would have left {"n":2}.
    EXPECT_EQ(base::ReadFile(second), R"({ "n": 2 })");

    tallies.second.n = 3;
    tallies.second.SetDirty();
    Step();
    EXPECT_EQ(base::ReadFile(second), R"({"n":3})");
    EXPECT_THAT(Problems(), Contains(HasSubstr("First cannot be saved yet")));

    // The failed write is seen by a later frame, which hands the file over again; once the disk works, it lands.
    base::InjectFileFaults({});
    // SetDirty() is not needed here: the save of First is still owed, and it writes the value of
    // the moment, 4.
    tallies.first.n = 4;
    Step(2);
    EXPECT_EQ(base::ReadFile(DataPath("UserDataModels/First.json")), R"({"n":4})");
}

TEST_F(PlayerFilesTest, AFirstStartOnAFullDiskPlaysFromTheSeed) {
    Fail(FileOperation::CreateFolder, "UserDataModels");
    StartUp();
    EXPECT_TRUE(IsGameSceneOpen());
    EXPECT_EQ(Wallet().GetCurrencyBalance(kCoins), 7);

    base::InjectFileFaults({});
    // The folder could not be made at the start, so this frame has to create it as well as write
    // the seed.
    Step();
    EXPECT_EQ(base::ReadFile(WalletFile()), WalletWith(7));
}

TEST_F(PlayerFilesTest, AListModelReplacesByIdAndIsDirtyOnlyAfterAChange) {
    UserWalletDataModel model;
    model.RemoveItem(1);
    EXPECT_FALSE(model.IsDirty());

    // The second item with Id 1 takes the place of the first but goes to the end, so the order
    // becomes 2, 1.
    for (const UserWalletItem item : {UserWalletItem{{1}, 10}, {{2}, 20}, {{1}, 30}}) model.AddItem(item);
    EXPECT_TRUE(model.IsDirty());
    EXPECT_EQ(engine::ToJson(model), R"({"Items":[{"Id":2,"_count":20},{"Id":1,"_count":30}]})");
    model.RemoveItem(2);
    EXPECT_EQ(model.GetItemById(2), nullptr);
    EXPECT_EQ(model.GetItemById(1)->Count, 30);
}

}  // namespace
