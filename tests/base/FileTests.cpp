#include "base/files/Files.h"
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

}  // namespace
}  // namespace base
