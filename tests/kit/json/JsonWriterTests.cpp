/*
 * Checks the JSON writer through JsonFragment, which builds text call by call and also takes in
 * text that is already serialized. The writer keeps track of open groups and of whether a key, a
 * value or a comma is due, and spliced text updates the same state, so both ways of writing can be
 * mixed. Misuse of the calls throws InvalidOperationException, while malformed spliced text throws
 * ArgumentException with its position. Spliced text is laid out afresh, which lets fragments be
 * compared and hashed by their text.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <unordered_set>

#include "base/errors/Exception.h"
#include "kit/json/JsonFragment.h"

namespace Qorva {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(JsonWriter, WritesEveryKindOfValue) {
    JsonFragment json;
    json.ObjectBegin();
    // Control characters are escaped, including U+009F, which is the two bytes C2 9F here. The
    // slash and é pass unchanged, and the byte FF, which is not valid UTF-8, becomes the
    // replacement character.
    json.Put("text", "\t\x01\x7F\xC2\x9F/é\"\\\xFF");
    json.Put("string", std::string("s"));
    json.Put("absent", std::optional<std::string>());
    json.Put("present", std::optional(false));
    json.ObjectKey("numbers");
    json.ArrayBegin();
    json.Write(-7);
    json.Write(INT64_MIN);
    // Floats are written with up to seven significant digits and doubles with up to fifteen, so a
    // third comes out at two lengths. Negative zero loses its sign.
    json.Write(0.1f);
    json.Write(1.0f / 3);
    for (const double value : {1.0 / 3, 1e20, 0.00001, -0.0, std::nan(""), -HUGE_VAL}) json.Write(value);
    json.ArrayEnd();
    json.ObjectEnd();
    EXPECT_EQ(json.ToString(),
              R"({"text":"\t\u0001\u007F\u009F/é\"\\�","string":"s","absent":null,"present":false,"numbers":[-7,)"
              R"(-9223372036854775808,0.1,0.3333333,0.333333333333333,1E+20,1E-05,0,NaN,-Infinity]})");
}

TEST(JsonWriter, LaysOutWrittenAndSplicedTextAlike) {
    JsonFragment json(true);
    json.ObjectBegin();
    json.Put("a", 1);
    // The spliced text gets the writer's own line breaks and tabs at the current depth, and its
    // original spacing is dropped.
    json.PutSerialized("b", "[true, {}]");
    json.ObjectEnd();
    EXPECT_EQ(json.ToString(), "{\n\t\"a\":1,\n\t\"b\":[\n\t\ttrue,\n\t\t{\n\t\t\t\n\t\t}\n\t]\n}");
    EXPECT_EQ(JsonFragment(R"({"a":1,"b":[true,{}]})", true), json);
    // Without the flag the fragment is compact, so the same text loses its layout again.
    EXPECT_EQ(JsonFragment(json.Text()).ToString(), R"({"a":1,"b":[true,{}]})");
}

TEST(JsonWriter, RefusesMisuse) {
    // The starting text may leave groups open, and the fragment remembers them: "{" puts the
    // writer inside an object that waits for a key.
    const std::tuple<std::string_view, void (IJsonWriter::*)(), std::string> cases[] = {
        {"{", &IJsonWriter::WriteNull, "Attempted to write a value when an object key was expected."},
        {R"({"a":{)", &IJsonWriter::ObjectBegin, "Attempted to write a value when an object key was expected."},
        {"", &IJsonWriter::ArrayEnd, "Attempted to end an array while not in an array."},
        {"{", &IJsonWriter::ArrayEnd, "Attempted to end an array while inside an object."},
        {"", &IJsonWriter::ObjectEnd, "Attempted to end an object while not in an object."},
        {"[", &IJsonWriter::ObjectEnd, "Attempted to end an object while inside an array."}};
    for (const auto& [start, operation, message] : cases) {
        EXPECT_THAT([&] { std::invoke(operation, JsonFragment(start)); },
                    ThrowsMessage<base::InvalidOperationException>(StrEq(message)));
    }
}

TEST(JsonWriter, AnObjectOpenedAfterAKeyWantsKeysOfItsOwnSinceAValueWithoutOneWouldBeUnreadable) {
    for (const bool throughAnArray : {false, true}) {
        JsonFragment json;
        json.ObjectBegin();
        json.ObjectKey("a");
        // The key "a" is already used up by the array or the object that follows it. The inner
        // object must start out wanting a key, not carry over the outer one's readiness for a
        // value.
        if (throughAnArray) json.ArrayBegin();
        json.ObjectBegin();
        EXPECT_THAT([&] { json.Write(1); }, ThrowsMessage<base::InvalidOperationException>(
                                                StrEq("Attempted to write a value when an object key was expected.")))
            << json.ToString();
    }
}

TEST(JsonWriter, SerializedTextEndingInAColonTakesTheKeysValueNextSinceACommaThereWouldBeUnreadable) {
    JsonFragment members;
    // Text ending in a colon leaves the writer waiting for a value, so the 1 follows without a
    // comma. The comma comes before "b", once that value is complete.
    members.WriteSerialized(R"("a":)");
    members.Write(1);
    members.WriteSerialized(R"("b" :)");
    members.ArrayBegin();
    members.ArrayEnd();
    EXPECT_EQ(members.ToString(), R"("a":1,"b":[])");

    JsonFragment object;
    object.ObjectBegin();
    object.WriteSerialized(R"("a":)");
    object.Write(1);
    object.ObjectKey("b");
    // One splice can finish a value and open the next member: 2 belongs to "b", and "c" waits for
    // the null.
    object.WriteSerialized(R"(2, "c":)");
    object.WriteNull();
    object.ObjectEnd();
    EXPECT_EQ(object.ToString(), R"({"a":1,"b":2,"c":null})");
}

TEST(JsonWriter, SplicesMembersWithoutBracesAndSkipsEmptyText) {
    // Members are accepted without braces around them, so they can be spliced into an object that
    // is already open.
    const JsonFragment members(R"("a" : 1, "b":"\\\"\u00e9")");
    JsonFragment json;
    json.ObjectBegin();
    json.Write(JsonFragment());
    json.Write(members);
    json.WriteSerialized(" ");
    // Put with empty text leaves out the key as well, since a key without a value could not be
    // read.
    json.Put("left out", JsonFragment());
    json.PutSerialized("left out", "");
    json.Put("c", JsonFragment("{}"));
    // The array opened by this text stays open across calls: the 2 goes inside it, and the next
    // splice closes it.
    json.WriteSerialized(R"("d":[)");
    json.Write(2);
    json.WriteSerialized("]");
    json.ObjectEnd();

    std::string body = "body=";
    // WriteTo appends to the string and keeps what it already holds.
    json.WriteTo(body);
    EXPECT_EQ(body, R"(body={"a":1,"b":"\\\"\u00e9","c":{},"d":[2]})");
}

TEST(JsonWriter, RefusesSerializedTextThatWouldComeOutAsJsonNoReaderTakes) {
    // The index points to where the fault becomes certain. For "1." that is 2, the end of the
    // text, where a digit had to follow; for "[01]" it is the 1 after the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"1 true", "Unexpected token in serialized JSON string at index 2."},
        {"nullnull", "Unexpected token in serialized JSON string at index 4."},
        {"1.", "Serialized JSON string has a number that does not end in a digit at index 2."},
        {"[-]", "Serialized JSON string has a number that does not end in a digit at index 2."},
        {"1e+", "Serialized JSON string has a number that does not end in a digit at index 3."},
        {"- {}", "Serialized JSON string has a number that does not end in a digit at index 1."},
        {"[01]", "Serialized JSON string has a number with a leading zero at index 2."},
        {"-00", "Serialized JSON string has a number with a leading zero at index 2."},
        {"-.5", "Serialized json string has an unexpected decimal at index 1."},
        {"1.e5", "Serialized JSON string has an exponent without a digit before it at index 2."},
        {"-e5", "Serialized JSON string has an exponent without a digit before it at index 1."}};
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { JsonFragment{text}; },
                    ThrowsMessage<base::ArgumentException>(StrEq(message + "  String: " + text)));
    }
    // The near misses that must pass: a zero alone or before a point, and leading zeros in an
    // exponent. Numbers keep their spelling, and just the blanks between them go.
    EXPECT_EQ(JsonFragment("[0, -0, 10, 0.5, -1.25e-3, 1E+20, 2e05]").ToString(), "[0,-0,10,0.5,-1.25e-3,1E+20,2e05]");
}

TEST(JsonWriter, EmptySerializedTextWritesNoCommaSinceNothingWouldStandBeforeIt) {
    JsonFragment json;
    json.ArrayBegin();
    // Empty or blank text does not count as an element, so no comma is written before the 1 or
    // after it.
    json.WriteSerialized("");
    json.Write(1);
    json.WriteSerialized(" ");
    json.ArrayEnd();
    EXPECT_EQ(json.ToString(), "[1]");
}

TEST(JsonWriter, AFragmentCanBeCopiedMovedAndWrittenIntoItself) {
    const std::string text = '"' + std::string(60, 'x') + '"';
    JsonFragment original(text);
    JsonFragment copy = original;
    // The source is the very text being extended, so its growth must not disturb what is still to
    // be copied. The two values at the top level are separated by a comma.
    copy.Write(copy);
    EXPECT_EQ(copy.ToString(), text + ',' + text);
    EXPECT_NE(copy, original);
    copy = std::move(original);
    EXPECT_EQ(copy.ToString(), text);
}

TEST(JsonWriter, FragmentsOfTheSameTextHashAlikeSoThatASetKeepsOne) {
    const auto build = [](bool more) {
        JsonFragment json;
        json.ObjectBegin();
        json.Put("a", 1);
        if (more) json.Put("b", 2);
        json.ObjectEnd();
        return json;
    };
    // The hash is taken from the text after its blanks are dropped, so a fragment built by calls
    // and one read from spaced text agree.
    EXPECT_EQ(build(false).GetHashCode(), JsonFragment(R"({ "a" : 1 })").GetHashCode());
    const std::unordered_set<JsonFragment> fragments{build(false), build(true), JsonFragment(R"({"a":1})")};
    EXPECT_EQ(fragments.size(), 2u);
}

TEST(JsonWriter, ClearingForgetsTheTextAndTheOpenGroups) {
    JsonFragment json;
    json.ObjectBegin();
    json.Put("a", std::string(100, 'a'));
    // The object is still open here. If Clear kept that state, the 2 would be refused for want of
    // a key, and if it kept the memory of earlier values, a comma would come first.
    json.Clear();
    json.Write(std::int64_t{2});
    json.Write(true);
    EXPECT_EQ(json.ToString(), "2,true");
}

TEST(JsonWriter, NamesTheFaultInSerializedText) {
    // Indexes count UTF-16 units: the emoji takes places 1 and 2, so the backslash after it is at
    // 3. A hex escape that is cut off is reported at its u, a wrong digit at the digit itself, and
    // an unknown word at its first letter.
    const std::pair<std::string, std::string> cases[] = {
        {"1-2", "Serialized json string has - not at beginning or immediately after exponent at index 1."},
        {"1e2.5", "Serialized json string has an unexpected decimal at index 3."},
        {"1e+2E", "Serialized JSON string has a number with multiple exponents at index 4."},
        {"1x", "Unexpected character x in serialized JSON string at index 1."},
        {R"("\u123")", "Unexpected end of string where hex digit is expected in serialized JSON string at index 2."},
        {R"("\u12g4")", "Unexpected character g where hex digit expected in serialized JSON string at index 5."},
        {R"("😀\é")", R"(Unexpected escape sequence \é in JSON string at index 3.)"},
        {"\"\n\"", "Unescaped control character 10 found in JSON string at index 1."},
        {R"(null "")", "Unexpected string start in serialized json string at index 5."},
        {"[,", "Unexpected comma in serialized JSON string at index 1."},
        {"1 2", "Unexpected number start 2 in serialized json string at index 2."},
        {R"(["a":)", "Unexpected colon not after a string terminator for an object key at index 4."},
        {"{}[", "Unexpected array start in serialized JSON string at index 2."},
        {"[]{", "Unexpected object start in serialized JSON string at index 2."},
        {"[1,]", "Serialized JSON string will unexpectedly terminate an array at index 3."},
        {"[}", "Serialized JSON string will unexpectedly terminate an object at index 1."},
        {"tru", "Unexpected token in serialized JSON string at index 0."},
        {"'", "Unexpected character ''' in serialized JSON string at index 0."},
        {R"("a\)", "String unterminated in serialized JSON string."},
        {"1, ", "Ending comma in serialized JSON string."}};
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { JsonFragment{text}; },
                    ThrowsMessage<base::ArgumentException>(StrEq(message + "  String: " + text)));
    }
    // Index 16 is the closing brace in the text as passed in. In the message the secret is
    // replaced by three stars, so the brace stands one place earlier there.
    EXPECT_THAT([] { JsonFragment(R"({"token":"hush",})"); },
                ThrowsMessage<base::ArgumentException>(testing::EndsWith(R"(16.  String: {"token":"***",})")));
}

}  // namespace
}  // namespace Qorva
