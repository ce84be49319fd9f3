/*
 * Copies, loads, writes and reads back small files to check how the file layer treats bytes,
 * failures and kinds of path. The fixture hands copy routines to a coroutine runner and pumps the
 * app until they end; the tests then look at the disk through base functions rather than through
 * the code under test. Expected trouble is compared with the list from Problems(), so an extra
 * message fails a test just as a missing one does.
 */
#include "framework/data/files/FileUtils.h"

#include <gmock/gmock.h>

#include "base/files/Files.h"
#include "framework/data/JsonSerializer.h"
#include "framework/data/files/FileLoader.h"
#include "framework/services/wallet/UserWalletDataModel.h"
#include "framework/utils/CoroutineHelper.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/scene/GameObject.h"
#include "tests/support/AppTest.h"

namespace {

using namespace VeskEngineCore;
using namespace testing;
using enum VeskURI::PathType_t;
using base::FileAccess;
using base::FileMode;

// The explicit length of 8 keeps the zero byte; without it the string would end after three bytes.
// Byte order mark, invalid UTF-8 and CR LF are in it so that a text conversion on the way would
// show.
const std::string kBinary("\xEF\xBB\xBF\0\xFF\xFE\r\n", 8);

// Adds no fields, just the name under which it is registered and looked up, so it reads the same
// JSON as its base.
struct Purse : UserWalletItem {
    static constexpr std::string_view kTypeName = "Test.Purse";
};

struct FileUtilsTest : test::AppTest {
    static VeskURI Local(std::string path) { return {LocalPersistentDataPath, std::move(path)}; }

    // A failed ASSERT leaves this helper but not the test that called it, which then goes on to
    // its own checks.
    void Run(base::Routine routine) {
        const auto running = runner.RunCoroutine(std::move(routine));
        ASSERT_TRUE(PumpUntil([&] { return !running.IsRunning(); }));
    }

    CoroutineHelper& runner = engine::GameObject::Create("Runner").AddComponent<CoroutineHelper>();
};

TEST_F(FileUtilsTest, CopiesAFolderByteForByteWithoutToolFiles) {
    FileUtils::CreateDirectory(Local("from/inner"));
    for (const char* name : {"from/a.json", "from/a.json.meta", "from/.DS_Store", "from/inner/b.bin"})
        FileUtils::WriteFile(Local(name), kBinary);

    Run(FileUtils::CopyDirectoryContents(Local("from"), Local("to")));

    // The list holds the direct files alone: inner/b.bin was copied too, as the next check shows,
    // but does not appear here.
    EXPECT_THAT(base::ListFiles(DataPath("to")), ElementsAre(DataPath("to/a.json")));
    EXPECT_EQ(base::ReadFile(DataPath("to/inner/b.bin")), kBinary);
    FileUtils::DeleteDirectory(Local("from"));
    Run(FileUtils::CopyDirectoryContents(Local("from"), Local("to")));
    EXPECT_THAT(Problems(), ElementsAre("Source directory does not exist: " + DataPath("from")));
}

TEST_F(FileUtilsTest, CopiesFromAnAddressAndWritesNothingWhenThatFails) {
    FileUtils::WriteFile(Local("there.bin"), kBinary);
    FileUtils::CreateDirectory(Local("to"));
    // The target is a folder, so the copy takes its name from the end of the address. The missing
    // file must not leave an empty one behind.
    for (const char* name : {"there.bin", "missing.bin"})
        Run(FileUtils::CopyFile({RemoteWebURL, "file://" + DataPath(name)}, Local("to")));

    EXPECT_THAT(base::ListFiles(DataPath("to")), ElementsAre(DataPath("to/there.bin")));
    EXPECT_EQ(base::ReadFile(DataPath("to/there.bin")), kBinary);
    EXPECT_THAT(Problems(), ElementsAre(StartsWith("Error loading file://" + DataPath("missing.bin") + ": ")));
}

TEST_F(FileUtilsTest, ARequestThatCannotStartEndsItsWait) {
    // An empty path cannot be opened. If the failed start left KeepWaiting() true, a coroutine
    // waiting on the request would hang.
    FileLoadRequest request("", FileMode::Open, FileAccess::Read);
    EXPECT_TRUE(request.KeepWaiting());
    request.StartRequest();

    EXPECT_FALSE(request.KeepWaiting());
    EXPECT_EQ(request.LoadedFileStream(), nullptr);
    EXPECT_THAT(Problems(), ElementsAre("No such file"));
}

TEST_F(FileUtilsTest, ADownloadHoldsExactlyTheBytesThatArrived) {
    FileLoadRequestDownloadHandler handler;
    EXPECT_TRUE(handler.ReceiveData("ab"));
    EXPECT_TRUE(handler.ReceiveData(kBinary));
    EXPECT_FALSE(handler.ReceiveData(""));
    EXPECT_EQ(handler.GetData(), "ab" + kBinary);
}

TEST_F(FileUtilsTest, OnADeviceOnlyThePersistentFolderIsWrittenOrOpenedAtOnce) {
    const VeskURI shipped{LocalStreamingAssetsPath, DataPath("shipped.txt")};
    EXPECT_THROW(FileUtils::WriteFile(shipped, "x"), base::Exception);
    EXPECT_THROW(FileLoader::GetFileStreamSync(shipped, FileMode::Open, FileAccess::Read), base::Exception);
    EXPECT_THROW(FileUtils::DeleteDirectory(shipped), base::NotImplementedException);
    EXPECT_THROW(FileUtils::DoesFileExist({RemoteWebURL, "https://example.com"}), base::NotImplementedException);
    EXPECT_THAT(Problems(), ElementsAre(StartsWith("Failed asserting that: Writes disallowed"),
                                        StartsWith("Failed asserting that: Synchronous loads"),
                                        "Not supported to delete directory on base path type: LocalStreamingAssetsPath",
                                        "Not supported to check file exists on base path type: RemoteWebURL"));

    // The editor lifts the limit for the same shipped path that was refused above, but a web
    // address stays unwritable there too.
    engine::SystemInfo::Modify([](auto& info) { info.isEditor = true; });
    FileUtils::WriteFile(shipped, "x");
    EXPECT_EQ(FileLoader::GetFileStreamSync(shipped, FileMode::Open, FileAccess::Read)->ReadToEnd(), "x");
    EXPECT_THROW(FileUtils::WriteFile({RemoteWebURL, ""}, "x"), base::ArgumentException);
}

TEST_F(FileUtilsTest, RecordsGoThroughStreamsAndAByteOrderMarkIsSkipped) {
    MemoryStream stream;
    stream.Write("\xEF\xBB\xBF");
    JsonSerializer::Serialize(stream, UserWalletItem{{4}, 9});
    EXPECT_EQ(JsonSerializer::Deserialize<UserWalletItem>(stream).Count, 9);

    // The stream is not rewound here, so reading a record must not depend on where the last read
    // stopped.
    EXPECT_THROW(JsonSerializer::DeserializeNonGeneric("Test.Purse", stream), base::ArgumentException);
    JsonSerializer::RegisterRecord<Purse>();
    // The any_cast matches exact types: it would throw if the result were held as the base
    // UserWalletItem.
    EXPECT_EQ(std::any_cast<Purse>(JsonSerializer::DeserializeNonGeneric("Test.Purse", stream)).Count, 9);
}

}  // namespace
