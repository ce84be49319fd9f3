#include "platform/android/ProtectedStorage.h"

#include <sys/stat.h>

#include "base/files/Files.h"
#include "tests/support/AppTest.h"

namespace android {
namespace {

using testing::HasSubstr;
using testing::Not;

class ProtectedStorageTest : public test::AppTest {
protected:
    std::string KeyPath() const { return DataPath("protected-storage.key"); }
};

TEST_F(ProtectedStorageTest, SealsUnderAKeyOnlyItsOwnerCanReadAndOpensInTheNextRun) {
    const std::string sealed = ProtectedStorage::Current().Seal(R"({"secret":"s3cr3t-value"})");
    EXPECT_TRUE(ProtectedStorage::IsSealed(sealed));
    EXPECT_THAT(sealed, Not(HasSubstr("s3cr3t")));
    EXPECT_NE(sealed, ProtectedStorage::Current().Seal(R"({"secret":"s3cr3t-value"})")) << "a fresh nonce each time";

    struct stat status {};
    ASSERT_EQ(stat(KeyPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);

    Restart();
    EXPECT_EQ(ProtectedStorage::Current().Open(sealed), R"({"secret":"s3cr3t-value"})");
}

// A value sealed under a key that is not on disk would be lost at the next start: Seal() refuses until the key is kept,
// and once it returns, the key is there whatever happens to the app.
TEST_F(ProtectedStorageTest, SealsNothingUnderAKeyThatIsNotYetOnDisk) {
    base::InjectFileFaults([](base::FileOperation operation, const std::string&) {
        return operation == base::FileOperation::Sync ? std::errc::no_space_on_device : std::errc();
    });
    EXPECT_THROW(ProtectedStorage::Current().Seal("player 42"), base::IOException);
    base::InjectFileFaults({});

    const std::string sealed = ProtectedStorage::Current().Seal("player 42");
    EXPECT_TRUE(base::FileExists(KeyPath())) << "before any frame or background write";
    Restart();
    EXPECT_EQ(ProtectedStorage::Current().Open(sealed), "player 42");
}

TEST_F(ProtectedStorageTest, PassesAPlainValueOfAnEarlierVersionThrough) {
    EXPECT_EQ(ProtectedStorage::Current().Open(R"([{"install_credentials":{}}])"), R"([{"install_credentials":{}}])");
    EXPECT_EQ(ProtectedStorage::Current().Open(""), "");
}

TEST_F(ProtectedStorageTest, RefusesAValueThatWasChangedCutOffOrSealedUnderALostKey) {
    auto& storage = ProtectedStorage::Current();
    const std::string sealed = storage.Seal("player 42");
    std::string changed = sealed;
    changed[changed.size() - 3] = changed[changed.size() - 3] == '0' ? '1' : '0';
    for (const std::string& bad : {changed, sealed.substr(0, sealed.size() - 2), sealed.substr(0, 20),
                                   std::string(ProtectedStorage::kSealedMark) + "not hex"})
        EXPECT_THROW(storage.Open(bad), ProtectedValueException) << bad;

    base::ReplaceFile(KeyPath(), "too short");
    Restart();
    EXPECT_THROW(ProtectedStorage::Current().Open(sealed), ProtectedValueException);
    EXPECT_TRUE(base::FileExists(KeyPath() + ".damaged"));
    const std::string resealed = ProtectedStorage::Current().Seal("player 42");
    EXPECT_EQ(ProtectedStorage::Current().Open(resealed), "player 42");
}

}  // namespace
}  // namespace android
