/*
 * Checks the conversions between values and text: numbers, enum names, placeholders, Unicode and
 * line breaks. Most tests run tables of inputs and expected results, where neighbouring rows mark
 * the two sides of a limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/text/Format.h"

namespace base {
namespace {

enum class Fruit { Apple = 1, Pear };

// The unnamed parameter selects the table for Fruit. The function stands in the same namespace as
// the enum so that templates can find it through the argument's type.
constexpr auto EnumNames(Fruit) {
    return NameTable<Fruit>({{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}});
}

TEST(Numbers, AreFormattedByPattern) {
    // An empty pattern keeps 15 significant digits, so 0.1 + 0.2 reads 0.3, and it changes to an
    // exponent at 0.00001 and at 1E+15. R gives enough digits to read the same double back. F2
    // rounds halves away from zero by the decimal digits: 1.005 gives 1.01, although the stored
    // double lies slightly below.
    const std::tuple<double, const char*, const char*> cases[] = {{0, "", "0"},
                                                                  {-0.0, "", "0"},
                                                                  {0.1 + 0.2, "", "0.3"},
                                                                  {0.0001, "", "0.0001"},
                                                                  {0.00001, "", "1E-05"},
                                                                  {-1.5e-7, "", "-1.5E-07"},
                                                                  {1e14, "", "100000000000000"},
                                                                  {1e15, "", "1E+15"},
                                                                  {999999999999999.9, "", "1E+15"},
                                                                  {123456.789012345, "", "123456.789012345"},
                                                                  {-0.00025, "", "-0.00025"},
                                                                  {1.0 / 3, "", "0.333333333333333"},
                                                                  {1e300, "", "1E+300"},
                                                                  {NAN, "F2", "NaN"},
                                                                  {-INFINITY, "", "-Infinity"},
                                                                  {0.1 + 0.2, "R", "0.30000000000000004"},
                                                                  {0.1, "R", "0.1"},
                                                                  {4.5, "F2", "4.50"},
                                                                  {1.005, "F2", "1.01"},
                                                                  {99.999, "F2", "100.00"},
                                                                  {-0.001, "F2", "0.00"},
                                                                  {0.005, "F2", "0.01"},
                                                                  {0, "##.##", ""},
                                                                  {0.5, "#.##", ".5"},
                                                                  {12.345, "##.#", "12.3"},
                                                                  {0.4, "#", ""},
                                                                  {2.5, "#", "3"},
                                                                  {1200, "#.##", "1200"},
                                                                  {0, "0", "0"},
                                                                  {7, "00.0#", "07.0"}};
    // In a pattern, 0 keeps a place that # leaves out: 7 with 00.0# gives 07.0, and 0.4 with #
    // gives nothing. A negative number that rounds to zero loses its sign, so -0.001 with F2 gives
    // 0.00.
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(FormatNumber(value, pattern), text) << pattern;

    EXPECT_EQ(FormatNumber(0.1f), "0.1");
    // A float keeps 7 significant digits, so 1.6777216 is rounded to 1.677722.
    EXPECT_EQ(FormatNumber(16777216.0f), "1.677722E+07");
    // The smallest 64-bit integer has no positive counterpart, so its digits cannot be had by
    // negating it in its own type.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "#"), "-9223372036854775808");
    // D3 pads the digits and not the sign, giving -007; X2 turns 10 into 0A.
    EXPECT_EQ(FormatNumber(-7, "D3") + FormatNumber(10, "X2"), "-0070A");
    EXPECT_THROW(FormatNumber(1.0, "Q"), FormatException);
}

TEST(Numbers, AreParsedStrictly) {
    EXPECT_EQ(ParseInteger<int>(" +12\t"), 12);
    EXPECT_EQ(ParseInteger<unsigned>("-0"), 0u);
    // 2147483648 is one above the largest 32-bit integer and is refused, not wrapped.
    for (const char* text : {"", "-", "+-1", "1.0", "1 2", "2147483648"}) EXPECT_FALSE(ParseInteger<int>(text)) << text;

    EXPECT_EQ(ParseDouble(" -1.5E2 "), -150);
    // A number too small for a double becomes 0, while 1e999, too large for one, is refused below.
    EXPECT_EQ(ParseDouble("1e-999"), 0);
    EXPECT_EQ(ParseDouble("-Infinity"), -INFINITY);
    for (const char* text : {"", ".", "1e", "1e999", "inf", "--1", "0x10"}) EXPECT_FALSE(ParseDouble(text)) << text;
}

TEST(Format, FillsPlaceholdersWithInvariantText) {
    // Doubled braces stand for single ones, so the middle reads as a brace, the placeholder {0:F1}
    // and a brace.
    EXPECT_EQ(Format("{1}{{{0:F1}}}{1}", 2.0f, "-"), "-{2.0}-");
    // An enum value without a name prints its number, an empty optional prints nothing, and a
    // pointer prints what it points to.
    EXPECT_EQ(Format("{0} {1} {2} [{3}] {4} {5}", true, Fruit::Pear, Fruit{9}, std::optional<int>(),
                     std::make_shared<int>(3), std::chrono::seconds(-1)),
              "True Pear 9 [] 3 -00:00:01");
    // There is one argument, so {1} is out of range; the others are malformed.
    for (const char* format : {"{", "}", "{}", "{1}", "{x}", "{0"})
        EXPECT_THROW(Format(format, 1), FormatException) << format;
}

TEST(EnumNames, ParseByExactOrAnyCase) {
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
    EXPECT_EQ(ParseEnum<Fruit>("pear", LetterCase::Ignore), Fruit::Pear);
}

TEST(Unicode, CountsUtf16UnitsAndNeverCutsACharacter) {
    const std::string text = "aé€😀";
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(ToUtf16(text), u"aé€😀");
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    // The text has 1 + 1 + 1 + 2 units. A limit of 4 would split the emoji's surrogate pair, so
    // the cut falls before it.
    EXPECT_EQ(TruncateUtf16(text, 4), "aé€");

    // A stray continuation byte, a sequence cut short, an overlong form and an encoded surrogate
    // each become one replacement character, not one for each byte.
    for (const char* malformed : {"\x80", "\xE2\x82", "\xE0\x80\x80", "\xED\xA0\x80"})
        EXPECT_EQ(ToUtf32(malformed), U"\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string(1, 0xD83D)), "\uFFFD");
}

TEST(Strings, SplitAtEveryKindOfLineBreak) {
    // A \r\n pair is one break, while \r\r is two with an empty line between them. The break at
    // the end starts no further line.
    EXPECT_THAT(SplitLines("a\r\nb\r\rc\n"), testing::ElementsAre("a", "b", "", "c"));
    EXPECT_THAT(SplitLines(""), testing::IsEmpty());
}

}  // namespace
}  // namespace base
