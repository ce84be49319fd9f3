/*
 * Pins down how results, preconditions, assertions and the small value types behave at their
 * edges. A failure is a shared record that travels through the mapping and combining calls of a
 * result, while the result itself notes whether anyone has looked at it. The checks come in two
 * manners: preconditions log, report to a callback and return a result that MultiPreconditions can
 * gather, and assertions throw unless a callback takes them. Many expectations compare exact text,
 * so a change of wording in the kit shows up here.
 */
#include <tuple>
#include <unordered_set>

#include "kit/foundation/checks/Assert.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/values/Either.h"
#include "kit/foundation/values/Option.h"
#include "kit/foundation/values/Ref.h"
#include "kit/foundation/values/Snid.h"
#include "kit/foundation/values/Unit.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

using ResultTest = test::AppTest;
using ChecksTest = test::AppTest;
using Lookup = Result<int, Snid>;

TEST_F(ResultTest, TheMessageFallsBackOnTheErrorValueThenTheInnerErrorThenTheException) {
    const auto inner = Failure(nullptr, "inner");
    const auto thrown = base::MakeError<base::FormatException>("thrown");

    // A message that was passed is taken as it stands. Only an absent one, written {}, opens the
    // fallback, and the next three lines remove one source after the other.
    EXPECT_EQ(Failure(Snid::Line, "", inner, thrown)->Message(), "");
    // The error value speaks through its enum name, which for this network is GooglePlay.
    EXPECT_EQ(Failure(Snid::Google, {}, inner, thrown)->Message(), "GooglePlay");
    EXPECT_EQ(Failure(nullptr, {}, inner, thrown)->Message(), "inner");
    EXPECT_EQ(Failure(nullptr, {}, {}, thrown)->Message(), "thrown");

    // The result adds its own "Error: " prefix and puts the inner record on a new line, where the
    // null error value prints as nothing.
    EXPECT_EQ(Result<>::Error(7, "outer", inner).ToString(),
              "Error: Error=7, Message=outer.  Inner Error: \nError=, Message=inner.");
    // The record holds both an inner error and an exception, and the exact match shows that only
    // the exception is printed.
    EXPECT_EQ(Failure("text", "m", inner, thrown)->ToString(),
              "Error=text, Message=m, Exception Type=FormatException, Exception Message=thrown, Stack Trace: ");
    EXPECT_EQ((Result<Unit, Snid>(Unit()).ToString()), "Success: ()");
    EXPECT_EQ(Result<>::Error(ErrorInfoPtr<>()).ToString(), "Error: ");
}

TEST_F(ResultTest, ReadingTheWrongSideLogsAndGivesTheDefault) {
    EXPECT_EQ(Lookup::Error(Snid::Steam).SuccessValue(), 0);
    EXPECT_EQ(Lookup(5).ErrorValue(), Snid());
    EXPECT_FALSE(Result<>().ErrorValue().has_value());
    // One entry for each of the three wrong reads: asking a failure for its success logs "not
    // true", asking a success for its error logs "not false".
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("not true"), HasSubstr("not false"), HasSubstr("not false")));
    // SuccessOrThrow is the strict way to read. It comes after the log has been compared, so it
    // cannot disturb that count.
    EXPECT_THROW(Lookup::Error(Snid::Steam).SuccessOrThrow(), base::Exception);
}

TEST_F(ResultTest, MappingKeepsTheRecordUnlessTheErrorItselfIsMapped) {
    const Lookup failed = Failure(Snid::Steam, "x");
    const auto twice = [](int value) { return value * 2.0; };

    EXPECT_EQ(Lookup(4).Map(twice).SuccessValue(), 8.0);
    // Map changes the success type only, so a failure passes on the very record it came with.
    EXPECT_EQ(failed.Map(twice).GetErrorInfo(), failed.GetErrorInfo());
    // A mapped error needs a new record. The message "x" does not go along, so the text falls back
    // on the new error value, the number 37.
    EXPECT_EQ(failed.MapError([](Snid snid) { return base::ToUnderlying(snid); }).GetErrorInfo()->Message(), "37");
    // And stops at the first failure, while Or goes on to the alternative and so ends with the
    // alternative's error.
    EXPECT_EQ(failed.And(Lookup::Error(Snid::Line)).ErrorValue(), Snid::Steam);
    EXPECT_EQ(failed.Or(Lookup::Error(Snid::Line)).ErrorValue(), Snid::Line);
    EXPECT_EQ(failed.Match([](int) { return 'v'; }, [](Snid) { return 'e'; }), 'e');
    EXPECT_EQ(failed.SuccessOrElse(9), 9);

    // Converting to the untyped result keeps the error's real type. ErrorAs finds it as Snid and
    // gives null for int, although the enum has an integer beneath it.
    const Result<> untyped = failed;
    EXPECT_EQ(*untyped.GetErrorInfo()->ErrorAs<Snid>(), Snid::Steam);
    EXPECT_EQ(untyped.GetErrorInfo()->ErrorAs<int>(), nullptr);
}

TEST_F(ResultTest, AnnouncesEveryFailureOnceAndRemembersBeingLookedAt) {
    int failures = 0;
    // The event is shared by the result types: this subscription on Result<> also hears the
    // failure of a Result<Snid>. The returned handle is kept in a variable so that the
    // subscription lasts through the test.
    const auto counting = Result<>::AnyError().Subscribe([&](const Result<>&) { ++failures; });
    const auto result = Result<Snid>::Error(Snid::Email);
    EXPECT_TRUE(Lookup::Success(1).IsSuccessful());
    // Creating the failure counted once, and the success created after it added nothing.
    EXPECT_EQ(failures, 1);

    // PeekSuccessful reads the outcome without marking the result as checked. It returns false, so
    // the right side of the || is evaluated as well.
    EXPECT_FALSE(result.PeekSuccessful() || result.IsErrorChecked());
    EXPECT_TRUE(ResultHelper::DropErrors(result).IsErrorChecked());
    // DropErrors marked the result it was given, not just a copy of it.
    EXPECT_TRUE(result.IsErrorChecked());
    result.ResetErrorCheck();
    EXPECT_FALSE(result.IsErrorChecked());
    // The order matters: IsSuccessful does the marking, and && evaluates it before IsErrorChecked.
    EXPECT_TRUE(!result.IsSuccessful() && result.IsErrorChecked());
}

// The concept compares the side types too, so an Either with a string on the right does not
// satisfy it for two ints.
static_assert(IEither<Either<int, std::string>, int, std::string> && !IEither<Either<int, std::string>, int, int>);
static_assert(IOption<Option<int>> && !IOption<std::optional<int>>);

TEST(SmallValues, EitherTellsItsSidesApartAndOptionOnlyItsValues) {
    using Twins = Either<int, int>;
    EXPECT_EQ(Twins::Left(5), Twins::Left(5));
    // Both hold 5, but the side is part of the comparison.
    EXPECT_NE(Twins::Left(5), Twins::Right(5));
    const Either<std::string, Snid> network = Snid::Qorva;
    EXPECT_EQ(network.ToString(), "Either(Right(Qorva))");
    // Match picks the handler by side. The right one returns the enum's number, 18, while the left
    // one would give 0.
    EXPECT_EQ(network.Match([](const std::string&) { return 0; }, base::ToUnderlying<Snid>), 18);

    using Pointer = Option<std::shared_ptr<int>>;
    // Create turns a null pointer into None, whereas Some keeps the null as a value that is
    // present.
    EXPECT_EQ(Pointer::Create(nullptr).ToString(), "None");
    EXPECT_EQ(Pointer::Some(nullptr).ToString(), "Some()");
    // Options compare by value, and None holds the default value of its type, here 0.
    EXPECT_TRUE(Option<int>::None() == Option<int>::Some(0));
    // The comparer serves both as hash and as equality, and the two must agree for the set to
    // merge None and Some(0).
    const std::unordered_set<Option<int>, Option<int>::ValueComparer, Option<int>::ValueComparer> distinct = {
        Option<int>::None(), Option<int>::Some(0), Option<int>::Some(2)};
    EXPECT_EQ(distinct.size(), 2u) << "None() and Some(0) are one value";

    const std::vector options = {Option<int>::Some(1), Option<int>::None(), Option<int>::Some(3)};
    EXPECT_THAT(OptionExtensions::Flatten(options), ElementsAre(1, 3));
    // 3 is mapped to 4, passes the filter since 4 > 3, and so the fallback 0 is not used.
    EXPECT_EQ(options[2].Map([](int n) { return n + 1; }).Filter([](int n) { return n > 3; }).ValueOrElse(0), 4);
    EXPECT_TRUE(options[0].FlatLookup(std::map<int, char>{{1, 'a'}}).Contains('a'));
    // Key 1 maps to None and is dropped, which leaves key 2 with the value 3.
    EXPECT_EQ(OptionExtensions::FlattenValues(std::map<int, Option<int>>{{1, options[1]}, {2, options[2]}}).size(), 1u);
    // The list has a first element, but a null pointer counts as no value, as with Create.
    EXPECT_TRUE(OptionExtensions::FirstOption(std::vector<int*>{nullptr}).IsEmpty());

    Ref<int> cell;
    // Zero is also the default of an int, so IsSet has to depend on the assignment and not on the
    // value.
    cell.SetValue(0);
    EXPECT_TRUE(cell.IsSet());
}

TEST(SmallValues, HashesAgreeWithEqualityAndAPredicateIsNotTakenForAValue) {
    using Sides = Either<int, std::string>;
    const std::unordered_set<Sides> sides = {Sides::Left(1), Sides::Left(1), Sides::Right("a"), Sides::Left(2)};
    // Left(1) is given twice and stored once. Left(1), Left(2) and Right("a") remain.
    EXPECT_EQ(sides.size(), 3u);
    // The hash is that of the held value alone. Equality tells the sides apart, and equal hashes
    // for unequal values are allowed.
    EXPECT_EQ(std::hash<Sides>()(Sides::Right("a")), std::hash<std::string>()("a"));
    using Pointer = Either<std::shared_ptr<int>, int>;
    EXPECT_EQ(std::hash<Pointer>()(Pointer::Left(nullptr)), 0u);
    // A value of the kit hashes as the kit's values do, as the error of the flows' results does.
    struct Record {
        std::size_t Hash() const { return 7; }
    };
    EXPECT_EQ((std::hash<Either<int, Record>>()(Either<int, Record>::Right(Record()))), 7u);
    EXPECT_EQ(std::hash<Unit>()(Unit()), 0u);
    EXPECT_EQ(std::unordered_set<Unit>({Unit(), Unit()}).size(), 1u);

    // An option hashes by its value alone, as it compares, whichever way it is hashed.
    using Text = Option<std::string>;
    EXPECT_EQ(Text::None(), Text::Some(""));
    EXPECT_EQ(std::unordered_set<Text>({Text::None(), Text::Some(""), Text::Some("a")}).size(), 2u);
    EXPECT_EQ(HashOf(Text::None()), HashOf(Text::Some("")));
    EXPECT_EQ(HashOf(Text::Some("a")), std::hash<std::string>()("a"));
    EXPECT_EQ(std::hash<Option<std::shared_ptr<int>>>()(Option<std::shared_ptr<int>>::Some(nullptr)), 0u);

    EXPECT_TRUE(Option<int>::Some(3).Contains([](int n) { return n > 2; }));
    // The predicate accepts anything, so the false can only come from the option being empty.
    EXPECT_FALSE(Option<int>::None().Contains([](int) { return true; }));
    // A lambda without captures would otherwise become a function pointer, and that a true value.
    EXPECT_TRUE(Option<bool>::Some(false).Contains([](bool value) { return !value; }));
    // An argument of the value type is compared with the held value, not treated as a predicate or
    // as an answer.
    EXPECT_FALSE(Option<bool>::Some(false).Contains(true));
}

TEST(SmallValues, ANetworkWithSeveralNamesIsSentUnderItsFirst) {
    // Several enumerators share one number, and a number has one name for output. Going through
    // the name and back therefore gives an equal value, whichever alias the code used.
    for (const auto& [alias, name] :
         {std::pair(Snid::Google, "GooglePlay"), std::pair(Snid::GameCenter, "AppleGameCenter"),
          std::pair(Snid::QorvaAccount, "QorvaLogin"), std::pair(Snid::QorvaGameAccount, "QisGameAccount")}) {
        EXPECT_EQ(base::NameOf(alias), name);
        EXPECT_EQ(base::ParseEnum<Snid>(name), alias);
    }
    EXPECT_EQ(base::ToUnderlying(Snid::QorvaAccount), 40);
    EXPECT_EQ(base::ToUnderlying(Snid::QorvaGameAccount), 47);
    // The other name is still understood when read, and both names stand for the number 47.
    EXPECT_EQ(base::ParseEnum<Snid>("QorvaGameAccount"), Snid::QisGameAccount);
}

// A truth value is never absent, so the presence checks do not take one: True() and False() are its checks.
template <typename T>
concept PresenceCheckable = requires(const T& value) {
    Preconditions::NotNull(value, "value");
    Preconditions::Null(value, "value");
};
static_assert(!PresenceCheckable<bool>);
static_assert(PresenceCheckable<std::shared_ptr<int>> && PresenceCheckable<std::function<void()>>);

TEST_F(ChecksTest, AFailureIsLoggedReportedAndFormattedOnlyWithArguments) {
    std::vector<std::string> reported;
    Preconditions::EnablePreconditionFailCallback([&](const std::string& text) { reported.push_back(text); });

    // An optional string that is present but has no characters counts as empty, and an optional 0
    // counts as present. Neither check leaves a trace in the log.
    EXPECT_TRUE(Preconditions::NullOrEmpty(std::optional<std::string>("")));
    EXPECT_TRUE(Preconditions::NotNull(std::optional(0)));
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_FALSE(Preconditions::True(false, "n = {0}", 4));
    // Without arguments the text is not run through the formatter, so {0} stays in the message as
    // written.
    EXPECT_FALSE(Preconditions::False(true, "n = {0}"));
    // The cast gives the null a string type, since a bare nullptr would not say which kind of
    // check is meant.
    EXPECT_FALSE(Preconditions::NotNullOrEmpty(static_cast<const char*>(nullptr)));

    EXPECT_THAT(reported, ElementsAre("Precondition Failed! Statement is not true. n = 4",
                                      "Precondition Failed! Statement is not false. n = {0}",
                                      EndsWith("supposed to be not null or empty. ")));
    EXPECT_THAT(Problems().front(), EndsWith("[Qorva.Core.ErrorHandling.PreconditionsFail] ERROR: " + reported[0]));
}

TEST_F(ChecksTest, EachBasicCheckOpensItsFailureWithItsOwnDefaultMessage) {
    using namespace Preconditions;
    const std::shared_ptr<int> none;
    // Each row holds the result of a failing check, the constant with its default message and the
    // text expected of that constant.
    const std::tuple<PreconditionsResult, std::string_view, std::string_view> failures[] = {
        {True(false), kTrueDefaultMessage, "Statement is not true."},
        {False(true), kFalseDefaultMessage, "Statement is not false."},
        {Null(std::make_shared<int>()), kNullObjectDefaultMessage, "Object is not null when it's supposed to be null."},
        {NotNull(none), kNotNullObjectDefaultMessage, "Object is null when it's supposed to be not null."},
        {NullStruct(std::optional(0)), kNullStructDefaultMessage,
         "Nullable struct is not null when it's supposed to be null."},
        {NotNullStruct(std::optional<int>()), kNotNullStructDefaultMessage,
         "Nullable struct is null when it's supposed to be not null."},
        {NullOrEmpty(std::string("a")), kNullOrEmptyDefaultMessage,
         "String is not null or empty when it's supposed to be null or empty."},
        {NotNullOrEmpty(std::string()), kNotNullOrEmptyDefaultMessage,
         "String is null or empty when it's supposed to be not null or empty."},
    };
    for (const auto& [failure, constant, text] : failures) {
        EXPECT_EQ(constant, text);
        // No message of the caller follows the default one, which is why the text ends in a space.
        EXPECT_EQ(failure.ErrorMessage(), base::Format("Precondition Failed! {0} ", text));
    }
}

TEST_F(ChecksTest, APlayersCallMustNotNameAnIdAndAnInternalOneMust) {
    // A plain struct with the two questions is enough, because the check takes any client type
    // that answers them.
    struct Client {
        bool HasUserAuth() const { return user; }
        bool HasInternalAuth() const { return internal; }
        bool user;
        bool internal;
    };
    const Client player{true, false}, server{false, true}, nobody{false, false};
    // A player's id follows from the authorisation, so naming one is refused, while a server has
    // to name one. A client with neither kind, or no client at all, fails before the id matters.
    const std::tuple<const Client*, std::optional<int>, std::string> cases[] = {
        {&player, std::nullopt, "passed"},
        {&player, 1, "struct is not null"},
        {&server, 1, "passed"},
        {&server, std::nullopt, "struct is null"},
        {&nobody, 1, "user or internal auth."},
        {nullptr, 1, "not null. serviceClient"}};

    for (const auto& [client, id, expected] : cases)
        EXPECT_THAT(MultiPreconditions().HasUserOrInternalAuth(client, id).ErrorMessage().value_or("passed"),
                    HasSubstr(expected));
    EXPECT_FALSE(Preconditions::HasUserAuth(&server));
    EXPECT_TRUE(Preconditions::HasInternalAuth(&server));
}

TEST_F(ChecksTest, GatheredFailuresAreBoundedInNumberAndLength) {
    MultiPreconditions checks;
    checks.True(true);
    EXPECT_TRUE(checks.AsPreconditionsResult());

    // One character over the limit of 8192: the text is cut to 8189 and three dots bring it back
    // to 8192. The next message fits exactly and stays whole.
    checks.CheckForFailure(PreconditionsResult(std::string(8193, 'a')));
    checks.CheckForFailure(PreconditionsResult(std::string(8192, 'b')));
    EXPECT_EQ(checks.ErrorMessage(), std::string(8189, 'a') + "...;\n" + std::string(8192, 'b'));

    // Two failures are already held, so starting at 3 makes each number the position of its
    // failure. Sixteen are kept, and 17 and 18 appear only in the final count.
    for (int i = 3; i <= 18; ++i) checks.NotNull(std::shared_ptr<int>(), "check {0}", i);
    EXPECT_THAT(checks.ErrorMessage(), EndsWith("check 16\n2 additional error messages not included"));
}

TEST_F(ChecksTest, AssertsThrowUnlessACallbackTakesThem) {
    const auto failsWith = [](const char* text) { return ThrowsMessage<AssertionException>(StrEq(text)); };
    const int one = 1, other = 1;
    EXPECT_THAT([] { Assert::Equal(1, 2); }, failsWith("Assertion Failed! 1 expected, but 2 actual."));
    EXPECT_THAT([] { Assert::True(false, "{0}!", 3); }, failsWith("Assertion Failed! 3!"));
    // Fail without an argument adds no text, whereas an explicit nullopt brings in the default
    // message.
    EXPECT_THAT([] { Assert::Fail(); }, failsWith("Assertion Failed! "));
    EXPECT_THAT([] { Assert::Fail(std::nullopt); }, failsWith("Assertion Failed! Should not reach this point."));

    int failures = 0;
    // From here a failure goes to the callback, and execution continues after the assert.
    Assert::EnableAssertCallback([&](const AssertionException&) { ++failures; });
    Assert::Same(&one, &other);
    // Two equal ints at different addresses are not the same object, so this passes. Same before
    // it fails, and so does NotSame's neighbour below, since two empty optionals are equal.
    Assert::NotSame(&one, &other);
    Assert::NotEqual(std::optional<int>(), std::optional<int>());
    EXPECT_EQ(failures, 2);
    Assert::Equals(1, 2, "{0} differ", "they");
    int checked = 0;
    // The wait is over at the first MoveNext and the condition is not called, so checked stays 0
    // and the sum remains at the two earlier failures.
    auto waiting = Assert::Becomes(
        1, [&] { return ++checked; }, 2.5f, "never");
    EXPECT_FALSE(waiting.MoveNext());
    EXPECT_EQ(failures + checked, 2) << "neither compares anything";
}

}  // namespace
}  // namespace Qorva
