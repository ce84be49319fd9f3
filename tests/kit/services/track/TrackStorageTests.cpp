/*
 * Checks the text form in which track events are stored, and the two storages that keep such
 * lines, one in preferences and one in files. A line is the data, a comma, the call type and a
 * version mark: v2 with an empty type for plain events, v1 for wrapped calls, no mark for the
 * oldest form. The storage tests write with one storage, open another over the same data and see
 * what it reports. Listeners must subscribe before Init, because a storage without any leaves its
 * data where it is.
 */
#include <gmock/gmock.h>

#include "base/files/Files.h"
#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "kit/services/track/TrackServiceJson.h"
#include "kit/services/track/TrackStorage.h"
#include "tests/support/AppTest.h"

namespace Qorva::Track {
namespace {

class TrackJobSerializerTest : public testing::Test {
protected:
    // Gives null for a line that a check refuses and throws for one that cannot be parsed. The
    // tests below tell the two apart.
    TrackEventPtr ReadLine(std::string_view line) const {
        return detail::DeserializeLine<TrackEventPtr>(serializer, line);
    }

    // Takes the fields without the braces around them, as a stored line holds them.
    TrackCallPtr Call(std::string_view fields, std::string_view type) const {
        return JsonTrackCallFactory().FromString(fields, type, TrackCallTag::None);
    }

    const TrackJobSerializer serializer{std::make_shared<JsonTrackCallFactory>()};
};

// The outer braces of the event's data are dropped on writing: {"a":1} is stored as the text
// "a":1, with its quotes escaped. The batch keys are written only once the event is stamped.
TEST_F(TrackJobSerializerTest, WritesPlainEventsAsVersion2AndReadsThemBack) {
    const auto event = std::make_shared<TrackEvent>("e", "1", R"({"a":1})");
    EXPECT_EQ(serializer.Serialize(event),
              R"({"eventName":"e","eventVersion":"1","isHPEvent":false,"trackEvent":"\"a\":1"},|v2)");
    event->BatchUuidAndIndex("X", 7);
    const std::string line = serializer.Serialize(event);
    EXPECT_EQ(
        line,
        R"({"eventName":"e","eventVersion":"1","isHPEvent":false,"trackEvent":"\"a\":1","bUuid":"X","bIndex":7},|v2)");
    const auto back = ReadLine(line);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const TrackEvent&>(*back), *event);
    EXPECT_EQ(back->BatchUuid(), "X");
    EXPECT_EQ(back->BatchIndex(), 7);
}

// The type stands after the comma and not in the object, and it becomes the event's name on
// reading.
TEST_F(TrackJobSerializerTest, WritesWrappedCallsAsVersion1WithTheirTag) {
    const auto call = Call(R"("level":3)", "level");
    call->SetBatchUuidAndIndex("U", 2);
    call->SetTag(TrackCallTag::ProcessedThroughBatchedTrackService);
    const std::string line = serializer.Serialize(std::make_shared<TrackEvent>(call));
    EXPECT_EQ(line, R"({"trackCall":"\"level\":3","bUuid":"U","bIndex":2,"tag":2},level|v1)");
    const auto back = ReadLine(line);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->EventName(), "level");
    EXPECT_EQ(back->TrackCall()->Tag(), TrackCallTag::ProcessedThroughBatchedTrackService);
    EXPECT_EQ(back->BatchIndex(), 2);

    // With no fields, batch stamp or tag, only an empty trackCall is left in the object.
    EXPECT_EQ(serializer.Serialize(std::make_shared<TrackEvent>(Call("", "uninstall"))),
              R"({"trackCall":""},uninstall|v1)");
}

TEST_F(TrackJobSerializerTest, ReadsTheOldestFormAndRefusesWhatItCannotRead) {
    // This form has no braces and no version, so the last comma divides it:
    // "counter":"c","value":1 are the fields and count is the type.
    const auto oldest = ReadLine(R"("counter":"c","value":1,count)");
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->TrackCall()->TrackType(), "count");
    EXPECT_EQ(oldest->TrackCall()->BatchUuid(), std::nullopt);
    EXPECT_EQ(oldest->SerializeData(), R"("counter":"c","value":1)");

    // Refused by a check, which says why.
    for (const std::string_view line :
         {R"({"trackCall":""},count|v3)", "{},a|b|v1", R"(not json,count|v1)",
          // Cut after the data: the text before the last comma is a whole object, taken for the fields of a call.
          R"({"trackCall":"\"a\":1","bU)"})
        EXPECT_EQ(ReadLine(line), nullptr) << line;
    // Unreadable: the storage names the line that it leaves out.
    for (const std::string_view line :
         {R"("broken":,count)", R"({"trackCall":"\u12G4"},count|v1)", R"({"eventName":"\u12G4"},|v2)",
          // Cut in the data, just after a comma: the string of the fields is left open.
          R"({"trackCall":"\"a\":1,\")"})
        EXPECT_THROW(ReadLine(line), base::Exception) << line;

    // An empty batch id counts as no stamp, even with an index of 4 beside it.
    const auto unstamped = ReadLine(R"({"trackCall":"","bUuid":"","bIndex":4},count|v1)");
    ASSERT_NE(unstamped, nullptr);
    EXPECT_EQ(unstamped->TrackCall()->BatchUuid(), std::nullopt);
    // With version and data empty, the event is still returned but its name is lost: "e" is stored
    // and "" comes back.
    const auto nameless = ReadLine(R"({"eventName":"e","eventVersion":"","trackEvent":""},|v2)");
    ASSERT_NE(nameless, nullptr);
    EXPECT_EQ(nameless->EventName(), "") << "left for the service to refuse";
}

TEST_F(TrackJobSerializerTest, RefusesStoredFieldsThatStopBeforeAValueSinceTheyWouldSpoilTheWholeBatchBody) {
    // The writer's check lets them through; sent, they would leave the body of every call of their batch no JSON.
    for (const std::string_view fields : {R"("counter":)", R"("counter":"c","value":)"})
        EXPECT_THROW(Call(fields, "count"), base::FormatException) << fields;
    // The same fields with the value filled in pass, so it is the missing value that is refused.
    EXPECT_NE(Call(R"("counter":"c","value":1)", "count"), nullptr);
}

TEST_F(TrackJobSerializerTest, WritesTextBeyondAsciiEscapedAndReadsItEitherWay) {
    const auto event = std::make_shared<TrackEvent>("é", "1", R"({"name":"Čáp 🐦"})");
    const std::string line = serializer.Serialize(event);
    // The bird lies beyond U+FFFF and takes two escapes: 0x1F426 less 0x10000 is 0xF426, whose
    // upper bits give d83d and whose lower ten bits give dc26.
    EXPECT_EQ(line, R"({"eventName":"\u00e9","eventVersion":"1","isHPEvent":false,)"
                    R"("trackEvent":"\"name\":\"\u010c\u00e1p \ud83d\udc26\""},|v2)");
    const std::string raw =
        R"({"eventName":"é","eventVersion":"1","isHPEvent":false,"trackEvent":"\"name\":\"Čáp 🐦\""},|v2)";
    // Both spellings must give the same event, so lines holding unescaped UTF-8 stay readable.
    for (const std::string& written : {line, raw}) {
        const auto back = ReadLine(written);
        ASSERT_NE(back, nullptr) << written;
        EXPECT_EQ(back->EventName(), "é");
        EXPECT_EQ(back->SerializeData(), R"("name":"Čáp 🐦")");
    }

    const auto call = Call(R"("counter":"ž")", "count");
    EXPECT_EQ(serializer.Serialize(std::make_shared<TrackEvent>(call)),
              R"({"trackCall":"\"counter\":\"\u017e\""},count|v1)");
    EXPECT_EQ(ReadLine(R"({"trackCall":"\"counter\":\"ž\""},count|v1)")->SerializeData(), R"("counter":"ž")");
}

TEST_F(TrackJobSerializerTest, AStorageInTheStoredSettingsGivesBackWhatItKeeps) {
    // Shared by all three storages below, so it stands for the settings that outlast a run.
    const auto prefs = std::make_shared<InMemoryPreferences>();
    const auto factory = std::make_shared<JsonTrackCallFactory>();
    const auto open = [&] {
        return std::make_unique<PreferencesTrackStorage>(prefs, factory, "Track", std::make_shared<BatcherSettings>());
    };
    auto storage = open();
    // An empty handler is enough to make this storage one that somebody listens to.
    const auto nothing = storage->OnJobLoaded().Subscribe([](const JobEventArgs<TrackEventPtr>&) {});
    storage->Init();
    storage->Store(std::make_shared<TrackEvent>("e", "1", R"({"a":1})", true));
    storage->Store(std::make_shared<TrackEvent>(Call(R"("level":3)", "level")));
    // The key begins with the "Track" handed to the constructor.
    EXPECT_TRUE(prefs->HasKey("TrackPreferencesTrackStorage-0"));

    storage = open();
    storage->Init();
    EXPECT_TRUE(prefs->HasKey("TrackPreferencesTrackStorage-0")) << "with nobody to tell, kept for a later run";

    storage = open();
    std::vector<std::string> loaded;
    std::vector<std::string> told;
    // Joins name, priority and data into one text, with "!" for high priority, so that a single
    // comparison covers all three and the order.
    const auto reading = storage->OnJobLoaded().Subscribe([&](const JobEventArgs<TrackEventPtr>& read) {
        const TrackEventPtr& event = read.job;
        loaded.push_back(event->EventName() + (event->HighPriority() ? "!" : "") + " " + event->SerializeData());
    });
    const auto telling = storage->OnTrackEventsLoaded().Subscribe(
        [&](const TrackEventEventArgs& read) { told.push_back(read.trackEvent->EventName()); });
    // Both handlers are in place by now. The events are expected as soon as Init returns, with no
    // queue to run, unlike in the file storage below.
    storage->Init();
    EXPECT_THAT(loaded, testing::ElementsAre(R"(e! "a":1)", R"(level "level":3)"));
    EXPECT_THAT(told, testing::ElementsAre("e", "level"));
}

// Gives each test a file storage over the app's data folder, with the main thread's queue run by
// hand.
class FileTrackStorageTest : public test::AppTest {
protected:
    std::unique_ptr<FileTrackStorage> Open() const {
        return std::make_unique<FileTrackStorage>(mainThread, std::make_shared<JsonTrackCallFactory>(), DataPath(),
                                                  std::make_shared<BatcherSettings>());
    }

    // Waits for the pool's work, runs what it posted to the main thread, then waits again, since
    // those callbacks may start more work in the pool.
    void Settle() const {
        base::ThreadPool::Shared().WaitUntilIdle();
        mainThread->ProcessQueue();
        base::ThreadPool::Shared().WaitUntilIdle();
    }

    /// Of every file of the queue, whatever it is named.
    std::string StoredLines() const {
        // A folder that is not there gives an empty string, the same as a folder without lines.
        std::string lines;
        if (!base::FolderExists(DataPath("trackCalls"))) return lines;
        for (const std::string& file : base::ListFiles(DataPath("trackCalls"))) lines += base::ReadFile(file);
        return lines;
    }

    // Callbacks posted here run when ProcessQueue is called, so the test decides when a loaded
    // event is reported.
    std::shared_ptr<ManualThreadDispatcher> mainThread = ManualThreadDispatcher::Create(false);
};

TEST_F(FileTrackStorageTest, AStorageThatNobodyListensToKeepsItsEventsOnDiskInsteadOfReadingAndDeletingThem) {
    auto storage = Open();
    storage->Init();
    storage->Store(std::make_shared<TrackEvent>("e", "1", R"({"a":1})"));
    // The files are read right after this call without Settle, so the event must be on disk once
    // Dispose returns.
    storage->Dispose();
    const std::string stored = StoredLines();
    // Ends the test if nothing was stored, since the comparison below would also hold between two
    // empty strings.
    ASSERT_THAT(stored, testing::HasSubstr(R"("eventName":"e")"));

    storage = Open();
    storage->Init();
    Settle();
    storage->Dispose();
    // The full text is compared, so a line that was deleted, repeated or rewritten would show.
    EXPECT_EQ(StoredLines(), stored);

    storage = Open();
    std::vector<std::string> told;
    // A listener to this event alone, without one for OnJobLoaded, has to be enough for the files
    // to be read.
    const auto telling = storage->OnTrackEventsLoaded().Subscribe(
        [&](const TrackEventEventArgs& read) { told.push_back(read.trackEvent->EventName()); });
    storage->Init();
    // Reading goes through the pool and the main thread's queue, so nothing can be expected in the
    // list before this.
    Settle();
    EXPECT_THAT(told, testing::ElementsAre("e"));
    storage->Dispose();
}

}  // namespace
}  // namespace Qorva::Track
