/*
 * Checks which messages reach the log, how failed assertions are reported, and how rich text tags
 * are removed again. The tests compare the complete log, so a message that should stay silent
 * makes them fail too.
 */
#include <gmock/gmock.h>

#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "framework/logging/RichTextExtensions.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using LoggingTest = test::AppTest;

TEST_F(LoggingTest, PrintsOnlyErrorsAndOnlyOnEnabledChannels) {
    DebugLog::LogError("bare");
    DebugLog::SetGlobalPrefix("P: ");
    DebugLog::LogInfo("info");
    DebugLog::LogWarning(LogChannels::START_UP, "warning");
    DebugLog::LogError(LogChannels::START_UP, "enabled", LogColor::red);
    // Dropped because the channel is not registered yet; the same channel prints once it is
    // registered and enabled.
    DebugLog::LogError("Mine", "unregistered");
    // A known channel is updated in place, so Start Up stays at index 2. "Mine" comes twice, is
    // added once at index 6, and its last value counts.
    DebugLog::RegisterLogChannels({{"Mine", false}, {"Start Up", false}, {"Mine", true}});
    DebugLog::LogError(LogChannels::START_UP, "disabled");
    DebugLog::LogError("Mine", "registered");

    EXPECT_THAT(Log(), ElementsAre("bare", "P: enabled", "P: registered"));
    const auto channels = DebugLog::GetLogChannels();
    ASSERT_THAT(channels, SizeIs(7));
    EXPECT_EQ(channels[2], (DebugLog::Channel{"Start Up", false}));
    EXPECT_EQ(channels[6], (DebugLog::Channel{"Mine", true}));
}

TEST_F(LoggingTest, VerifyLogsAndThrowsWhereAssertDoesNothing) {
    const int* missing = nullptr;
    Assertions::Assert(false, "ignored");
    Assertions::Verify(true, "holds");
    // The exception and the log entry are worded differently, so the texts here and in the log
    // check below are not meant to match.
    EXPECT_THAT([] { Assertions::Verify(false, "x"); }, ThrowsMessage<base::Exception>(StrEq("Assertion failed: x")));
    // An empty name leaves the log entry without a colon and name.
    EXPECT_THROW(Assertions::VerifyNotNull(missing, ""), UninitializedVariableException);
    EXPECT_THAT([] { Assertions::VerifyNotNullOrEmpty("", "Name"); },
                ThrowsMessage<UninitializedVariableException>(StrEq("Name")));

    EXPECT_THAT(Log(), ElementsAre("Failed asserting that: x", "Uninitialized variable", "Uninitialized string: Name"));
}

TEST(RichText, StripsItsOwnTagsExceptHexadecimalColours) {
    EXPECT_EQ(StripAllRichText(RichTextBold(RichTextItalics(RichTextSize(RichTextColor("x", "red"), 12)))), "x");
    // The opening tag with a hexadecimal colour stays, while its closing tag is removed.
    EXPECT_EQ(StripRichTextColor(RichTextColor("x", LogColor::grey.ToString())), "<color=#808080ff>x");
    // What is not a complete known tag stays: a lone <, an unknown name, a size that is no number,
    // a tag without its end.
    EXPECT_EQ(StripAllRichText("1 <<b> 2 <big><size=1a><size="), "1 < 2 <big><size=1a><size=");
}

}  // namespace
