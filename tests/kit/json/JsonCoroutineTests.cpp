/*
 * Checks the JSON reader and writer that can be run as a coroutine, the writer against the text
 * that Json itself produces. The strict reader throws on malformed text, and the writer pauses
 * when its time slice is used up, which a fake clock makes countable.
 */
#include "base/process/Global.h"
#include "kit/json/Json.h"
#include "kit/json/JsonCoroutine.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using base::Dictionary;
using base::List;
using base::Value;

/// A millisecond passes with every reading.
struct RushingClock : test::ManualClock {
    // Time moves by readings instead of real speed, so the number of slices is the same on a slow
    // machine.
    base::TimeSpan Monotonic() const override { return now += 1ms; }
    mutable base::TimeSpan now{};
};

TEST(JsonCoroutine, ParsesStrictly) {
    EXPECT_EQ(JsonCoroutine::Deserialize(R"({"a":[1,1.5e3]})"), Value(Dictionary{{"a", List{1, 1500.0}}}));
    EXPECT_TRUE(JsonCoroutine::Deserialize("").IsNull());
    EXPECT_THROW(JsonCoroutine::Deserialize("[1,"), base::OverflowException);
    // This is one more than the largest signed 64-bit integer.
    EXPECT_THROW(JsonCoroutine::Deserialize("9223372036854775808"), base::OverflowException);
    EXPECT_THROW(JsonCoroutine::Deserialize("1e5"), base::FormatException);
}

TEST(JsonCoroutine, WritesWhatJsonWritesInSlicesOfFiveMilliseconds) {
    const base::GlobalsScope globals;
    base::Clock::Replace(std::make_shared<RushingClock>());
    const Value value =
        Dictionary{{"é", List(56, 2.5)}, {"nested", Dictionary{{"empty", Dictionary()}, {"n", nullptr}}}};

    std::string text;
    JsonCoroutine::Serializer serializer(value, text);
    serializer.MakeHumanReadable = true;
    int slices = 0;
    // The 56 list items and four dictionary entries make sixty elements; at six to a slice that is
    // ten slices.
    for (auto routine = serializer.Serialize(); routine.MoveNext();) ++slices;
    EXPECT_EQ(text, Json::SerializeHumanReadable(value));
    EXPECT_EQ(slices, 10);  // Sixty elements, and the sixth reading of a slice is past its end.

    text = "x";
    // Output is appended to the text, and a null at the top adds nothing, not even the word null.
    JsonCoroutine::Serialize(nullptr, text);
    JsonCoroutine::Serialize(value, text);
    EXPECT_EQ(text, "x" + Json::Serialize(value));
}

TEST(JsonCoroutine, WritesWhatNestsTooDeepAsNullAsJsonDoes) {
    Value deep = 1;
    for (int level = 0; level < 300; ++level) {
        List outer;
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    std::string text = "before ";
    JsonCoroutine::Serialize(deep, text);
    EXPECT_EQ(text, "before " + Json::Serialize(deep));
    // Of the 300 lists 256 are written, and null stands for the 257th and what it holds.
    EXPECT_EQ(text, "before " + std::string(256, '[') + "null" + std::string(256, ']'));
}

}  // namespace
}  // namespace Qorva
