/*
 * Covers the helpers that other code leans on: timestamps, lifecycle events, preferences, child
 * processes, URIs, enum flags, digests, cultures, hashing and change notices. The tests that need
 * a controlled clock, a restart or the log use the application fixture, and the others stand
 * alone. Most cases sit on a boundary, such as the last millisecond of year 9999 or the longest
 * argument text accepted, so the numbers in them are chosen with care and should not be rounded.
 */
#include <set>
#include <vector>

#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/foundation/preferences/EnginePreferences.h"
#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "kit/foundation/util/CommandLine.h"
#include "kit/foundation/util/CryptoUtil.h"
#include "kit/foundation/util/CultureUtil.h"
#include "kit/foundation/util/EnumUtils.h"
#include "kit/foundation/util/PropertyUpdatedNotifier.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/foundation/util/UriUtils.h"
#include "kit/foundation/values/HashCode.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

using UtilityTest = test::AppTest;

TEST_F(UtilityTest, TimestampsAreCutTowardsZeroAndDatesStopAtTheEndsOfTheirRange) {
    using namespace TimeUtil;
    Clock().SetUtcOffset(1h);
    // Half a second before the epoch is cut to 0, where rounding down would give -1.
    EXPECT_EQ(DateTimeToTimestamp(Epoch() - 500ms), 0);
    // The clock was set one hour ahead of UTC, so 02:00 local time is 01:00 UTC, or 3600 seconds.
    EXPECT_EQ(DateTimeToTimestamp(base::DateTime({1970, 1, 1, 2}, base::DateTimeKind::Local)), 3600);
    // 2.0625 seconds are 2062.5 milliseconds, which round up to 2063.
    EXPECT_EQ(TimestampToDateTime(2.0625), Epoch() + 2063ms);
    // This is the last millisecond of the year 9999. One more, two lines down, already gives the
    // maximum.
    EXPECT_EQ(MillisecondsTimestampToDateTime(253402300799999).ToString("yyyy ss.fffffff"), "9999 59.9990000");
    // This lies more than 3000 years before 1970 and thus before year 1, so the result is the
    // default date.
    EXPECT_EQ(MillisecondsTimestampToDateTime(-1e14), base::DateTime());
    EXPECT_EQ(MillisecondsTimestampToDateTime(253402300800000), base::DateTime::Max());
    // Multiplied by 10,000 ticks per millisecond this comes just under the largest 64-bit integer,
    // so the range has to be checked without overflowing.
    EXPECT_EQ(MillisecondsTimestampToDateTime(922337203685477), base::DateTime::Max());
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("timestamp max ticks"), HasSubstr("timestamp max ms")));

    EXPECT_EQ(CurrentTime(), 0);
    // The override is a fixed instant: advancing the clock by an hour afterwards does not move the
    // time from 90.
    SetOverrideDateTimeUtc(CurrentDateTime() + 90s);
    Clock().Advance(1h);
    EXPECT_EQ(CurrentTime(), 90);
}

TEST_F(UtilityTest, TheLifecycleRaisesEveryCallToEachHandlerWhicheverOneFails) {
    ApplicationLifecycle lifecycle;
    std::vector<std::string> heard;
    const auto first = lifecycle.Paused().Subscribe([&](bool paused) { heard.push_back(paused ? "1 on" : "1 off"); });
    const auto failing = lifecycle.Paused().Subscribe([](bool) { throw base::Exception("broken"); });
    const auto third = lifecycle.Paused().Subscribe([&](bool paused) { heard.push_back(paused ? "3 on" : "3 off"); });
    lifecycle.Pause(true);
    // The second handler threw, yet the third was still called. The exception ends up in the log
    // and does not reach the caller of Pause.
    EXPECT_THAT(heard, ElementsAre("1 on", "3 on"));
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("Encountered exception in event handler: "), HasSubstr("broken")));

    int starts = 0, stops = 0;
    const auto started = lifecycle.Started().Subscribe([&] { ++starts; });
    auto stopped = lifecycle.Stopped().Subscribe([&] { ++stops; });
    lifecycle.Start();
    lifecycle.Start();
    // Resetting the handle ends the subscription, so the Stop that follows is not heard. Start, by
    // contrast, is raised again for a repeated call.
    stopped.Reset();
    lifecycle.Stop();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 0);
}

TEST_F(UtilityTest, EnginePreferencesKeepWideNumbersExactlyAcrossARestart) {
    EnginePreferences preferences;
    preferences.SetInt("", 1);
    EXPECT_FALSE(preferences.IsChanged());
    preferences.SetLong("long", INT64_MIN);
    preferences.SetDouble("third", 1.0 / 3);
    preferences.SetBool("flag", true);
    preferences.SetFloat("quarter", 0.25f);
    preferences.SetString("word", "ten");
    preferences.SetString("huge", "99999999999999999999");
    EXPECT_TRUE(preferences.IsChanged());
    preferences.Save();
    Restart();
    // The log is emptied so that the later check sees only what reading the preferences writes.
    ClearLog();

    EXPECT_EQ(preferences.GetLong("long"), INT64_MIN);
    EXPECT_EQ(preferences.GetDouble("third"), 1.0 / 3);
    // A flag is stored as the number 1 and can be read as an int as well.
    EXPECT_EQ(preferences.GetInt("flag"), 1);
    EXPECT_TRUE(preferences.GetBool("flag"));
    EXPECT_EQ(preferences.GetFloat("quarter"), 0.25f);
    // Text that is no number gives the caller's default, and these two reads together log a single
    // problem.
    EXPECT_EQ(preferences.GetDouble("word", 2), 2);
    EXPECT_EQ(preferences.GetLong("word", 3), 3);
    // This text is a number, but far above the 64-bit maximum of about 9.2e18. That throws instead
    // of giving the default.
    EXPECT_THROW(preferences.GetLong("huge"), base::OverflowException);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("FormatException: ")));

    preferences.Save();
    preferences.DeleteAll();
    EXPECT_TRUE(preferences.IsChanged());
    EXPECT_FALSE(preferences.HasKey("long"));
    EXPECT_TRUE(preferences.GetBool("flag", true));
}

TEST(InMemoryPreferences, AKeyHoldsOneKind) {
    InMemoryPreferences preferences;
    preferences.SetInt("k", 1);
    preferences.SetLong("k", 2);
    // SetLong replaced the int under the same key, so reading it as an int finds nothing and
    // returns the default.
    EXPECT_EQ(preferences.GetInt("k", -1), -1);
    EXPECT_EQ(preferences.GetLong("k"), 2);
    preferences.Save();
    // Deleting a key that was not there still counts as a change, even right after Save.
    preferences.DeleteKey("nowhere");
    EXPECT_TRUE(preferences.IsChanged());
}

TEST_F(UtilityTest, ProgramsGetTheirArgumentsWithoutAShellAndMayFillBothPipes) {
    EXPECT_EQ(CommandLine::Run("printf", R"([%s] a  "b c" "" \"d\" e\f "g\\" $HOME;)").stdOut,
              R"([a][b c][]["d"][e\f][g\][$HOME;])");

    // The child writes 200,000 bytes to standard error before anything to standard output. That is
    // more than a pipe normally holds, so a parent that read one pipe to its end first would wait
    // forever.
    const auto flood = CommandLine::RunSpecific("sh", {"-c", "head -c 200000 /dev/zero >&2; echo; echo out; exit 3"});
    EXPECT_EQ(flood.exitCode, 3);
    // Standard output comes first although it was written last, and the blank line from the first
    // echo is not at the front.
    EXPECT_EQ(flood.combinedOutput, "out\n" + std::string(200'000, '\0') + "\n");

    EXPECT_THAT([] { CommandLine::RunAndThrowOnError("sh", R"(-c "echo bad >&2; exit 1")"); },
                testing::ThrowsMessage<base::Exception>(testing::StrEq("bad\n")));
    // 1536 characters are the longest argument text accepted, and one more is refused.
    EXPECT_FALSE(CommandLine::Run("true", std::string(1536, 'x')).exception);
    EXPECT_THROW(CommandLine::RunAndThrowOnError("true", std::string(1537, 'x')), base::ArgumentException);
    // A program that cannot be started is reported in the result of Run, not thrown.
    EXPECT_TRUE(CommandLine::Run(DataPath("missing"), "").exception);
}

TEST(UriUtils, ReadsAndExtendsQueries) {
    using namespace UriUtils;
    // Pairs end at & or ;, and the empty piece between && is skipped. Only the first = divides a
    // pair, so a keeps the value "1=2", and the fragment is not read.
    EXPECT_THAT(GetQueryInfoList("https://example.com/?a=1=2&&b;c=#d=4").value(),
                ElementsAre(Pair("a", "1=2"), Pair("b", ""), Pair("c", "")));
    EXPECT_FALSE(GetQueryInfoList("path?a=b:c"));
    // The query is open but holds nothing, so the first pair follows the question mark without an
    // &.
    EXPECT_EQ(AddQueryInfoList("https://example.com/?", {{"x", "1"}, {"y", ""}}), "https://example.com/?x=1&y=");
    // The new pair goes in front of the fragment, since text after # is no longer part of the
    // query.
    EXPECT_EQ(AddQueryInfoList("https://example.com/?a#top", {{"x", "1"}}), "https://example.com/?a&x=1#top");
}

TEST(UriUtils, EscapesAPathSegmentThatCanNeitherSplitNorClimb) {
    // Dots are escaped only where "." or ".." is the whole segment. In "../x" the escaped slash
    // already keeps the text in one piece.
    for (auto [text, segment] : {std::pair{"weekly", "weekly"},
                                 {"a b/c?d#e%", "a%20b%2Fc%3Fd%23e%25"},
                                 {".", "%2E"},
                                 {"..", "%2E%2E"},
                                 {"...", "..."},
                                 {"../x", "..%2Fx"},
                                 {"", ""}})
        EXPECT_EQ(UriUtils::EscapePathSegment(text), segment) << text;
}

// Five is the union of One and Four, which gives the tests a member that is not a single bit.
enum class Bits { None = 0, One = 1, Two = 2, Four = 4, Five = 5 };

constexpr auto EnumNames(Bits) {
    using enum Bits;
    return base::NameTable<Bits>({{Five, "Five"}, {None, "None"}, {One, "One"}, {Two, "Two"}, {Four, "Four"}});
}

TEST(EnumUtils, TakesFlagsApart) {
    using enum Bits;
    // By default the zero member and the unions are left out, so 5 comes apart into 1 and 4.
    EXPECT_THAT(EnumUtils::GetFlags(Five), ElementsAre(One, Four));
    // The members come in ascending order, although the name table lists Five first.
    EXPECT_THAT(EnumUtils::GetFlags(Five, {.includeZero = true, .includeUnions = true}),
                ElementsAre(None, One, Four, Five));
    EXPECT_THAT(EnumUtils::GetFlagsIndividual<Bits>(), ElementsAre(None, One, Two, Four));
}

TEST(CryptoUtil, MatchesThePublishedTestVectors) {
    EXPECT_EQ(base::ToHex(CryptoUtil::ComputeSHA1Hash("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(base::ToHex(CryptoUtil::ComputeHMACSHA256Hash("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(base::ToHex(base::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(CultureUtil, KnowsTheEnginesLanguages) {
    // The lookup ignores case, and the result carries the usual spelling of the name.
    EXPECT_EQ(CultureUtil::GetCultureInfo("DE-at"), (CultureInfo{"de-AT", "German"}));
    EXPECT_THROW(CultureUtil::GetCultureInfo("xx"), CultureNotFoundException);
}

TEST(HashOf, TakesWhatStdHashKnowsBeforeWalkingTheElements) {
    // A type that std::hash knows hashes as its own equality wants, also where it could be walked.
    const std::vector<bool> flags{true, false, true};
    EXPECT_EQ(HashOf(flags), std::hash<std::vector<bool>>()(flags));
    // A range that std::hash does not know folds its elements in order.
    EXPECT_EQ(HashOf(std::set<int>{2, 1}), HashFields(1, 2));
}

TEST(PropertyUpdatedNotifier, NotifiesOnlyOfAChange) {
    struct Lamp : PropertyUpdatedNotifier<Bits> {
        // The notifier gets the field itself and stores the new value before raising the event, so
        // a handler that reads level sees 3.
        bool SetLevel(int value) { return TryNotifyPropertyUpdated(level, value, Bits::Two); }
        int level = 0;
    } lamp;
    std::vector<int> seen;
    const auto watching = lamp.PropertyUpdated().Subscribe([&](Bits) { seen.push_back(lamp.level); });
    // 0 equals the initial level and the second 3 changes nothing, which leaves one notice.
    for (const int level : {0, 3, 3}) lamp.SetLevel(level);
    EXPECT_THAT(seen, ElementsAre(3));
}

}  // namespace
}  // namespace Qorva
