/*
 * Checks the forgiving reader and the writer of the Json class. Malformed text yields null, for
 * the faulty part or for the whole, and bad numbers are logged; exceptions come from broken
 * Unicode escapes. Reader and writer share a nesting limit of 256, so what is written at that
 * depth can be read back.
 */
#include "kit/json/Json.h"

#include <sstream>

#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using base::Dictionary;
using base::List;
using base::Value;
using JsonTest = test::AppTest;

TEST_F(JsonTest, TellsIntegersFromDoublesAndKeepsTheLastOfARepeatedKey) {
    // Reading stops after the first complete value, so the words behind it do no harm. 1e0 counts
    // as a double although it has no decimal point.
    std::istringstream text(R"({"a":0, "b":[1.0, 1e0, true, null, "x"], "a":9007199254740993} ignored)");
    EXPECT_EQ(Json::Deserialize(text),
              Value(Dictionary{{"a", 9007199254740993}, {"b", List{1.0, 1.0, true, nullptr, "x"}}}));
}

TEST_F(JsonTest, PutsNullInThePlaceOfWhatIsMalformed) {
    // How much is lost depends on the fault. An unknown word costs its own value, a missing colon
    // the whole object, and a stray closing brace in a list is skipped. An unknown escape vanishes
    // with its character, so \q leaves nothing behind.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "null"},           {R"({"a":nul,"b":1})", R"({"a":null,"b":1})"},
        {R"({"a" 1})", "null"}, {R"({,,"a":1,,})", R"({"a":1})"},
        {R"({"a)", "null"},     {"[1,,2", "null"},
        {"[}3]", "[3]"},        {"[:", "null"},
        {"[1,:2]", "null"},     {R"("a\qb\éc\/")", R"("abc/")"},
        {R"("a\)", "null"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), expected) << text;
}

TEST_F(JsonTest, ReportsABadNumberAndGoesOn) {
    EXPECT_EQ(Json::Serialize(Json::Deserialize("[12x,9223372036854775808,1.2.3,4]")), "[null,null,null,4]");
    const auto stack = testing::Not(testing::IsEmpty());
    // Each bad number logs two entries, the message and then a stack trace, and leaves a null in
    // its place in the list.
    EXPECT_THAT(
        Log(), ElementsAre("QMiniJSON Int64.Parse threw an exception: FormatException: The number is malformed.", stack,
                           "QMiniJSON Int64.Parse threw an exception: OverflowException: The number does not "
                           "fit 64 bits.",
                           stack, testing::StartsWith("QMiniJSON Double.Parse threw an exception: "), stack));
}

TEST_F(JsonTest, ThrowsOnlyForABadUnicodeEscape) {
    EXPECT_THROW(Json::Deserialize(R"("\u12g4")"), base::FormatException);
    // An escape cut short by the end of the text throws a different exception from one with a
    // wrong digit.
    EXPECT_THROW(Json::Deserialize(R"("\u12)"), base::OverflowException);
}

TEST_F(JsonTest, GivesUpOnTextThatNestsTooDeep) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(Json::Serialize(Json::Deserialize(nested(256))), nested(256));
    // One level too many turns the whole result into null, not just the innermost list.
    EXPECT_TRUE(Json::Deserialize(nested(257)).IsNull());
    EXPECT_TRUE(Json::Deserialize(nested(100'000)).IsNull());
}

/// `inner`, nested `depth` times in lists and dictionaries by turns.
Value Nested(int depth, Value inner = 1) {
    for (int level = 0; level < depth; ++level) {
        // The innermost container is a list, so Nested(2) is {"a":[1]}.
        if (level % 2) {
            Dictionary outer;
            outer.Set("a", std::move(inner));
            inner = std::move(outer);
        } else {
            List outer;
            outer.push_back(std::move(inner));
            inner = std::move(outer);
        }
    }
    return inner;
}

TEST_F(JsonTest, WritesNullForWhatNestsDeeperThanTheReaderTakes) {
    // Depths 1'000 and 256 are both even, so both values have a dictionary outermost and their
    // upper 256 levels match kind for kind.
    EXPECT_EQ(Json::Deserialize(Json::Serialize(Nested(256))), Nested(256));
    // Compared as truth values: a failure would print the whole text.
    EXPECT_TRUE(Json::Serialize(Nested(1'000)) == Json::Serialize(Nested(256, nullptr)));
    EXPECT_TRUE(Json::SerializeHumanReadable(Nested(1'000)) == Json::SerializeHumanReadable(Nested(256, nullptr)));
}

TEST_F(JsonTest, SerializesEveryKindInAscii) {
    // Characters outside ASCII are escaped as UTF-16 units, which makes a surrogate pair of the
    // emoji, and the delete character is escaped too. The float is written as 0.1 without the
    // digits that widening to double would add, and the decimal keeps its trailing zero.
    const List values{"é😀\t\x1F\x7F\"",
                      u'x',
                      0.1f,
                      1e20,
                      -5,
                      UINT64_MAX,
                      *base::Decimal::Parse("1.50"),
                      base::DateTime::UnixEpoch(),
                      false};
    EXPECT_EQ(Json::Serialize(values), R"(["\u00e9\ud83d\ude00\t\u001f\u007f\"","x",0.1,1E+20,-5,)"
                                       R"(18446744073709551615,1.50,"01/01/1970 00:00:00",false])");
}

TEST_F(JsonTest, SpreadsOnlyObjectsOverLines) {
    const Dictionary dictionary{{"b", List{1, 2.5}}, {"c", Dictionary{}}};
    // A list stays on one line even inside an object, and an empty object still takes up an empty
    // line.
    EXPECT_EQ(JsonToStringWrapper{dictionary}.ToString(), "{\n\t\"b\" : [1,2.5],\n\t\"c\" : {\n\n\t}\n}");
}

}  // namespace
}  // namespace Qorva
