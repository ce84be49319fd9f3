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

    Step();  // The key is written in the background.
    struct stat status {};
    ASSERT_EQ(stat(KeyPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);

    Restart();
    EXPECT_EQ(ProtectedStorage::Current().Open(sealed), R"({"secret":"s3cr3t-value"})");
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

    Step();
    base::ReplaceFile(KeyPath(), "too short");
    Restart();
    EXPECT_THROW(ProtectedStorage::Current().Open(sealed), ProtectedValueException);
    EXPECT_TRUE(base::FileExists(KeyPath() + ".damaged"));
    const std::string resealed = ProtectedStorage::Current().Seal("player 42");
    EXPECT_EQ(ProtectedStorage::Current().Open(resealed), "player 42");
}

}  // namespace
}  // namespace android
