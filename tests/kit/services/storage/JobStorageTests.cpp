/*
 * Checks how job storages keep unsent jobs in files or preferences across restarts, failures and
 * overload. Stored jobs are written as lines under the current batch; BeginBatch closes that batch
 * and gives its id, and EndBatch drops what was saved for it once the jobs are delivered. In the
 * file storage, Init has an earlier run's files read on the input-output thread, and their jobs go
 * to OnJobLoaded on the main thread, where the handler stores them again. The file fixture
 * controls both threads, injects file errors and plants files, so a case can stop this handover at
 * a chosen point.
 */
#include <latch>

#include "base/files/Files.h"
#include "base/tasks/ThreadPool.h"
#include "kit/foundation/dispatch/ManualThreadDispatcher.h"
#include "kit/foundation/preferences/InMemoryPreferences.h"
#include "kit/services/common/storage/FileJobStorage.h"
#include "kit/services/common/storage/JobLine.h"
#include "kit/services/common/storage/PreferencesJobStorage.h"
#include "tests/support/AppTest.h"

namespace Qorva {
namespace {

using base::FileOperation;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Words = std::vector<std::string>;
using Storage = FileJobStorage<std::string>;

// Writes a word as "word,w". The reader gets the text before the last comma as data and the rest
// as additional, so "in, flight" survives its own comma. One special word and any other suffix
// throw, which gives the tests jobs that cannot be written or read.
struct WordSerializer final : IJobSerializer<std::string> {
    std::string Serialize(const std::string& word) const override {
        if (word == "unwritable") throw base::FormatException("no line");
        return word + ",w";
    }
    std::string Deserialize(std::string_view data, std::string_view additional) const override {
        if (additional != "w") throw base::FormatException("no word");
        return std::string(data);
    }
};

TEST(JobLine, NamesTheFirstRuleThatALineBreaks) {
    // Length and position are counted in characters: "é," has three bytes in UTF-8 and is still
    // too short, and the code at position 3 would be at 4 in bytes. Of two control characters the
    // later one is reported, a tab is allowed, and one that follows 32 ordinary characters is no
    // longer looked at.
    const std::pair<std::string, std::string> cases[] = {{"", "null or empty"},
                                                         {"é,", "too short"},
                                                         {"abc", "not contain 'comma'"},
                                                         {"abc,", "ends with 'comma'"},
                                                         {"é\x01z\x02,w", "code 2 at position 3"},
                                                         {"a\tb,w", "valid"},
                                                         {std::string(32, 'a') + "\x01,w", "valid"}};
    for (const auto& [line, reason] : cases)
        EXPECT_THAT(ValidateSerializedJobTextLine(line).value_or("valid"), HasSubstr(reason));
}

class FileJobStorageTest : public test::AppTest {
protected:
    /// What it reads back is collected, and stored again in `receiver` or else in itself.
    std::unique_ptr<Storage> Open(const std::string& folder = "jobs", Storage* receiver = nullptr) {
        auto storage = std::make_unique<Storage>(
            FileJobStorageSettings{mainThread, DataPath(), folder, "Calls", settings, std::exchange(io, nullptr)},
            std::make_shared<WordSerializer>());
        // Jobs have to be stored again, because their old file goes away after the handover. The
        // handler keeps a plain pointer, so a separate receiver must live at least as long as the
        // storage.
        const auto keep = [this, target = receiver ? receiver : storage.get()](const JobEventArgs<std::string>& read) {
            loaded.push_back(read.job);
            target->Store(read.job);
        };
        storage->OnJobLoaded().Subscribe(keep).Detach();
        storage->Init();
        return storage;
    }

    static void FinishFileWork() { base::ThreadPool::Shared().WaitUntilIdle(); }

    // Follows the handover step by step: files are read, the main thread passes the jobs on, and
    // the writes this causes are finished. Leaving out a step would check the files too early.
    void Settle() {
        FinishFileWork();
        mainThread->ProcessQueue();
        FinishFileWork();
        Step();
    }

    void Plant(const std::string& path, std::string_view content) {
        base::CreateFolder(base::FolderOf(DataPath(path)));
        base::ReplaceFile(DataPath(path), content);
    }

    std::map<std::string, std::string> Files(const std::string& folder = "jobs") {
        std::map<std::string, std::string> files;
        for (const auto& path : base::ListFiles(DataPath(folder))) files[base::FileNameOf(path)] = base::ReadFile(path);
        return files;
    }

    /// Once `after` such operations have gone well.
    static void FailOn(FileOperation failing, const std::string& pathPart, std::errc code, int after = 0) {
        // Shared and atomic, since file threads call the function and its copies must use one
        // count. With 1, the first matching operation passes (fetch_sub gives 1) and the next
        // fails (it gives 0), as do those after it.
        const auto left = std::make_shared<std::atomic<int>>(after);
        base::InjectFileFaults([=](FileOperation operation, const std::string& path) {
            const bool fails = operation == failing && base::Contains(path, pathPart) && left->fetch_sub(1) <= 0;
            return fails ? code : std::errc();
        });
    }

    /// Keeps the next storage's input-output thread busy until the latch is counted down.
    std::shared_ptr<std::latch> StallNextStorage(int maxPending) {
        const auto gate = std::make_shared<std::latch>(1);
        io = SingleThreadDispatcher::Create(maxPending);
        // Work piles up behind this blocked thread. The latch must be counted down before Settle,
        // which would otherwise wait forever.
        io->Invoke([gate] { gate->wait(); });
        return gate;
    }

    std::shared_ptr<ManualThreadDispatcher> mainThread = ManualThreadDispatcher::Create(false);
    std::shared_ptr<BatcherSettings> settings = std::make_shared<BatcherSettings>();
    std::shared_ptr<SingleThreadDispatcher> io;
    Words loaded;
};

TEST_F(FileJobStorageTest, DisposalFinishesTheWorkAndUndeliveredJobsComeBackAfterARestart) {
    auto storage = Open();
    storage->Store("delivered");
    // Three batches take the ids 0, 1 and 2: the first is ended, the second is still out and the
    // third was never begun. Hence Calls0.txt is gone while the other two files remain.
    const int delivered = storage->BeginBatch();
    storage->StoreAll({"in, flight", "too"});
    storage->BeginBatch();
    storage->Store("waiting");
    storage->EndBatch(delivered);
    storage->Dispose();
    EXPECT_EQ(storage->QueuedCount(), 0);
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls1.txt", "in, flight,w\ntoo,w\n"), Pair("Calls2.txt", "waiting,w\n")));

    Restart();
    storage = Open();
    Settle();
    EXPECT_THAT(loaded, ElementsAre("in, flight", "too", "waiting"));
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls0.txt", "in, flight,w\ntoo,w\nwaiting,w\n")));

    storage->EndBatch(storage->BeginBatch());
    storage->Dispose();
    EXPECT_FALSE(base::FolderExists(DataPath("jobs")));
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(FileJobStorageTest, TheBacklogSurvivesEveryRunThatFailsToWriteItAnew) {
    Plant("jobs/Calls0.txt", "old,w\n");
    Storage({mainThread, DataPath(), "jobs", "Calls", settings}, std::make_shared<WordSerializer>()).Dispose();
    {
        const auto stoppedBeforeTheHandover = Open();
        // Stops between reading and handover: the file work is done, but the main thread's queue
        // is never run, so the jobs reached nobody.
        FinishFileWork();
    }
    for (const auto operation : {FileOperation::List, FileOperation::Read, FileOperation::Write, FileOperation::Open}) {
        FailOn(operation, "jobs", std::errc::io_error);
        const auto failing = Open();
        Settle();
    }

    base::InjectFileFaults(nullptr);
    loaded.clear();
    const auto storage = Open();
    Settle();
    EXPECT_THAT(loaded, ElementsAre("old"));
}

TEST_F(FileJobStorageTest, AFileThatCouldNotBeListedIsNotEmptiedByTheBatchOfItsId) {
    Plant("jobs/Calls0.txt", "old,w\n");
    FailOn(FileOperation::List, "jobs", std::errc::permission_denied);
    const auto storage = Open();
    Settle();
    base::InjectFileFaults(nullptr);
    EXPECT_THAT(Files(), Contains(Pair(testing::_, "old,w\n")));
    EXPECT_THAT(Log(), Contains(HasSubstr("INFO: Directory ")));
}

TEST_F(FileJobStorageTest, AnOldFileWaitsForAnotherStorageThatTakesItsJobsHoweverBusyThatIs) {
    Plant("jobs/Calls3.txt", "a,w\nb,w\nc,w\n");
    const auto gate = StallNextStorage(1);
    const auto receiver = Open("other");
    const auto ownThread = io = SingleThreadDispatcher::Create();
    const auto storage = Open("jobs", receiver.get());
    // Waits for this storage's thread alone, as Settle would also wait for the receiver's blocked
    // one. The jobs are passed on but not yet written in the other folder, so the old file has to
    // stay.
    ownThread->WaitToFinish();
    mainThread->ProcessQueue();
    ownThread->WaitToFinish();
    EXPECT_THAT(Files(), Contains(Pair(testing::_, "a,w\nb,w\nc,w\n")));

    gate->count_down();
    Settle();
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls0.txt", "")));
    EXPECT_THAT(Files("other"), ElementsAre(Pair("Calls0.txt", "a,w\nb,w\nc,w\n")));
}

TEST_F(FileJobStorageTest, ReadsOnlyItsOwnFilesTheirNewestLinesAndUpToACorruptOne) {
    // Of six lines the newest five count, so "oldest" is dropped. "b,?" makes the serializer throw
    // and costs one line; the control character breaks the line format and ends the reading of the
    // file, so "lost" is not loaded. The text of that bad line must stay out of the log.
    settings->maxQueuedJobs = 5;
    Plant("Calls/jobs/Calls0.txt", "oldest,w\na,w\nb,?\nc,w\n\x01{\"token\":\"hush\"},w\nlost,w\n");
    Plant("Calls/jobs/notes.txt", "foreign,w\n");
    const auto storage = Open("Calls/jobs");
    Settle();

    EXPECT_THAT(loaded, ElementsAre("a", "c"));
    EXPECT_THAT(Files("Calls/jobs"), ElementsAre(Pair("Calls0.txt", "a,w\nc,w\n"), Pair("notes.txt", "foreign,w\n")));
    EXPECT_THAT(Log(), AllOf(Contains(HasSubstr("Dropped 1 calls")), Contains(HasSubstr("skipping line.")),
                             Contains(HasSubstr("skipping file.")), Not(Contains(HasSubstr("hush")))));
}

TEST_F(FileJobStorageTest, ReadsAFilePieceByPieceAndAFailureNamesTheLinesReadBeforeIt) {
    settings->maxQueuedJobs = 3;
    // The long line's CR is the last byte of the first piece, and its LF the first of the second.
    const std::string longWord(BatchFiles::kReadPieceBytes - 8, 'x');
    // The sizes add up to one piece: 5 bytes for the first line, kReadPieceBytes - 8 for the word,
    // 2 for its suffix and 1 for the CR. The last line has no line end and is read all the same.
    const std::string content = "a,w\r\n" + longWord + ",w\r\nb,w\r\nc,w";
    Plant("jobs/Calls0.txt", content);
    // The first piece is read and the second fails. Nothing from a partly read file is handed
    // over; it waits unchanged under its held name for the next storage.
    FailOn(FileOperation::Read, "jobs/Calls", std::errc::io_error, 1);
    {
        const auto failing = Open();
        Settle();
    }
    EXPECT_THAT(loaded, IsEmpty());
    EXPECT_THAT(Log(), Contains(HasSubstr("Calls-held001.txt -- skipping remainder of file after line #2")));
    base::InjectFileFaults(nullptr);
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls-held001.txt", content)));

    const auto storage = Open();
    Settle();
    EXPECT_THAT(loaded, ElementsAre(longWord, "b", "c"));
    EXPECT_THAT(Log(), Contains(HasSubstr("Dropped 1 calls")));
}

TEST_F(FileJobStorageTest, ALineThatGivesNoJobIsLeftOutQuietlyAndOneThatThrowsIsLogged) {
    using Word = std::shared_ptr<const std::string>;
    struct MaybeWordSerializer final : IJobSerializer<Word> {
        std::string Serialize(const Word& word) const override { return *word + ",w"; }
        Word Deserialize(std::string_view data, std::string_view additional) const override {
            if (additional == "none") return nullptr;
            if (additional != "w") throw base::FormatException("no word");
            return std::make_shared<const std::string>(data);
        }
    };
    Plant("jobs/Calls0.txt", "a,w\nb,none\nc,?\nd,w\n");
    FileJobStorage<Word> storage({mainThread, DataPath(), "jobs", "Calls", settings},
                                 std::make_shared<MaybeWordSerializer>());
    const auto keep =
        storage.OnJobLoaded().Subscribe([this](const JobEventArgs<Word>& read) { loaded.push_back(*read.job); });
    storage.Init();
    Settle();
    EXPECT_THAT(loaded, ElementsAre("a", "d"));
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("line: c,? in file"), "FormatException: no word"));
}

TEST_F(FileJobStorageTest, AFullQueueDropsSingleWritesAndNothingElse) {
    // With few places and a blocked thread, the queue is full when "dropped" is stored. The write
    // of "moved" and the removal of batch 0's file still get through.
    const auto gate = StallNextStorage(3);
    const auto storage = Open();
    storage->Store("delivered");
    storage->Store("dropped");
    const int batch = storage->BeginBatch();
    storage->StoreAll({"moved"});
    storage->EndBatch(batch);
    gate->count_down();
    Settle();
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls1.txt", "moved,w\n")));
    EXPECT_EQ(storage->QueuedCount(), 1);
}

TEST_F(FileJobStorageTest, AJobThatCannotBeSerializedIsLeftOutAloneSoTheOthersOfItsBatchStillSurviveAKill) {
    const auto storage = Open();
    storage->Store("a");
    storage->Store("unwritable");
    storage->StoreAll({"unwritable", "b"});
    storage->Store("c");
    Settle();
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls0.txt", "a,w\nb,w\nc,w\n")));
    EXPECT_THAT(Problems(),
                ElementsAre(HasSubstr("Error while serializing job call: unwritable"), "FormatException: no line",
                            HasSubstr("Error while serializing job call: unwritable"), "FormatException: no line"));
}

TEST_F(FileJobStorageTest, AFullDiskCostsTheBatchBeingWrittenAndNoOther) {
    const auto gate = StallNextStorage(100);
    const auto storage = Open();
    Words refused;
    const auto watching =
        storage->OnInsufficientJobStorage().Subscribe([&](const auto& job) { refused.push_back(job.value()); });
    // Batch 1 fails at its first job, and "skipped" is not reported. Batch 0 has been ended, but
    // its file is kept under a held name, because the second storing of "only copy" never reached
    // the disk. Batch 2 is written as usual.
    FailOn(FileOperation::Write, "Calls1", std::errc::no_space_on_device);

    storage->Store("only copy");
    const int first = storage->BeginBatch();
    storage->StoreAll({"only copy", "skipped"});
    storage->EndBatch(first);
    storage->BeginBatch();
    storage->Store("later");
    gate->count_down();
    Settle();

    EXPECT_THAT(refused, ElementsAre("only copy"));
    EXPECT_THAT(Files(), ElementsAre(Pair("Calls-held001.txt", "only copy,w\n"), Pair("Calls2.txt", "later,w\n")));
}

TEST_F(FileJobStorageTest, BatchIdsWrapAroundButPassOverABatchThatIsStillOut) {
    settings->maxConcurrentBatches = 2;
    const auto storage = Open();
    storage->Store("slow");
    std::vector<int> ids = {storage->BeginBatch()};
    // With a limit of 2 the ids run from 0 to 2. Batch 0 is still out, so after 1 and 2 comes 1
    // again. In the later loop nothing is ended: after 2 and 1 all three ids are out, and they
    // repeat nonetheless, first 2 and then 0.
    for (int i = 0; i < 3; ++i) storage->EndBatch(ids.emplace_back(storage->BeginBatch()));
    Settle();
    EXPECT_THAT(Files(), Contains(Pair("Calls0.txt", "slow,w\n")));

    for (int i = 0; i < 4; ++i) ids.push_back(storage->BeginBatch());
    EXPECT_THAT(ids, ElementsAre(0, 1, 2, 1, 2, 1, 2, 0));
}

TEST_F(FileJobStorageTest, ASecondStorageOfAFolderTakesOverFromTheFirst) {
    const auto first = Open();
    first->Store("a");
    const auto second = Open();
    first->Store("refused");
    Settle();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_THAT(loaded, ElementsAre("a"));
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("already exists in memory"), HasSubstr("initialized && !disposed")));

    // The first one's disposal left the folder to the second, which a third takes over in turn.
    ClearLog();
    const auto third = Open();
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("already exists in memory")));

    // A storage that was disposed in the ordinary way has left the folder, and a new one takes it without a word.
    third->Dispose();
    ClearLog();
    const auto fourth = Open();
    EXPECT_THAT(Problems(), IsEmpty());
}

using PreferencesJobStorageTest = test::AppTest;

TEST_F(PreferencesJobStorageTest, KeepsTheNewestJobsOfEachBatchAndWhatItsHandlersStoreAgain) {
    const auto prefs = std::make_shared<InMemoryPreferences>();
    Words loaded;
    const auto open = [&] {
        auto storage = std::make_unique<PreferencesJobStorage<std::string>>(prefs, std::make_shared<BatcherSettings>(),
                                                                            "P", std::make_shared<WordSerializer>());
        storage->maxCallsPerBatch = 3;
        // This first Init has no subscriber; it logs that and leaves the jobs in place, so that
        // the second one can deliver them. Loading happens inside Init, since the subscription
        // ends with this lambda.
        storage->Init();
        const auto keeping = storage->OnJobLoaded().Subscribe([&](const JobEventArgs<std::string>& read) {
            loaded.push_back(read.job);
            storage->Store(read.job);
        });
        storage->Init();
        return storage;
    };

    auto storage = open();
    storage->StoreAll({"a", "b", "c", "d"});
    EXPECT_EQ(prefs->GetInt("P0-cnt"), 4);
    storage->BeginBatch();
    storage->Store("delivered");
    // Begins and ends batch 1, whose keys vanish; batch 0 is never ended and so comes back in the
    // next storage.
    storage->EndBatch(storage->BeginBatch());
    EXPECT_FALSE(prefs->HasKey("P1") || prefs->HasKey("P1-cnt") || prefs->IsChanged());
    prefs->SetString("P1", "no comma");

    storage = open();
    EXPECT_THAT(loaded, ElementsAre("b", "c", "d"));
    EXPECT_EQ(prefs->GetString("P0"), "b,w\nc,w\nd,w");
    EXPECT_THAT(Problems(), AllOf(Contains(HasSubstr("OnJobLoaded")), Contains(HasSubstr("String: no comma"))));
}

}  // namespace
}  // namespace Qorva
