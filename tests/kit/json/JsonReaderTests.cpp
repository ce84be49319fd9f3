/*
 * Exercises the pull reader, which walks through JSON text one token at a time, and the JsonString
 * values it hands out. Callers step in with the start methods, then take keys and values in the
 * order of the text; skipping a value returns its raw text. Strings stay escaped until someone
 * decodes them, so a bad escape shows up later than a bad token. Faults carry a location and a
 * masked excerpt of the text.
 */
#include "kit/json/JsonReader.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>
#include <unordered_set>

namespace Qorva {
namespace {

using base::Dictionary;
using base::List;
using testing::StrEq;
using testing::ThrowsMessage;

// Skips one value and returns the fault met on the way. Text that reads without a fault raises a
// logic_error, so a case cannot pass by accident.
ParseException FaultOf(std::string text) {
    try {
        JsonReader(text).IgnoreObject();
    } catch (const ParseException& fault) {
        return fault;
    }
    throw std::logic_error("No fault in " + text);
}

TEST(JsonReader, ReadsARecordLeniently) {
    // The reader accepts a no-break space and an em space as blanks, a comma before the first key,
    // and no comma at all between 1 and "b".
    JsonReader reader("\u00A0{,\"\\u0061\":1\u2003\"b\": [ ],\"c\":null, \"d\":[\"C:\\\\\",null],\"e\":false}");
    ASSERT_TRUE(reader.ReadObjectStart());
    EXPECT_EQ(*reader.ReadKey(), "a");
    EXPECT_EQ(reader.ReadInt(), 1);
    EXPECT_EQ(*reader.ReadKey(), "b");
    EXPECT_TRUE(reader.ReadArrayStart());
    // False means the array is empty, and its closing bracket has been consumed, so the next read
    // can be a key.
    EXPECT_FALSE(reader.ReadArrayInitial());
    reader.ReadKey();
    // Peek leaves the null in place for ReadDictionary, which takes it and returns an empty
    // result.
    EXPECT_EQ(reader.Peek(), JsonToken::Null);
    EXPECT_FALSE(reader.ReadDictionary());
    reader.ReadKey();
    // The backslash before the closing quote is itself escaped, so it must not be taken as
    // escaping the quote.
    EXPECT_THAT(*JsonReaderUtils::ParseList(reader, &JsonReader::ReadText), testing::ElementsAre("C:\\", std::nullopt));
    reader.ReadKey();
    EXPECT_EQ(reader.ReadBool(), false);
    EXPECT_FALSE(reader.ReadKey());
}

TEST(JsonReader, CopiesAndStringsOutliveTheirReader) {
    // Reading starts at offset 2, past the "xx".
    auto reader = std::make_unique<JsonReader>(R"(xx{"later": {"a":[1,true],"a":["\n"]} })", 2);
    reader->ReadObjectStart();
    const JsonString key = *reader->ReadKey();
    JsonReader copy = *reader;
    // The copy has a position of its own: skipping the object here does not move it. The skipped
    // text keeps both "a" members, while reading it into a value below keeps the last.
    EXPECT_EQ(reader->IgnoreObject(), R"({"a":[1,true],"a":["\n"]})");
    reader.reset();
    EXPECT_EQ(copy.ReadObject(), base::Value(Dictionary{{"a", List{"\n"}}}));
    EXPECT_EQ(key.ToString(), "later");
}

TEST(JsonReader, ReadsIntegersExactlyAndSaturates) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the digits must not pass
    // through one. Values out of range stop at the limit of the requested type: 1e10 fits in 64
    // bits but becomes INT32_MAX in 32. Fractions are cut towards zero, and a lone minus sign
    // reads as 0.
    const std::tuple<std::string, std::int64_t, std::int32_t> cases[] = {
        {"9007199254740993", 9007199254740993, INT32_MAX},
        {"-9223372036854775807", -INT64_MAX, INT32_MIN},
        {"9223372036854775808", INT64_MAX, INT32_MAX},
        {"-99999999999999999999", INT64_MIN, INT32_MIN},
        {"1e99999999999999999999", INT64_MAX, INT32_MAX},
        {"1e10", 10'000'000'000, INT32_MAX},
        {"-3.99", -3, -3},
        {"007", 7, 7},
        {"-", 0, 0}};
    for (const auto& [text, wide, narrow] : cases) {
        // The comma is needed because a number that runs into the end of the text is a fault.
        EXPECT_EQ(JsonReader(text + ",").ReadLong(), wide) << text;
        EXPECT_EQ(JsonReader(text + ",").ReadInt(), narrow) << text;
    }
}

TEST(JsonReader, ScalesTheDigitsByAPowerOfTen) {
    // 0.3 is worked out as 3 times 0.1, hence the last digit. The exponent -4294967296 would wrap
    // to 0 in 32 bits and give 1 instead of 0, and 0e400 must not become zero times infinity,
    // which is NaN.
    const std::pair<std::string, double> cases[] = {{"0.3", 0.30000000000000004},
                                                    {"-2.5E+3", -2500},
                                                    {"1.", 1},
                                                    {"1e", 1},
                                                    {"1e127", 1e127},
                                                    {"1e400", HUGE_VAL},
                                                    {"0e400", 0},
                                                    {"1e-4294967296", 0},
                                                    {"4.94065645841247E-324", 5e-324},
                                                    {"1." + std::string(400, '0'), 1}};
    for (const auto& [text, value] : cases) EXPECT_EQ(JsonReader(text + "]").ReadDouble(), value) << text;
    // The minus sign of a zero survives when a fraction or an exponent follows; a plain -0 reads
    // as an integer and loses it.
    for (const auto& [text, isNegative] : {std::pair{"-0.0]", true}, {"-0e5]", true}, {"-0]", false}, {"0.0]", false}})
        EXPECT_EQ(std::signbit(*JsonReader(text).ReadDouble()), isNegative) << text;
    EXPECT_EQ(JsonReader("0.1]").ReadFloat(), 0.1f) << "the nearest float";
    EXPECT_EQ(JsonReader("null]").ReadFloat(), std::nullopt);
}

TEST(JsonReader, NamesTheFault) {
    // Positions count characters, not bytes: in the second case é takes two bytes, yet nul is
    // found at 5.
    const std::pair<std::string, std::string> cases[] = {
        {"[1.x]", "Unexpected character after number"},
        {"[\"é\",nul,", "Unexpected string when null expected at '5'"},
        {"tru,", "Unexpected string when bool expected at '0'"},
        {R"({"a":1,})", "Unexpected token 'ObjectEnd' expected 'Text'"},
        {"[1 ?]", "Unexpected token 'Undefined' expected 'Comma'"},
        {"[:", "Unexpected token: Colon"},
        {"12", "Unexpected end of text"},
        {R"("a\)", "Unexpected end of text"},
        {std::string(257, '['), "Arrays and objects are nested too deep"}};
    for (const auto& [text, message] : cases) EXPECT_EQ(FaultOf(text).Message(), message);
    EXPECT_NO_THROW(JsonReader(" null,").ReadNull());
    EXPECT_THAT([] { JsonReader("nil,").ReadNull(); },
                ThrowsMessage<ParseException>(StrEq("Unexpected string when null expected at '0'")));
    EXPECT_THAT([] { JsonReader("1,").ReadBool(); },
                ThrowsMessage<ParseException>(StrEq("Unexpected token 'Number' expected 'Null, True, False'")));
    // 256 levels are still accepted, one fewer than in the last case above.
    EXPECT_NO_THROW(JsonReader(std::string(256, '[') + std::string(256, ']')).ReadObject());
}

TEST(JsonReader, LocatesAFaultWithoutShowingSecrets) {
    const auto fault = FaultOf("[\n\"é\",\n\t123x" + std::string(40, 'y'));
    // The location gives the column before the line, both from zero: x is at column 4 of the third
    // line. Line breaks and tabs turn into spaces, the caret marks the fault, and 32 characters
    // follow it.
    EXPECT_EQ(fault.Location.ToString(), "(4,2) [ \"é\",  123^x" + std::string(31, 'y'));
    EXPECT_EQ(fault.LastToken, "123");

    const auto cutOff = FaultOf(R"({"token":")" + std::string(40, 's'));
    // The text breaks off inside a string value, and a star replaces each of its characters in the
    // context, the last token and the full text alike.
    EXPECT_EQ(cutOff.Location.Context, std::string(32, '*'));
    EXPECT_EQ(cutOff.LastToken, '"' + std::string(40, '*'));
    EXPECT_EQ(cutOff.Location.Text, R"({"token":")" + std::string(40, '*'));
}

TEST(JsonString, DecodesEscapesOnlyWhenAsked) {
    const JsonString text(R"(a\u0041\ud83d\ude00)");
    EXPECT_EQ(text, "aA😀");
    // Length counts UTF-16 units after decoding: a, A and the two surrogates of the emoji.
    EXPECT_EQ(text.Length(), 4u);
    // Two JsonStrings compare by their raw text, so an escaped and a plain spelling differ, while
    // the comparison with ordinary text above decodes first.
    EXPECT_NE(text, JsonString("aA😀"));

    // Reading succeeds and the fault waits for ToString. Position 23 counts from the start of the
    // whole text, not of this string, and the neighbouring secret is masked in the message.
    const JsonString bad = *JsonReader(R"({"secret":"hush","a":"\q"})", 21).ReadString();
    EXPECT_THAT([&] { bad.ToString(); },
                ThrowsMessage<base::ArgumentException>(
                    StrEq(R"(Invalid escape sequence 'q' at pos 23.  String: {"secret":"***","a":"\q"})")));
    EXPECT_THAT(
        [] { JsonString(R"(\u00x0)").Length(); },
        ThrowsMessage<base::ArgumentException>(StrEq(R"(Invalid hex character at position 4.  String: \u00x0)")));
    for (const char* cutOff : {"a\\", "\\u00"}) EXPECT_THROW(JsonString(cutOff).ToString(), base::ArgumentException);
}

TEST(JsonString, HashesItsUnescapedUnitsSoThatEqualKeysMeetInAHashSet) {
    // The hash starts at 1 and is multiplied by 33 before each UTF-16 unit is added: "a" gives 33
    // + 97 = 130, and A after it gives 130 * 33 + 65 = 4355.
    const std::pair<const char*, std::int32_t> cases[] = {{"", 1},
                                                          {"a", 1 * 33 + 'a'},
                                                          {R"(a\u0041)", (1 * 33 + 'a') * 33 + 'A'},
                                                          {"😀", (1 * 33 + 0xD83D) * 33 + 0xDE00},
                                                          {"gvkontf", 1}};  // Wraps to 0, which means not worked out.
    for (const auto& [raw, hash] : cases) EXPECT_EQ(JsonString(raw).GetHashCode(), hash) << raw;
    EXPECT_EQ(JsonString(std::string(40, '~')).GetHashCode(), -18'512'463) << "wraps around in 32 bits";
    const JsonString shared("shared");
    // Declared after the string it uses, so the thread is joined before that string is destroyed.
    std::jthread other([&] { shared.GetHashCode(); });  // Either thread may be the one that works it out.
    EXPECT_EQ(shared.GetHashCode(), JsonString("shared").GetHashCode());

    std::unordered_set<JsonString> keys;
    JsonReader reader(R"({"a":1,"b":2,"a":3})");
    reader.ReadObjectStart();
    while (const auto key = reader.ReadKey()) {
        keys.insert(*key);
        // The value has to be skipped before the next key can be read.
        reader.IgnoreObject();
    }
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys.contains(JsonString("b")));
}

}  // namespace
}  // namespace Qorva
