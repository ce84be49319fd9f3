/*
 * Checks file replacement on the calling thread and through the shared writer, whose tasks end
 * when their write lands or fails. Injected faults make a chosen step fail, and held writes stop
 * the writing thread at a known point, so the order of queued writes can be checked without
 * relying on timing.
 */
#include "base/files/Files.h"

#include <functional>
#include <future>

#include "base/files/FileWriter.h"
#include "tests/support/AppTest.h"
#include "tests/support/HeldWrites.h"

namespace base {
namespace {

using Files = test::AppTest;

TEST_F(Files, AFailedReplacementLeavesTheOldContentAndNothingElse) {
    CreateFolder(DataPath("a/b"));
    const std::string path = DataPath("a/b/save");
    ReplaceFile(path, "old");

    // Each step fails in turn. The folder must still list the one path, so whatever a replacement
    // creates on its way has to be gone after the failure.
    for (const auto step : {FileOperation::Open, FileOperation::Write, FileOperation::Sync, FileOperation::Move}) {
        InjectFileFaults([step](FileOperation operation, const std::string&) {
            return operation == step ? std::errc::no_space_on_device : std::errc();
        });
        EXPECT_THAT([&] { ReplaceFile(path, "new"); },
                    testing::Throws<IOException>(testing::Property(&IOException::IsDiskFull, true)));
        InjectFileFaults({});
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(ListFiles(DataPath("a/b")), testing::ElementsAre(path));
    }
}

TEST_F(Files, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    const std::string path = DataPath("save");
    // In the second round the name save.damaged is taken, so the file moves to save.damaged-2.
    for (const char* content : {"first", "second"}) {
        ReplaceFile(path, content);
        SetFileAside(path);
    }
    EXPECT_EQ(ReadFile(path + ".damaged"), "first");
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "second");
    EXPECT_THROW(ReadFile(path), FileNotFoundException);
}

TEST_F(Files, TheWriterKeepsTheOrderOfAllFilesAndLetsTheNewestWaitingContentStandForTheOlder) {
    FileWriter& writer = FileWriter::Shared();
    test::HeldWrites held;
    std::vector<Task<void>> tasks;
    tasks.push_back(writer.Replace(DataPath("a"), "a1"));
    // The write of a1 must have begun before a2 is queued. If it were still waiting, a newer
    // content for the same file could stand for it, and a1 would never land.
    held.WaitUntilHeld();
    for (const char* content : {"a2", "a3"}) tasks.push_back(writer.Replace(DataPath("a"), content));
    tasks.push_back(writer.Replace(DataPath("b"), "b1"));
    tasks.push_back(writer.Replace(DataPath("a"), "a4"));
    EXPECT_FALSE(writer.Flush(std::chrono::milliseconds(20))) << "The first write is held.";
    EXPECT_FALSE(tasks.front().IsDone());

    held.Release();
    ASSERT_TRUE(writer.Flush(std::chrono::seconds(10)));
    // a1 was being written when the others came; a4 stands for a2 and a3, and lands after b1, which came before it.
    EXPECT_THAT(held.Landed(), testing::ElementsAre("a=a1", "b=b1", "a=a4"));
    // The tasks of a2 and a3 succeed too, although their contents never reach the disk: the write
    // of a4 ends them.
    for (const auto& task : tasks) EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(ReadFile(DataPath("a")), "a4");
}

TEST_F(Files, WaitingForTheWriterOnItsOwnThreadIsRefusedAtOnceWithTheReason) {
    FileWriter& writer = FileWriter::Shared();
    test::HeldWrites held;
    const Task<void> first = writer.Replace(DataPath("a"), "a1");
    held.WaitUntilHeld();  // So that the continuation runs on the writing thread, once the write lands.
    std::vector<std::string> outcomes;
    // The continuation fills outcomes on the writing thread. Waiting for this promise makes the
    // list complete before the test thread reads it.
    std::promise<void> continued;
    first.OnDone([&](const Task<void>&) {
        const auto outcomeOf = [&](const std::function<void()>& call) {
            try {
                call();
                outcomes.emplace_back("returned");
            } catch (const InvalidOperationException& error) {
                outcomes.push_back(error.Message());
            }
        };
        outcomeOf([&] { FileWriter::Await(first); });  // An ended task is not waited for, so it is not refused.
        outcomeOf([&] { writer.ReplaceNow(DataPath("b"), "b1"); });
        // Replace() is evaluated before Await() refuses, so c1 is already queued and lands later,
        // unlike b1.
        outcomeOf([&] { FileWriter::Await(writer.Replace(DataPath("c"), "c1")); });
        outcomeOf([&] { writer.Flush(kLongestWait); });
        outcomeOf([&] { writer.StopThreads(); });
        continued.set_value();
    });
    held.Release();
    ASSERT_EQ(continued.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    const auto refused = [](const char* call) {
        return testing::AllOf(testing::StartsWith(std::string(call) + " was called on the file writer's own thread"),
                              testing::HasSubstr("would wait for ever"));
    };
    EXPECT_THAT(outcomes,
                testing::ElementsAre("returned", refused("FileWriter::ReplaceNow()"), refused("FileWriter::Await()"),
                                     refused("FileWriter::Flush()"), refused("FileWriter::StopThreads()")));
    ASSERT_TRUE(writer.Flush(std::chrono::seconds(10)));
    EXPECT_THAT(held.Landed(), testing::ElementsAre("a=a1", "c=c1")) << "A refused ReplaceNow() hands nothing over.";
}

TEST_F(Files, AWriteThatFailsFaultsItsTaskAndLeavesTheOldFile) {
    const std::string path = DataPath("save");
    ReplaceFile(path, "old");
    InjectFileFaults([](FileOperation operation, const std::string&) {
        return operation == FileOperation::Sync ? std::errc::no_space_on_device : std::errc();
    });
    const Task<void> failed = FileWriter::Shared().Replace(path, "new");
    // Flush() returns true although the write failed: it tells that nothing is left waiting, and
    // the task carries the error.
    ASSERT_TRUE(FileWriter::Shared().Flush(std::chrono::seconds(10)));
    // Clearing the faults before the flush could let the queued write through, since it runs on
    // another thread.
    InjectFileFaults({});
    EXPECT_THAT([&] { failed.Result(); },
                testing::Throws<IOException>(testing::Property(&IOException::IsDiskFull, true)));
    EXPECT_EQ(ReadFile(path), "old");

    // One failed write does not stop the writer; the next one for the same path goes through.
    FileWriter::Shared().Replace(path, "newer").Wait(std::chrono::seconds(10));
    EXPECT_EQ(ReadFile(path), "newer");
}

}  // namespace
}  // namespace base
