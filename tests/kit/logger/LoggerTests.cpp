/*
 * Checks the logger from the call that logs a line to the appender that writes it. A line passes
 * the level check and the rules of the current configuration, is formatted, and then goes to the
 * appenders that the rules name; lines of other threads wait in a queue for the next frame. Most
 * tests register a recorder first and then load rules that name it, and compare what it received.
 * The others read the engine console's output through the fixture, or put a factory, a type or a
 * file error of their own in the way. Configuration, appenders and logger factory are shared by
 * the whole process, so a change made by one call affects each logger in use.
 */
#include <thread>

#include "base/files/Files.h"
#include "base/values/Value.h"
#include "kit/logger/Config.h"
#include "kit/logger/Log.h"
#include "kit/logger/Logger.h"
#include "kit/logger/QLoggerReflectionHelper.h"
#include "kit/logger/appenders/ConsoleAppender.h"
#include "kit/logger/appenders/EngineConsoleAppender.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

using NetLog = Log<LogName<"Qorva.Core.Net.NetUtils">>;
using OtherLog = Log<LogName<"Qorva.Other">>;
using CountedLog = Log<LogName<"Qorva.Counted">>;

// Keeps a copy of each line and then runs the hook, so a line is recorded even when the hook
// throws. It wants stack traces for errors only, and counts how often it is asked about a level;
// the counter is mutable because the question is const.
struct Recorder : AppenderBase {
    void WriteMessage(const LogMessage& line) override {
        lines.push_back(line);
        if (afterWrite) afterWrite();
    }
    bool UsesStackTrace() const override { return usesStackTrace; }
    bool UsesStackTraceForLevel(LogLevel level) const override {
        ++askedAboutLevels;
        return level == LogLevel::Error;
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& line : lines) messages.push_back(line.message);
        return messages;
    }

    std::vector<LogMessage> lines;
    std::function<void()> afterWrite;
    bool usesStackTrace = true;
    mutable int askedAboutLevels = 0;
};

// Implements the bare interface and says nothing about stack traces, unlike Recorder, which
// derives from AppenderBase.
struct PlainRecorder : IAppender {
    void WriteMessage(const LogMessage& line) override { lines.push_back(line); }

    std::vector<LogMessage> lines;
};

// The type name is a template argument, so a test can register this failing type under a name of
// its own or under the one that the engine's console uses.
template <base::FixedString Name>
struct ThrowingAppender : IAppender {
    static constexpr std::string_view kTypeName = Name.View();

    ThrowingAppender() { throw base::Exception("not today"); }
    void WriteMessage(const LogMessage&) override {}
};

class LoggerTest : public test::AppTest {
protected:
    // The returned pointer is the registered object itself, so a test can read its lines or change
    // its answers afterwards. Registering under a name already in use also succeeds and replaces
    // the holder.
    static std::shared_ptr<Recorder> AddRecorder(const std::string& name) {
        auto recorder = std::make_shared<Recorder>();
        EXPECT_TRUE(Config::RegisterAppender(name, recorder));
        return recorder;
    }

    // Replaces the whole configuration: rules of an earlier call do not add to the new ones.
    static void Configure(const std::vector<std::string>& lines) { Config::SetCurrent(Config::Load(lines).config); }
};

TEST_F(LoggerTest, ByDefaultWritesInfoAndAboveToTheEngineConsoleInLocalTime) {
    // The offset turns noon UTC into the 14:00 and +02:00 expected below.
    Clock().SetUtcOffset(std::chrono::hours(2));
    // The argument is a function that throws when called, so this line passes only if a disabled
    // level leaves its arguments unevaluated.
    OtherLog::Debug("{0}", []() -> std::string { throw base::Exception("formatted below the level"); });
    OtherLog::Info("hello");
    OtherLog::Error(base::MakeError<base::TimeoutException>("late"), "failed {0}", 3);

    EXPECT_THAT(Log(), ElementsAre("2024-03-15 14:00:00.0000000+02:00 [Qorva.Other] INFO: hello",
                                   EndsWith("ERROR: failed 3 - with exception:"), "TimeoutException: late"));
    // The error's line and the exception below it count as one problem each; the info line does
    // not count.
    EXPECT_EQ(Problems().size(), 2u);
}

TEST_F(LoggerTest, LinesOfOtherThreadsWaitForTheNextFrameAndTheMainThreadsDoNotEvenWhenAnotherThreadLogsFirst) {
    std::thread([] {
        OtherLog::Info("one");
        OtherLog::Info("two");
    }).join();
    EXPECT_THAT(Log(), IsEmpty());
    OtherLog::Info("main");  // Before the dispatcher object, made at the next frame, has recorded its thread.
    EXPECT_THAT(Log(), ElementsAre(EndsWith("main")));
    Step();
    EXPECT_THAT(Log(), ElementsAre(EndsWith("main"), EndsWith("one"), EndsWith("two")));

    // No frame follows this line, so it is Quit that has to write out the queue.
    std::thread([] { OtherLog::Info("last words"); }).join();
    Quit();
    EXPECT_THAT(Log().back(), EndsWith("last words"));
}

TEST_F(LoggerTest, NoLineIsLostWhenTheAppEndsBeforeItsNextFrame) {
    std::thread([] { OtherLog::Error("Failed: {0}", base::TimeoutException("late")); }).join();
    Quit();
    EXPECT_THAT(Log(), ElementsAre(EndsWith("Failed: TimeoutException: late")));
}

TEST_F(LoggerTest, ALineAfterTheDispatcherIsGoneIsWrittenAtOnceUntilTheDispatcherIsMadeAgain) {
    OtherLog::Info("before");
    // The dispatcher object is made in a frame, so without this step there would be nothing to
    // find and destroy.
    Step();
    engine::GameObject* dispatcher = engine::Scenes::FindObject("Engine QLogger Dispatcher");
    ASSERT_TRUE(dispatcher);
    engine::DestroyImmediate(dispatcher);

    std::thread([] { OtherLog::Info("from a thread"); }).join();
    OtherLog::Info("from the main thread");
    EXPECT_THAT(Log(), ElementsAre(EndsWith("before"), EndsWith("from a thread"), EndsWith("from the main thread")));

    const auto console = std::dynamic_pointer_cast<EngineConsoleAppender>(Config::GetAppender(0));
    ASSERT_TRUE(console);
    // The second call must change nothing: the total of four lines at the end shows that no line
    // was written twice.
    console->ValidateScriptObject();
    console->ValidateScriptObject();
    std::thread([] { OtherLog::Info("waits again"); }).join();
    EXPECT_THAT(Log().back(), EndsWith("from the main thread"));
    Step();
    EXPECT_THAT(Log().back(), EndsWith("waits again"));
    EXPECT_EQ(Log().size(), 4u);
}

TEST_F(LoggerTest, LaterRulesOverrideEarlierOnesAndPlayerRulesFollowThePlayer) {
    // The name is registered with spaces and a capital, while the rules say TAPE and tape, so
    // names are matched trimmed and without regard to case.
    const auto recorder = AddRecorder(" Tape ");
    // Each line brings its own separator as its first character, and a line with # gives no rule.
    // The first rule lets everything from debug up through, the second takes net info away but
    // leaves net warn, and the last adds trace for Other, for players p0 and p1 only.
    Configure({"|enable|debug|.*|TAPE", "# a comment", ";disable;2;Net;tape", "|Enable|Trace|Other|tape|p0, p1"});
    const auto logAll = [] {
        NetLog::Info("net info");
        NetLog::Warn("net warn");
        OtherLog::Trace("other trace");
        OtherLog::Debug("other debug");
    };

    logAll();
    EXPECT_THAT(recorder->Messages(), ElementsAre("net warn", "other debug"));
    recorder->lines.clear();
    // The rules are not loaded again: the new player alone must switch the last rule on.
    Config::SetPlayerId("p1");
    logAll();
    EXPECT_THAT(recorder->Messages(), ElementsAre("net warn", "other trace", "other debug"));
}

TEST_F(LoggerTest, AStackTraceIsCapturedOnlyForAnAppenderThatUsesOneAndGivenOnlyToSuch) {
    const auto asking = AddRecorder("asking");
    const auto declining = AddRecorder("declining");
    declining->usesStackTrace = false;
    const auto plain = std::make_shared<PlainRecorder>();
    Config::RegisterAppender("plain", plain);

    Configure({"|enable|Trace|.*|declining,plain"});
    OtherLog::Error("without");
    Configure({"|enable|Trace|.*|asking,declining,plain"});
    // Read after the configuration is set, since setting it is what asks the appenders.
    const int asked = asking->askedAboutLevels;
    OtherLog::Error("with");
    OtherLog::Warn("not at this level");
    EXPECT_EQ(asking->askedAboutLevels, asked) << "the appenders are asked when the routes change, not for each line";

    EXPECT_FALSE(declining->lines[0].LogStackTraceAsString())
        << "the level is asked about only when stack traces are used";
    // Once asking causes a trace to be captured, declining finds it on its line too, though it
    // wanted none itself. The plain appender gets none, and neither does the warning, as Recorder
    // wants traces for errors only.
    EXPECT_TRUE(asking->lines[0].LogStackTraceAsString() && declining->lines[1].LogStackTraceAsString());
    EXPECT_FALSE(plain->lines[1].LogStackTraceAsString() || asking->lines[1].LogStackTraceAsString());

    Configure({"|enable|Trace|.*|declining"});
    int changes = 0;
    const auto counting = Config::OnConfigChanged().Subscribe([&] { ++changes; });
    const auto replacing = AddRecorder("declining");  // Takes the place of the one that declined, under its name.
    OtherLog::Error("replaced");
    ASSERT_EQ(replacing->lines.size(), 1u);
    EXPECT_TRUE(replacing->lines[0].LogStackTraceAsString()) << "an appender that replaces another is asked too";
    EXPECT_EQ(changes, 0) << "a name that is not new changes no route, so the configuration is not said to change";
}

TEST_F(LoggerTest, FindsTheEngineHalfByNameAndNothingWhereATypeIsMissingOrFails) {
    EXPECT_TRUE(std::dynamic_pointer_cast<EngineConsoleAppender>(Config::CreateEngineConsoleAppenderIfAvailable()));
    using Throwing = ThrowingAppender<"Qorva.Tests.ThrowingAppender">;
    QLoggerReflectionHelper::Types().Register<Throwing, IAppender>();
    // The type itself is found. Making the object is what fails, and TryResolve turns that
    // exception into a null pointer.
    EXPECT_TRUE(QLoggerReflectionHelper::TryResolveTypeInternal(Throwing::kTypeName));
    EXPECT_FALSE(QLoggerReflectionHelper::TryResolve<IAppender>(Throwing::kTypeName));
    EXPECT_FALSE(QLoggerReflectionHelper::TryResolve<IAppender>("Qorva.Tests.Missing"));
    EXPECT_FALSE(QLoggerReflectionHelper::TryResolve<EngineConsoleAppender>(EngineConsoleAppender::kTypeName))
        << "registered as an appender only";
}

TEST_F(LoggerTest, WithoutTheEngineHalfTheConsoleIsStandardOutput) {
    // Registers the failing type under the engine console's name, so that creating the engine
    // console yields nothing and the default has to fall back.
    QLoggerReflectionHelper::Types()
        .Register<ThrowingAppender<"Qorva.Core.QLogger.EngineConsoleAppender">, IAppender>();
    EXPECT_FALSE(Config::CreateEngineConsoleAppenderIfAvailable());
    Config::ClearAppenders();
    Config::RegisterDefaultAppender();
    EXPECT_TRUE(std::dynamic_pointer_cast<ConsoleAppender>(Config::GetAppender(0)));

    Config::RegisterAppender("console", std::make_shared<ConsoleAppender>());
    EXPECT_TRUE(std::dynamic_pointer_cast<ConsoleAppender>(Config::GetAppender(0)));
    EXPECT_THAT(Problems(), IsEmpty()) << "nothing to swap it for, so nothing to warn of";
}

TEST_F(LoggerTest, FormatsArgumentsAndLeavesABrokenTemplateAsItIs) {
    const auto recorder = AddRecorder("tape");
    Configure({"|enable|Trace|.*|tape"});
    // Its exception must stay inside its own placeholder: the other arguments on the line are
    // still printed.
    struct Unprintable {
        std::string ToString() const { throw base::Exception("no"); }
    };

    // Entries and elements are each set in braces, nested lists included. The empty dictionary
    // leaves two spaces between its brackets and the empty vector one.
    OtherLog::Info("{0} {1} {2} {3}", base::Dictionary{{"a", 1}, {"b", base::List{1, nullptr}}}, base::Dictionary(),
                   std::vector<int>(), std::optional<int>());
    // Width 4 pads 7 on the left and width -3 pads x on the right. The F2 leaves 1.5 as it is, and
    // the function is called for its text.
    OtherLog::Info(
        "{0,4}|{1,-3}|{2:F2}|{3}|{4}", 7, "x", 1.5, [] { return "lazy"; }, Unprintable());
    // One argument for two placeholders, and then braces that are no placeholder: both templates
    // come out unchanged, the doubled braces too.
    OtherLog::Info("{0} and {1}", "one");
    OtherLog::Info("{\"raw\": {{1}}}");

    EXPECT_THAT(recorder->Messages(),
                ElementsAre("[ { a=1 }, { b=[ { 1 } { (null) } ] } ] [  ] [ ] (null)",
                            "   7|x  |1.5|lazy|(exceptionThrown)", "{0} and {1}", "{\"raw\": {{1}}}"));
}

TEST_F(LoggerTest, ALineIsCutAfterSixteenKilobytes) {
    // The limit is 16,384 bytes and counts the type name. "Exception: " takes 11, which leaves
    // 16,373 for the text, and 20,000 - 16,373 gives the 3,627 left out.
    const std::string filler(20'000, 'x');
    // An exception may quote a whole reply. It is written below its line, and cut likewise.
    OtherLog::Error(base::MakeError<base::Exception>(filler), "failed");
    EXPECT_THAT(Log(), ElementsAre(EndsWith("ERROR: failed - with exception:"),
                                   "Exception: " + filler.substr(0, 16'373) + " ... (3627 bytes left out)"));

    const auto recorder = AddRecorder("tape");
    Configure({"|enable|Trace|.*|tape"});
    OtherLog::Info("{0}", filler);
    // 16,382 characters and two brackets make exactly 16,384, which still fits and is not cut.
    OtherLog::Info("[{0}]", filler.substr(0, 16'382));
    EXPECT_THAT(recorder->Messages(), ElementsAre(filler.substr(0, 16'384) + " ... (3616 bytes left out)",
                                                  "[" + filler.substr(0, 16'382) + "]"));
}

TEST_F(LoggerTest, AnExceptionArgumentWithoutAPlaceholderIsNotLost) {
    const auto recorder = AddRecorder("tape");
    Configure({"|enable|Trace|.*|tape"});
    const auto first = base::MakeError("first");
    const auto second = base::MakeError("second");

    // With no exception given in front, the argument becomes the line's own exception.
    OtherLog::Warn("oops", first);
    // The line already has an exception here, so the second one is added to the message text
    // instead.
    OtherLog::Error(first, "oops", second);

    EXPECT_EQ(recorder->lines[0].exception, first);
    EXPECT_FALSE(recorder->lines[0].LogStackTraceAsString());
    EXPECT_EQ(recorder->lines[1].exception, first);
    EXPECT_EQ(recorder->lines[1].message,
              "oops\nDetected exception in incorrectly formatted log:\nException: second\n");
    EXPECT_THAT(recorder->lines[1].LogStackTraceAsString().value(), HasSubstr("kit_logger_tests"));
}

TEST_F(LoggerTest, AParamsCallLeavesTheTextsItPrintedInTheCallersArray) {
    const auto recorder = AddRecorder("tape");
    Configure({"|enable|Info|.*|tape"});
    const auto failure = base::MakeError("failure");
    // The arrays are not const because the call writes into them: each value it prints is replaced
    // by its text, so a caller that uses the array again finds strings.
    std::vector<base::Value> values{7, base::Dictionary{{"a", 1}}, nullptr};
    std::vector<base::Value> unprinted{7, base::List{1}};

    OtherLog::DebugParams("{0} {1}", unprinted);
    OtherLog::InfoParams("{0} {1} {2}", values);
    // The template uses only the first value, yet the list in second place is turned into text as
    // well.
    OtherLog::ErrorParams(failure, "failed {0}", unprinted);

    EXPECT_THAT(recorder->Messages(), ElementsAre("7 [ { a=1 } ] (null)", "failed 7"));
    EXPECT_EQ(recorder->lines[1].exception, failure);
    EXPECT_EQ(values, (std::vector<base::Value>{"7", "[ { a=1 } ]", "(null)"}));
    EXPECT_EQ(unprinted, (std::vector<base::Value>{"7", "[ { 1 } ]"})) << "the level above printed them";
}

/// Counts what it is asked, and routes nothing.
struct CountingLogger final : LoggerBase {
    bool IsEnabled(LogLevel) const override {
        ++questions;
        return false;
    }
    void Log(LogLevel, std::exception_ptr, std::string_view message, std::span<const LogArgument>) const override {
        // Copies the text, as the view may not outlive the call.
        messages.emplace_back(message);
    }

    mutable int questions = 0;
    mutable std::vector<std::string> messages;
};

struct CountingFactory final : LoggerFactoryBase {
    std::shared_ptr<LoggerBase> ForName(std::string_view) override { return logger; }

    // One logger serves every name, so the counts below cover all that is asked through this
    // factory.
    const std::shared_ptr<CountingLogger> logger = std::make_shared<CountingLogger>();
};

TEST_F(LoggerTest, LogLevelReachesTheLoggerWithoutAskingWhetherTheLevelIsOn) {
    const auto factory = std::make_shared<CountingFactory>();
    LoggerFactory::SetInstance(factory);
    // Reset once the factory is in place, so that only the two calls below are counted.
    factory->logger->questions = 0;
    factory->logger->messages.clear();
    std::vector<base::Value> values{1};

    // This call goes to the logger without a question. The next one asks once, is told no and
    // stops there, which gives one question and one message.
    CountedLog::LogLevel(LogLevel::Warn, "warned {0}", values);
    CountedLog::WarnParams("asked {0}", values);
    EXPECT_EQ(factory->logger->questions, 1);
    EXPECT_THAT(factory->logger->messages, ElementsAre("warned {0}"));
    // Drops the counting factory, so that the calls below are routed by rules again.
    LoggerFactory::Dispose();

    const auto recorder = AddRecorder("tape");
    Configure({"|enable|Error|.*|tape"});
    OtherLog::LogLevel(LogLevel::Warn, "routed nowhere {0}", values);
    OtherLog::LogLevel(LogLevel::Error, base::MakeError("e"), "routed {0}", values);
    EXPECT_THAT(recorder->Messages(), ElementsAre("routed 1"));
    EXPECT_EQ(values, std::vector<base::Value>{"1"});
}

TEST_F(LoggerTest, AnAppenderThatLogsOrThrowsDisturbsNobody) {
    const auto noisy = AddRecorder("noisy");
    const auto quiet = AddRecorder("quiet");
    Configure({"|enable|Info|.*|noisy,quiet"});
    // The line logged from inside matches the same rule, so passing it on would call this hook
    // again without end. The exception comes after it, while quiet still waits for the outer line.
    noisy->afterWrite = [] {
        NetLog::Error("from inside");
        throw base::Exception("broken");
    };

    OtherLog::Info("one");
    // The second line shows that the first failure left nothing behind that would block later
    // logging.
    OtherLog::Info("two");
    EXPECT_THAT(quiet->Messages(), ElementsAre("one", "two"));
}

TEST_F(LoggerTest, RoutesFollowTheAppendersWhenTheirIndicesShift) {
    std::vector<std::shared_ptr<Recorder>> recorders;
    // The recorders take indices 0 to 30, with a30 at the last one.
    for (int i = 0; i < 31; ++i) recorders.push_back(AddRecorder("a" + std::to_string(i)));
    Configure({"|enable|Info|.*|a30"});
    // All 31 places are taken, and then even a name that is already there is refused.
    EXPECT_FALSE(Config::RegisterAppender("a0", std::make_shared<Recorder>()));

    OtherLog::Info("before");
    // Removing a3 moves each later appender down by one, so a30 goes from index 30 to 29 and its
    // route must move with it. A route left behind would lose the second line.
    EXPECT_TRUE(Config::UnRegisterAppender("A3"));
    EXPECT_FALSE(Config::UnRegisterAppender("a3"));
    OtherLog::Info("after");

    EXPECT_EQ(Config::GetAppender(29), recorders[30]);
    EXPECT_THAT(recorders[30]->Messages(), ElementsAre("before", "after"));
    EXPECT_THAT(recorders[29]->lines, IsEmpty());

    Config::ClearAppenders();
    OtherLog::Info("cleared");  // Its route is kept, and leads nowhere.
    EXPECT_FALSE(Config::GetAppender(29));
    EXPECT_THAT(recorders[30]->Messages(), ElementsAre("before", "after"));
    EXPECT_TRUE(Config::RegisterAppender("a0", std::make_shared<Recorder>())) << "every place is free again";
    EXPECT_FALSE(Config::RegisterAppender("", std::make_shared<Recorder>()));
    EXPECT_FALSE(Config::RegisterAppender("a1", nullptr));
}

TEST_F(LoggerTest, RulesComeAndGoByIdentityAndADisposedLoggerKeepsItsRoutes) {
    Logger live("live");
    Logger disposed("disposed");
    // From here on this logger no longer follows the configuration, so the rule added below
    // reaches only the live one.
    disposed.Dispose();
    const auto rule = Config::MakeRule({.level = LogLevel::Trace, .appenders = {"console"}});

    EXPECT_TRUE(Config::Current()->AddLogConfig(rule));
    // The same rule object is not added twice, and the same object is what removes it again.
    EXPECT_FALSE(Config::Current()->AddLogConfig(rule));
    EXPECT_TRUE(live.IsEnabled(LogLevel::Trace));
    EXPECT_FALSE(disposed.IsEnabled(LogLevel::Trace));
    EXPECT_TRUE(Config::Current()->RemoveLogConfig(rule));
    EXPECT_FALSE(live.IsEnabled(LogLevel::Trace));
    // A number cast to a level gets a plain false, not an exception.
    EXPECT_FALSE(live.IsEnabled(static_cast<LogLevel>(5)));
}

TEST_F(LoggerTest, ReportsWhyAConfigurationCouldNotBeLoaded) {
    // The pattern is an unclosed group and so no valid regular expression; the next line fails on
    // an unknown level name instead.
    EXPECT_EQ(Config::Load({"|enable|Info|(|console"}).error, QLoggerLoadError::InvalidFormat);
    EXPECT_EQ(Config::Load({"|enable|Loud|.*|console"}).error, QLoggerLoadError::InvalidFormat);
    EXPECT_EQ(Config::LoadFromFile(DataPath("rules")).error, QLoggerLoadError::NotFound);

    // The first line ends in CRLF and is still read. The second has no leading separator and gives
    // no rule, so one remains.
    base::ReplaceFile(DataPath("rules"), "|enable|Info|.*|console\r\nenable|Info|.*|x\n");
    EXPECT_EQ(Config::LoadFromFile(DataPath("rules")).config->LogConfigs().size(), 1u);
    // The file is still there, but each operation on it now fails, which must not be reported as
    // NotFound.
    base::InjectFileFaults([](base::FileOperation, const std::string&) { return std::errc::io_error; });
    EXPECT_EQ(Config::LoadFromFile(DataPath("rules")).error, QLoggerLoadError::Unknown);

    // A rule whose pattern is broken applies to nothing, not even to a logger named exactly like
    // the pattern.
    EXPECT_FALSE(LogConfig({.pattern = "("}).AppliesTo("(", LogLevel::Trace, std::nullopt));
    EXPECT_THAT(Problems(), ElementsAre(EndsWith("Default empty log config was created.")));
}

TEST_F(LoggerTest, WarnsOfAReplacedFactoryAndOfTheStandardOutputAppender) {
    const auto first = LoggerFactory::Instance();
    LoggerFactory::SetInstance(std::make_shared<LoggerFactoryQLogger>());
    EXPECT_NE(LoggerFactory::Instance(), first);
    // The engine's console stays in place of the appender given here, so the warning below still
    // reaches the engine's log.
    Config::RegisterAppender("console", std::make_shared<ConsoleAppender>());
    OtherLog::Warn("still on the engine's console");

    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("already exists"), HasSubstr("already exists"),
                                        HasSubstr("NO LONGER SUPPORTED"), EndsWith("engine's console")));

    const auto replaced = LoggerFactory::Instance();
    // The next call to Instance makes a new default factory, and does so without a warning.
    LoggerFactory::Dispose();
    EXPECT_NE(LoggerFactory::Instance(), replaced);
    EXPECT_EQ(Problems().size(), 4u) << "a new default factory is no replacement";
}

TEST_F(LoggerTest, ThreadsMayLogWhileTheConfigurationChanges) {
    std::vector<std::jthread> threads;
    OtherLog::Info("first");
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) NetLog::Info("line {0}", i);
        });
    // Each new player id changes the configuration while the threads are logging.
    for (int i = 0; i < 50; ++i) Config::SetPlayerId(std::to_string(i));
    // Destroying a jthread joins it, so each line is queued before the queue is written out below.
    threads.clear();

    Logger::ProcessLoggedMessages();
    // Three threads with 50 lines each, and the first line: 151.
    EXPECT_EQ(Log().size(), 151u);
}

}  // namespace
}  // namespace Qorva
