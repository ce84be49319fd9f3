/*
 * Writes awkward values as JSON and reads them back, so that the kit's parsers are held against
 * each other and against nlohmann's. Each value becomes two texts, one from the streaming writer
 * and one from the object model, and both go through the streaming reader, the object model and
 * nlohmann. A last test feeds cut, mutated and very deeply nested text to the kit's parsers, where
 * nothing but an exception of the base family may come out.
 */
#include <nlohmann/json.hpp>
#include <random>

#include "kit/json/Json.h"
#include "kit/json/JsonFragment.h"
#include "kit/json/JsonReader.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using namespace std::string_literals;
using JsonRoundTrip = test::AppTest;

/// An array of the value, by the streaming writer and by the object model.
template <typename T>
std::array<std::string, 2> TextsOf(const T& value) {
    JsonFragment json;
    json.ArrayBegin();
    json.Write(value);
    json.ArrayEnd();
    return {json.ToString(), Json::Serialize(base::List{value})};
}

base::Value ModelElementOf(const std::string& text) {
    return Json::Deserialize(text).Get<base::List>().at(0);
}

TEST_F(JsonRoundTrip, AwkwardTextsComeBackEqualFromAllThreeParsers) {
    std::vector<std::string> values = {"",
                                       "a\0b"s,
                                       "\\",
                                       "\\\"",
                                       "\\u0041",
                                       "\b\f\n\r\t/",
                                       "\x7F\u0080\u009F\u00A0",
                                       "é日本😀\u2028\uFFFD",
                                       "{\"a\":[1]}",
                                       std::string(5000, '"')};
    // Moves each special piece through offsets 0 to 19 behind a run of plain letters, with a tail
    // of 0 to 4 more. With before = 7 the text is seven a's, the piece and two z's.
    for (std::size_t before = 0; before < 20; ++before)
        for (const char* special : {"", "\"", "\\", "\x1F", "é"})
            values.push_back(std::string(before, 'a') + special + std::string(before % 5, 'z'));

    for (const auto& value : values) {
        for (const auto& text : TextsOf(value)) {
            // Position 1 is just past the opening bracket, so the reader meets the bare value.
            EXPECT_EQ(JsonReader(text, 1).ReadText(), value);
            EXPECT_EQ(ModelElementOf(text).ToString(), value);
            EXPECT_EQ(nlohmann::json::parse(text)[0], value);
            EXPECT_EQ(JsonFragment(text).ToString(), text);
        }
    }
}

TEST_F(JsonRoundTrip, AwkwardNumbersComeBackEqualFromAllThreeParsers) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a parser that went through
    // double would return a neighbouring number.
    for (const std::int64_t value : {0L, -1L, 2147483648L, 9007199254740993L, INT64_MAX, INT64_MIN}) {
        for (const auto& text : TextsOf(value)) {
            EXPECT_EQ(JsonReader(text, 1).ReadLong(), value);
            EXPECT_EQ(ModelElementOf(text), base::Value(value));
            EXPECT_EQ(nlohmann::json::parse(text)[0], value);
        }
    }
    // The streaming reader scales its digits by a power of ten, which can cost the last bit: -0.3 is read as -3 * 0.1.
    const std::pair<double, double> doubles[] = {{0.1, 0.1},         {-0.3, -0.30000000000000004},
                                                 {1e15, 1e15},       {1e-5, 1e-5},
                                                 {0.0001, 0.0001},   {123456.789012345, 123456.789012345},
                                                 {1.5e300, 1.5e300}, {-1.23456789012345e-300, -1.23456789012345e-300}};
    for (const auto& [value, streamed] : doubles) {
        for (const auto& text : TextsOf(value)) {
            EXPECT_EQ(*JsonReader(text, 1).ReadDouble(), streamed) << text;
            EXPECT_EQ(ModelElementOf(text), base::Value(value));
            EXPECT_EQ(nlohmann::json::parse(text)[0], value);
        }
    }
}

/// Any failure but an exception of our own family ends the test; the sanitizers see the rest.
void ParseEveryWay(const std::string& text) {
    const std::function<void()> parsers[] = {[&] { JsonReader(text).ReadObject(); },
                                             [&] { JsonReader(text).IgnoreObject(); }, [&] { Json::Deserialize(text); },
                                             [&] { JsonFragment{text}; }};
    for (const auto& parse : parsers) {
        try {
            parse();
        } catch (const base::Exception&) {
        }
    }
}

TEST_F(JsonRoundTrip, DamagedTextNeverCrashesOrHangsAParser) {
    const std::string sample = R"({"a":[1,-2.5e+3,true,false,null],"token":{"é":"\"\\\u00e9\ud83d\ude00"},"c":[{}]})";
    // Every proper prefix lacks at least the last closing brace, so each must be refused, the
    // empty text included.
    for (std::size_t length = 0; length < sample.size(); ++length) {
        ParseEveryWay(sample.substr(0, length));
        EXPECT_THROW(JsonReader(sample.substr(0, length)).ReadObject(), ParseException) << length;
    }

    // The s suffix keeps the zero byte and the bytes after it, which a plain literal would lose.
    const std::string alphabet = "{}[]:,\"\\ue-.9 n\0\xC2\xF0\xA0"s;
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 1500; ++round) {
        std::string text = sample;
        // Putting one character in place of 0, 1 or 2 inserts, overwrites or shortens. The text
        // never becomes empty, so the modulo by its size never divides by zero.
        for (auto changes = random() % 4 + 1; changes > 0; --changes)
            text.replace(random() % text.size(), random() % 3, 1, alphabet[random() % alphabet.size()]);
        ParseEveryWay(text);
    }

    // A parser that recursed without a limit could run out of stack at 30,000 levels.
    for (const char* opener : {"[", R"({"a":)", "[}"}) {
        std::string deep;
        for (int level = 0; level < 30'000; ++level) deep += opener;
        ParseEveryWay(deep);
    }
}

}  // namespace
}  // namespace Qorva
