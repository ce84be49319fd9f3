/*
 * Covers what a log line becomes on its way to the backend: the text form of entries, the JSON of
 * metrics, and the appender that turns lines into entries. The appender tests write lines through
 * a fake service and read back the entry it recorded. The sampler, which decides whether a line is
 * sent at all, is tried by itself at the end.
 */
#include "base/errors/AggregateException.h"
#include "kit/json/Json.h"
#include "kit/services/log/appender/LogServiceAppender.h"
#include "kit/services/log/metrics/PerformanceMetrics.h"
#include "tests/kit/services/log/FakeLogService.h"
#include "tests/support/AppTest.h"

namespace Qorva::RemoteLog {
namespace {

using testing::EndsWith;
using testing::IsEmpty;

TEST(LogEntry, ReadsBackWhatItWroteAndQuotesWhatItCannotRead) {
    const LogEntry entry("info", {{"logName", "A,\n"}, {"none", std::nullopt}});
    EXPECT_EQ(entry.SerializeData(), R"({"logName":"A,\n","none":null},info)");
    // The number 5 is not a text and reads back as an absent value, so the result still equals the
    // entry that held none.
    const LogEntry readBack = LogEntry::Deserialize(R"({"logName":"A,\n","none":5})", "info");
    EXPECT_EQ(readBack, entry);
    EXPECT_EQ(std::hash<LogEntry>()(readBack), std::hash<LogEntry>()(entry));
    // Data that is not an object is not lost: it is quoted in an entry of level "error", and the
    // given level moves into the text.
    EXPECT_EQ(LogEntry::Deserialize("[1]", "warn"),
              LogEntry("error", {{"DeserializationError", "source = [1]; level = warn"}}));
}

TEST(PerformanceMetrics, SendTheirBasesMembersFirstAndAConfirmationOnlyWhenThereIsOne) {
    PerformanceMetricLevel level;
    level.levelId = "3";
    EXPECT_EQ(level.ToJson().size(), 16u);
    EXPECT_THAT(Json::Serialize(level.ToJson()), EndsWith(R"("skillLevel":null,"levelId":"3","sequence":null})"));

    PerformanceMetricLoginFunnelFailure failure;
    failure.confirmationMethod = "";
    // An empty confirmation counts as none and its key is left out, whereas other unset fields are
    // sent as null.
    EXPECT_THAT(Json::Serialize(failure.ToJson()), EndsWith(R"("funnelStep":null,"errorMessage":null})"));
    failure.confirmationMethod = "code";
    EXPECT_THAT(Json::Serialize(failure.ToJson()), EndsWith(R"("errorMessage":null,"confirmationMethod":"code"})"));
}

class LogServiceAppenderTest : public test::AppTest {
protected:
    // The 6000 characters of stack trace exceed what is sent, so the cut to 5000 can be seen.
    void Write(const std::string& name, const std::string& message, std::exception_ptr exception = nullptr) {
        appender.WriteMessage({LogLevel::Error, name, message, exception, std::string(6000, 's'), Clock().UtcNow()});
    }

    // Relies on the appender sending one entry per batch.
    const LogFields& Sent(std::size_t call) const { return service->calls.at(call).entries.at(0).Entry(); }

    // Must be declared before the appender, whose initializer takes a copy of this pointer.
    std::shared_ptr<FakeLogService> service = std::make_shared<FakeLogService>();
    LogServiceAppender appender{nullptr, service};
};

TEST_F(LogServiceAppenderTest, DescribesTheLineItsExceptionAndItsPackageWithoutSecrets) {
    const auto inner = base::MakeError<base::FormatException>(R"({"token":"hush"})");
    Write("Qorva.Core.Net.Sockets.Pool", "failed", base::MakeError<base::TimeoutException>("outer", inner));
    Write("Game", "plain");

    EXPECT_THAT(Json::Serialize(ToJson(Sent(0))), Not(testing::HasSubstr("hush")));
    // The types are joined from the outer exception to the inner one, while the message is the
    // inner one's with its token masked. The stack trace is that of the exception, not the long
    // one of the line. The package is the leading part of the logger's name.
    EXPECT_EQ(Sent(0), (LogFields{{"logName", "Qorva.Core.Net.Sockets.Pool"},
                                  {"logLevel", "error"},
                                  {"message", "failed"},
                                  {"occurredAtTime", "2024-03-15 12:00:00+00:00"},
                                  {"exceptionType", "TimeoutException-FormatException"},
                                  {"exceptionMessage", R"({"token":"***"})"},
                                  {"stackTrace", "null"},
                                  {"PackageName", "Qorva.Core.Net"},
                                  {"PackageVersion", "3.3.1"}}));
    EXPECT_EQ(Sent(1).At("stackTrace")->size(), 5000u);
    EXPECT_FALSE(Sent(1).Contains("PackageName"));

    // An exception that quotes a whole reply is sent cut, like a logged line.
    Write("Net", "unreadable", base::MakeError<base::FormatException>(std::string(1 << 20, 'r')));
    EXPECT_LT(Sent(2).At("exceptionMessage")->size(), kMaxLogLineLength + 100);
    EXPECT_TRUE(service->calls[0].modifiers.Contains("DeviceId") &&
                service->calls[0].modifiers.Contains("EngineVersion"));
}

TEST_F(LogServiceAppenderTest, LeavesOutItsOwnLinesAndSplitsAggregates) {
    const auto aggregate = [](std::vector<std::exception_ptr> errors) {
        return base::MakeError<base::AggregateException>(std::move(errors));
    };
    Write("Qorva.Qdk.Services.Log.LogService", "own");
    // Lines about sending logs are recognised by their message as well as by the logger's name.
    // Sending them could make each failure produce another line to send.
    Write("Net", "POST log/v1/app failed");
    Write("Net", "Dropping log messages.");
    // An aggregate is replaced by the errors inside it, so an empty one leaves nothing to send.
    Write("Net", "nothing in it", aggregate({}));
    EXPECT_THAT(service->calls, IsEmpty());

    // Nested aggregates are flattened in order, and each error becomes a call of its own.
    Write("Net", "two", aggregate({aggregate({base::MakeError("a")}), base::MakeError("b")}));
    service->Dispose();
    Write("Net", "late");
    ASSERT_EQ(service->calls.size(), 2u);
    EXPECT_EQ(Sent(0).At("exceptionMessage"), "a");
    EXPECT_EQ(Sent(1).At("exceptionMessage"), "b");
}

TEST_F(LogServiceAppenderTest, SamplesLinesByChanceAndUsersForGood) {
    LogSampler none(0, false), all(1, false), half(0.5, true);
    // A sampler that chooses by user turns down a line that has no user.
    EXPECT_FALSE(half.IsSampled(std::nullopt));
    int sampledUsers = 0;
    for (int user = 0; user < 100; ++user) {
        EXPECT_TRUE(all.IsSampled(std::nullopt) && !none.IsSampled(std::nullopt));
        const bool sampled = half.IsSampled(std::to_string(user));
        // Another user asks in between, which must not change the answer for the first: it belongs
        // to the user and not to the sequence of calls.
        half.IsSampled("somebody else");
        EXPECT_EQ(half.IsSampled(std::to_string(user)), sampled);
        sampledUsers += sampled;
    }
    // Accepts 30 to 70 of the 100 users, since a rate of one half does not promise an exact split.
    EXPECT_NEAR(sampledUsers, 50, 20);
}

}  // namespace
}  // namespace Qorva::RemoteLog
