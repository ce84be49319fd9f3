/*
 * Checks JSON text made from and read into described structs, then the key-value store that keeps
 * preferences on disk. The JSON tests compare bags through ToJson, since Bag has no equality of
 * its own. The Preferences tests change the application's store, let frames pass or restart, and
 * read the values back from disk, through a second KeyValueStore on the same path or after the
 * restart.
 */
#include <atomic>
#include <cmath>
#include <filesystem>
#include <future>
#include <thread>

#include "base/files/Files.h"
#include "platform/engine/storage/FieldJson.h"
#include "tests/support/AppTest.h"
#include "tests/support/HeldWrites.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

enum class Size { Small, Large = 7 };

struct Item {
    void DescribeFields(Fields& fields) {
        fields("Id", id);
        fields("_weight", weight);
    }
    bool operator==(const Item&) const = default;

    int id = 0;
    float weight = 0.5f;
};

struct Bag {
    void DescribeFields(Fields& fields) {
        fields("_name", name);
        fields("_serial", serial);
        fields("_open", open);
        fields("_size", size);
        fields("Items", items);
    }
    void OnAfterDeserialize() { ++reads; }

    std::string name = "bag";
    std::int64_t serial = 0;
    bool open = false;
    Size size = Size::Small;
    std::vector<Item> items;
    // Left out of DescribeFields, so it is not in the JSON and comparisons through ToJson miss it.
    int reads = 0;
};

TEST(FieldJson, WritesInDeclaredOrderAndReadsBackEqual) {
    // The serial is 2^53 + 1, which a double would round to 9007199254740992, so integers must not
    // pass through one. JSON has no literal for infinity, yet that weight must come back too.
    const Bag bag{"é\"\n", 9007199254740993, true, Size::Large, {{1, 0.1f}, {2, 7.038531e-26f}, {3, -INFINITY}}};
    const std::string json = ToJson(bag);
    EXPECT_THAT(json, testing::StartsWith(R"({"_name":"é\"\n","_serial":9007199254740993,"_open":true,"_size":7,)"
                                          R"("Items":[{"Id":1,"_weight":0.1},)"));
    const auto copy = FromJson<Bag>(json);
    EXPECT_EQ(copy.items, bag.items);
    EXPECT_EQ(ToJson(copy), json);
}

TEST(FieldJson, OverwritesOnlyWhatTheTextNames) {
    Bag bag{.serial = 5, .items = {{1, 9}, {2, 9}}};
    // The unknown name is skipped, null leaves the name alone and 3.0 counts as the integer 3. The
    // array is replaced whole: its one new Item has the default weight 0.5, not the 9 of the Item
    // that stood there.
    FromJsonOverwrite(R"({"unknown":[1],"_name":null,"Items":[{"Id":3.0}]})", bag);
    EXPECT_EQ(ToJson(bag), ToJson(Bag{.serial = 5, .items = {{3, 0.5f}}}));
    EXPECT_EQ(bag.reads, 1);
}

TEST(FieldJson, RefusesBadInputAndChangesNothing) {
    const std::string deep = R"({"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // Some of these fail late: the name "new" is valid before the 1 that is no bool, and must not
    // stick. 2147483648 is one above the largest int, and 1e300 is beyond float. The length 4
    // keeps the text after the zero byte, which would otherwise end the string at a valid {}.
    const std::string texts[] = {"",
                                 "[]",
                                 R"({"_name":"cut)",
                                 "{} x",
                                 std::string("{}\0x", 4),
                                 deep,
                                 R"({"_name":"new","_open":1})",
                                 R"({"Items":[{"Id":2147483648}]})",
                                 R"({"Items":[{"Id":1.5}]})",
                                 R"({"Items":[{"_weight":"1"}]})",
                                 R"({"Items":[{"_weight":1e300}]})",
                                 R"({"Items":[4]})"};
    for (const auto& text : texts) {
        Bag bag;
        EXPECT_THROW(FromJsonOverwrite(text, bag), JsonException) << text.substr(0, 40);
        EXPECT_EQ(ToJson(bag), ToJson(Bag()));
    }
}

class Preferences : public test::AppTest {
protected:
    static KeyValueStore& Store() { return Application::Preferences(); }
    const std::string path = DataPath("preferences.json");
};

TEST_F(Preferences, AreOnDiskAtTheEndOfTheFrameAndPrivate) {
    Store().SetInt("count", 3);
    Store().SetFloat("volume", 0.1f);
    // A key holds one value: the string replaces the integer, and GetInt then gives its fallback.
    Store().SetInt("name", 1);
    Store().SetString("name", "Åsa");
    Step();

    const KeyValueStore reread(path);
    EXPECT_EQ(reread.GetInt("count"), 3);
    EXPECT_EQ(reread.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reread.GetString("name"), "Åsa");
    EXPECT_EQ(reread.GetInt("name", -1), -1);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(Preferences, TakeChangesFromAnyThreadWhileFramesSaveThem) {
    constexpr int kThreads = 4, kKeys = 200;
    // Declared before the threads, so it outlives them: each jthread joins when the vector is
    // destroyed.
    std::atomic<int> finished = 0;
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < kThreads; ++thread)
        writers.emplace_back([thread, &finished] {
            // Each thread has 200 keys of its own, so key 405 comes from thread 2 and holds 5.
            for (int key = 0; key < kKeys; ++key) Store().SetInt(std::to_string(thread * kKeys + key), key);
            ++finished;
        });
    while (finished < kThreads) Step();
    // The last changes may have come after the loop's final frame saved, so one more frame takes
    // them.
    Step();

    const KeyValueStore reread(path);
    for (int i = 0; i < kThreads * kKeys; ++i) ASSERT_EQ(reread.GetInt(std::to_string(i), -1), i % kKeys) << i;
}

TEST_F(Preferences, ADamagedFileIsSetAside) {
    Quit();
    base::ReplaceFile(path, R"({"integers":[{"key":"cou)");
    Restart();
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("preferences.json.damaged")));
    EXPECT_TRUE(base::FileExists(path + ".damaged"));

    Store().SetInt("count", 1);
    Restart();
    EXPECT_EQ(Store().GetInt("count"), 1);
}

TEST_F(Preferences, AFailingDiskIsLoggedOnceAndSavingResumes) {
    base::InjectFileFaults([](base::FileOperation, const std::string&) { return std::errc::no_space_on_device; });
    Store().SetInt("count", 1);
    StepFor(5s);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("No space left")));

    base::InjectFileFaults({});
    // Nothing is set again after the fault ends, so the 1 on disk comes from a retry of the
    // pending change.
    StepFor(1100ms);
    EXPECT_EQ(KeyValueStore(path).GetInt("count"), 1);
}

TEST_F(Preferences, SavingNowInAContinuationOfASaveIsRefusedAtOnceAndLeavesTheChangeForTheNextSave) {
    test::HeldWrites held;
    Store().SetInt("count", 1);
    const base::Task<void> saved = Store().Save();
    held.WaitUntilHeld();  // So that the continuation runs on the writing thread, once the write lands.
    std::string outcome = "returned";
    std::promise<void> continued;
    saved.OnDone([&](const base::Task<void>&) {
        Store().SetInt("count", 2);
        try {
            Store().SaveNow();
        } catch (const base::InvalidOperationException& error) {
            outcome = error.Message();
        }
        continued.set_value();
    });
    held.Release();
    // The future also orders the other thread's write to outcome before the read below.
    ASSERT_EQ(continued.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_THAT(outcome, testing::StartsWith("KeyValueStore::SaveNow() was called on the file writer's own thread"));

    Step();
    ASSERT_TRUE(base::FileWriter::Shared().Flush(10s));
    EXPECT_EQ(KeyValueStore(path).GetInt("count"), 2);
}

}  // namespace
}  // namespace engine
