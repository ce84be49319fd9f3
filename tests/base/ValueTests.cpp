/*
 * Checks the containers and value types by round trips and by their limits: what goes in comes out
 * with its order, kind and digits, and what does not fit is refused by an empty result or an
 * exception.
 */
#include "base/types/TypeRegistry.h"
#include "base/values/Guid.h"
#include "base/values/Value.h"
#include "tests/support/AppTest.h"

namespace base {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsTheOrderOfFirstInsertion) {
    OrderedMap<std::string, int, LessIgnoreCase> map = {{"zeta", 1}, {"alpha", 2}, {"mid", 3}};
    // Replaces the value only: the entry keeps its place and its first spelling, "zeta".
    map.Set("ZETA", 4);
    EXPECT_FALSE(map.TryAdd("Mid", 9));
    EXPECT_TRUE(map.Remove("Alpha"));
    // Removed before, so it counts as new and goes to the end.
    map["alpha"] = 5;

    EXPECT_THAT(map, ElementsAre(Pair("zeta", 4), Pair("mid", 3), Pair("alpha", 5)));
    EXPECT_EQ(map.At("MID"), 3);
    EXPECT_THROW(map.At("none"), KeyNotFoundException);
}

TEST(Value, KeepsItsKindAndEveryDigit) {
    // 2^53 + 1, the first whole number that a double cannot hold.
    EXPECT_EQ(Value(9007199254740993).ToString(), "9007199254740993");
    EXPECT_EQ(Value(UINT64_MAX).ToString(), "18446744073709551615");
    EXPECT_EQ(Value(1.0f / 3).ToString(), "0.3333333");
    EXPECT_EQ(Value(7u), Value(7));
    // Float and double are different kinds even when the numbers are equal, whereas 7u and 7 above
    // compare equal.
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_TRUE(Value("text").Is<std::string>());
    EXPECT_TRUE(Value(std::optional<int>()).IsNull());
    EXPECT_THROW(Value(1).Get<bool>(), InvalidCastException);

    Value nested = Dictionary{{"list", List{1, "two"}}};
    // The new content comes from inside the value that it replaces, so it must outlive the old
    // content.
    nested = nested.Get<Dictionary>().At("list");
    EXPECT_EQ(nested, Value(List{1, "two"}));
}

TEST(Decimal, IsExactAndRoundsHalvesToEven) {
    // A tie goes to the even neighbour, 2.5 to 2 and 3.5 to 4; -2.51 is past the tie and goes to
    // -3.
    for (const auto& [text, rounded] : {std::pair{"2.5", "2"}, {"3.5", "4"}, {"-2.51", "-3"}, {"0.04", "0"}}) {
        EXPECT_EQ(Decimal::Parse(text)->ToString(), text);
        EXPECT_EQ(Decimal::Parse(text)->Round().ToString(), rounded);
    }
    // The double sum is 0.30000000000000004; its noise is rounded away, and the trailing zero of
    // 0.30 does not count.
    EXPECT_EQ(Decimal::Parse("0.30"), Decimal::FromDouble(0.1 + 0.2));
    EXPECT_LT(Decimal::Parse("-0.5"), Decimal::Parse("0.25"));
    // 2^96 - 1 still parses but exceeds 64 bits; one more, below, does not parse.
    EXPECT_FALSE(Decimal::Parse("79228162514264337593543950335")->ToInt64());
    for (const char* text : {"", ".", "1e2", "79228162514264337593543950336"}) EXPECT_FALSE(Decimal::Parse(text));
    EXPECT_FALSE(Decimal::FromDouble(1e300));
}

TEST(Guid, IsRandomAndReadsBack) {
    const Guid guid = Guid::New();
    EXPECT_NE(guid, Guid::New());
    // The 4 marks a random GUID, and [89ab] holds the variant bits.
    EXPECT_THAT(guid.ToString(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f-]{16}"));
    EXPECT_EQ(Guid::Parse(ToUpper(guid.ToString())), guid);
    EXPECT_EQ(Guid::Parse(guid.ToString("N")), guid);
    EXPECT_FALSE(Guid::Parse(std::string(32, 'g')));
}

struct Shape {
    virtual ~Shape() = default;
};

struct Square : Shape {
    static constexpr std::string_view kTypeName = "Geometry.Square";
    explicit Square(int length) : side(length) {}
    int side;
};

TEST(TypeRegistry, CreatesOnlyWhatWasRegisteredThatWay) {
    TypeRegistry registry;
    registry.Register<Square, Shape, int>();

    EXPECT_EQ(dynamic_cast<Square&>(*registry.Create<Shape>("Geometry.Square", 3)).side, 3);
    // The constructor's arguments are part of the match, as is the case of the name.
    EXPECT_FALSE(registry.Create<Shape>("Geometry.Square"));
    EXPECT_FALSE(registry.Create<Shape>("geometry.square", 3));
    EXPECT_EQ(ShortTypeName<Square>(), "Square");
}

}  // namespace
}  // namespace base
