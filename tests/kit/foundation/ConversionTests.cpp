/*
 * Checks the conversions from an untyped Value, the helpers that read dictionaries and sequences,
 * and AutoCache. Many checks contrast two kinds of calls: those that fall back to a default or
 * skip an entry, and those that throw. Each test builds its own data and shares no state with the
 * others.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <list>

#include "kit/foundation/collections/AutoCache.h"
#include "kit/foundation/collections/CollectionsUtil.h"
#include "kit/foundation/collections/Sequences.h"
#include "kit/foundation/conversion/StringUtil.h"

namespace Qorva {
namespace {

using base::Dictionary;
using base::List;
using base::Value;
using namespace ConvertInvariant;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

/// The result's text, or the name of what was thrown.
template <auto Convert>
std::string Outcome(const Value& value) {
    // An exception that does not derive from base::Exception escapes and fails the test. Every
    // instance of this template has the same signature, which lets the table below hold them as
    // plain function pointers.
    try {
        return base::ToText(Convert(value));
    } catch (const base::Exception& error) {
        return std::string(error.TypeName());
    }
}

TEST(ConvertInvariant, RoundsParsesOrSaysWhyNot) {
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the range is checked
    // after rounding: -128.4 becomes -128 and fits, while 127.5 becomes 128 and overflows. Text is
    // stricter than numbers: ToInt32 takes 2.5 but refuses "1.0". A grouping comma may follow a
    // digit but not lead, and ToDecimal takes a trailing minus but no exponent.
    const std::tuple<std::string (*)(const Value&), Value, std::string> cases[] = {
        {Outcome<ToInt32>, nullptr, "0"},
        {Outcome<ToInt32>, 2.5, "2"},
        {Outcome<ToInt32>, 3.5f, "4"},
        {Outcome<ToInt32>, *base::Decimal::Parse("-2.5"), "-2"},
        {Outcome<ToInt32>, true, "1"},
        {Outcome<ToInt32>, " +12 ", "12"},
        {Outcome<ToInt32>, "1.0", "FormatException"},
        {Outcome<ToInt32>, "2147483648", "OverflowException"},
        {Outcome<ToInt32>, 2147483647.5, "OverflowException"},
        {Outcome<ToInt32>, NAN, "OverflowException"},
        {Outcome<ToInt32>, List(), "InvalidCastException"},
        {Outcome<ToInt64>, 9223372036854775808.0, "OverflowException"},
        {Outcome<ToUInt64>, -1, "OverflowException"},
        {Outcome<ToByte>, u'A', "65"},
        {Outcome<ToSByte>, -128.4, "-128"},
        {Outcome<ToSByte>, 127.5, "OverflowException"},
        {Outcome<ToInt16>, "-32769", "OverflowException"},
        {Outcome<ToUInt16>, 65535, "65535"},
        {Outcome<ToUInt32>, -0.4, "0"},
        {Outcome<ToUInt32>, 4294967295.5, "OverflowException"},
        {Outcome<ToSingle>, " 2.5 ", "2.5"},
        {Outcome<ToSingle>, List(), "InvalidCastException"},
        {Outcome<ToDouble>, "1,234.5e-9", "1.2345E-06"},
        {Outcome<ToDouble>, ",1", "FormatException"},
        {Outcome<ToDouble>, u'A', "InvalidCastException"},
        {Outcome<ToDecimal>, "1,000.50-", "-1000.50"},
        {Outcome<ToDecimal>, "1e3", "FormatException"},
        {Outcome<ToDecimal>, 0.1f, "0.1"},
        {Outcome<ToDecimal>, 1e40, "OverflowException"},
        {Outcome<ToBoolean>, " TRUE ", "True"},
        {Outcome<ToBoolean>, 0.5, "True"},
        {Outcome<ToBoolean>, "1", "FormatException"},
        {Outcome<ToChar>, "é", "é"},
        {Outcome<ToChar>, 65536, "OverflowException"},
        {Outcome<ToChar>, true, "InvalidCastException"},
        {Outcome<ToDateTime>, "2024-03-15", "03/15/2024 00:00:00"},
        {Outcome<ToDateTime>, 5, "InvalidCastException"},
    };
    for (const auto& [convert, value, expected] : cases) EXPECT_EQ(convert(value), expected) << value.ToString();

    // Parentheses mean a negative amount, and a currency sign and grouping are accepted. Text
    // beyond the range of float gives the default.
    EXPECT_EQ(StringUtil::ParseFloat("(¤1,000.5)", 0), -1000.5f);
    EXPECT_EQ(StringUtil::ParseFloat("1e99", 7), 7);
}

TEST(CollectionsUtil, ReadersGiveTheDefaultOrThrowAsAsked) {
    using namespace CollectionsUtil;
    const Dictionary dict{{"big", 3'000'000'000},
                          {"null", nullptr},
                          {"text", "12"},
                          {"numbers", List{1, "x", 2.0}},
                          {"mixed", List{Dictionary{{"a", nullptr}}, "text", Dictionary()}}};

    // 3,000,000,000 is above the int maximum of 2,147,483,647, so GetInt gives the default, while
    // GetIntOrThrow further down throws.
    EXPECT_EQ(GetInt(dict, "big", -1), -1);
    EXPECT_EQ(GetLong(dict, "text"), 12);
    EXPECT_EQ(GetString(dict, "big"), "3000000000");
    EXPECT_EQ(GetString(dict, "null", "none"), "none");
    EXPECT_EQ(GetNullableBool(dict, "text"), std::nullopt);
    // GetOrDefault goes by the stored type and does not parse, so the text "12" gives the default,
    // whereas GetLong above reads it as 12.
    EXPECT_EQ(GetOrDefault<std::int64_t>(dict, "text", 5), 5);
    EXPECT_THAT(GetListOrDefault<std::int64_t>(dict, "numbers"), ElementsAre(1, 2));
    EXPECT_EQ(GetList(dict, "text"), std::nullopt);
    // Of the three entries the text is dropped even in this throwing form. Asking for int below
    // does throw, because "x" cannot be parsed.
    EXPECT_EQ(GetListOrThrow<Dictionary>(dict, "mixed").size(), 2u);
    EXPECT_THROW(GetListOrThrow<int>(dict, "numbers"), base::FormatException);
    EXPECT_THROW(GetIntOrThrow(dict, "big"), base::OverflowException);
    EXPECT_EQ(GetDouble(dict, "text"), 12.0);
    EXPECT_EQ(GetFloat(dict, "numbers", 0.5f), 0.5f);
    EXPECT_EQ(GetDecimal(dict, "big"), base::Decimal(3'000'000'000));
    EXPECT_EQ(GetFloatOrThrow(dict, "big"), 3e9f);
    EXPECT_EQ(GetDecimalOrThrow(dict, "text"), base::Decimal(12));
    EXPECT_THROW(GetDoubleOrThrow(dict, "numbers"), base::InvalidCastException);
    // The default does not cover a bad entry: one that cannot be converted to a string still
    // throws.
    EXPECT_THROW(GetDictionaryOrDefault<std::string>({{"all", dict}}, "all"), base::InvalidCastException);

    for (const auto& [key, message] :
         {std::pair{"gone", "The given dictionary does not have an entry for gone"},
          {"null", "The value for null in the dictionary was null."},
          {"text", "The value for text is not of type Dictionary: 12, actual type: String"}})
        EXPECT_THAT([&] { GetDictionaryOrThrow(dict, key); }, ThrowsMessage<base::Exception>(StrEq(message)));

    std::string visited;
    // The text "12" is converted and visited, but the null is skipped, although ToInt32 would turn
    // a null into 0.
    SafeForEach<std::int64_t>(dict, [&](const std::string& key, std::int64_t) { visited += key + " "; });
    EXPECT_EQ(visited, "big text ");
    EXPECT_EQ(GetCollectionAsString(GetListOrThrow(dict, "mixed")), "[ { a = null }, text, {  } ]");
}

TEST(CollectionsUtil, SequencesAndMaps) {
    using namespace CollectionsUtil;
    const std::vector<std::string> words = {"three", "one", "two"};
    // ssize is signed; with size the difference 3 - 5 would wrap round to a huge positive number.
    // "one" and "two" tie, and the first wins.
    const auto byLength = [](const auto& a, const auto& b) { return std::ssize(a) - std::ssize(b); };

    EXPECT_EQ(MinNoLinq(words, byLength).Value(), "one");
    // A list is cut off at its end, while the same range on a vector throws.
    EXPECT_THAT(GetRange(std::list{1, 2, 3}, 1, 9), ElementsAre(2, 3));
    EXPECT_THROW(GetRange(words, 1, 9), base::ArgumentOutOfRangeException);
    EXPECT_TRUE(IsEmpty(std::optional<List>()));
    EXPECT_EQ(CountElements(std::optional(words)), 3);

    const auto doubled = MapValues(std::map<std::string, int>{{"a", 1}, {"b", 2}}, [](int n) { return Value(n * 2); });
    EXPECT_TRUE(SameContents(doubled, Dictionary{{"b", 4}, {"a", 2}}));
    EXPECT_FALSE(SameContents(doubled, Dictionary{{"b", 4}, {"a", nullptr}}));

    Dictionary growing{{"a", 1}};
    const auto& view = AsReadOnly(growing);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(view)>>);
    growing.Set("b", 2);
    EXPECT_EQ(view.size(), 2u) << "a view, not a copy";
}

// OnError also governs exceptions from the caller's function: Skip turns them into an empty
// result, Throw lets them through.
TEST(CollectionsUtil, ConvertsWithAFunctionOfOnesOwn) {
    using namespace CollectionsUtil;
    const auto halved = [](const Value& value) { return ToDouble(value) / 2; };
    EXPECT_EQ(ConvertValue<double>(Value(3), OnError::Skip, halved), 1.5);
    EXPECT_EQ(ConvertValue<double>(Value("x"), OnError::Skip, halved), std::nullopt);
    EXPECT_THROW(ConvertValue<double>(Value("x"), OnError::Throw, halved), base::FormatException);
}

TEST(AutoCache, ComputesAgainWhatNoLongerFits) {
    std::string loaded;
    // The loader returns the number of loads so far, which makes each load visible. With room for
    // two, a and b stay and c is computed on both requests. After Flush c fits: its load, the
    // fifth, gives 5, the second request reuses it, and the sum is 10 rather than 11.
    AutoCache<char, int> cache([&](char key) { return static_cast<int>((loaded += key).size()); }, 2);
    for (const char key : std::string("abcca")) cache.GetOrCache(key);
    EXPECT_THAT(cache.Keys(), ElementsAre('a', 'b'));
    cache.Flush();
    EXPECT_EQ(cache['c'] + cache['c'], 10);
    EXPECT_EQ(loaded, "abccc");
}

}  // namespace
}  // namespace Qorva
