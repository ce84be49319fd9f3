#include "base/files/Files.h"

#include <future>

#include "base/files/FileWriter.h"
#include "tests/support/AppTest.h"

namespace base {
namespace {

using Files = test::AppTest;

TEST_F(Files, AFailedReplacementLeavesTheOldContentAndNothingElse) {
    CreateFolder(DataPath("a/b"));
    const std::string path = DataPath("a/b/save");
    ReplaceFile(path, "old");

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
    for (const char* content : {"first", "second"}) {
        ReplaceFile(path, content);
        SetFileAside(path);
    }
    EXPECT_EQ(ReadFile(path + ".damaged"), "first");
    EXPECT_EQ(ReadFile(path + ".damaged-2"), "second");
    EXPECT_THROW(ReadFile(path), FileNotFoundException);
}

/// Holds every write of a FileWriter at its first step until Release(), and records what each one moved into place.
class HeldWrites {
public:
    HeldWrites() {
        InjectFileFaults([this](FileOperation operation, const std::string& path) {
            if (operation == FileOperation::Open && path.ends_with(".tmp")) {
                if (!_isHeld.exchange(true)) _held.set_value();
                _released.wait();
            }
            if (operation == FileOperation::Move) {
                const std::lock_guard lock(_mutex);
                _landed.push_back(FileNameOf(path.substr(0, path.size() - 4)) + "=" + ReadFile(path));
            }
            return std::errc();
        });
    }
    ~HeldWrites() {
        Release();
        FileWriter::Shared().Flush(kLongestWait);
        InjectFileFaults({});
    }

    /// Until the first write has begun.
    void WaitUntilHeld() { _held.get_future().wait(); }
    void Release() {
        if (!std::exchange(_isReleased, true)) _release.set_value();
    }
    std::vector<std::string> Landed() {
        const std::lock_guard lock(_mutex);
        return _landed;
    }

private:
    std::promise<void> _held;
    std::atomic<bool> _isHeld = false;
    std::promise<void> _release;
    std::shared_future<void> _released = _release.get_future().share();
    bool _isReleased = false;
    std::mutex _mutex;
    std::vector<std::string> _landed;
};

TEST_F(Files, TheWriterKeepsTheOrderOfAllFilesAndLetsTheNewestWaitingContentStandForTheOlder) {
    FileWriter& writer = FileWriter::Shared();
    HeldWrites held;
    std::vector<Task<void>> tasks;
    tasks.push_back(writer.Replace(DataPath("a"), "a1"));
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
    for (const auto& task : tasks) EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(ReadFile(DataPath("a")), "a4");
}

TEST_F(Files, AWriteThatFailsFaultsItsTaskAndLeavesTheOldFile) {
    const std::string path = DataPath("save");
    ReplaceFile(path, "old");
    InjectFileFaults([](FileOperation operation, const std::string&) {
        return operation == FileOperation::Sync ? std::errc::no_space_on_device : std::errc();
    });
    const Task<void> failed = FileWriter::Shared().Replace(path, "new");
    ASSERT_TRUE(FileWriter::Shared().Flush(std::chrono::seconds(10)));
    InjectFileFaults({});
    EXPECT_THAT([&] { failed.Result(); },
                testing::Throws<IOException>(testing::Property(&IOException::IsDiskFull, true)));
    EXPECT_EQ(ReadFile(path), "old");

    FileWriter::Shared().Replace(path, "newer").Wait(std::chrono::seconds(10));
    EXPECT_EQ(ReadFile(path), "newer");
}

}  // namespace
}  // namespace base
