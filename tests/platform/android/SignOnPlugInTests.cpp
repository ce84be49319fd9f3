#include "platform/android/SignOnPlugIn.h"

#include "base/files/Files.h"
#include "platform/android/ProtectedStorage.h"
#include "tests/support/AppTest.h"

namespace android {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string Info(int accountId, std::string_view token) {
    return R"({"user_account":{"id":")" + std::to_string(accountId) + R"("},"sso_token":{"token":")" +
           std::string(token) + R"(","issued_at":1700000000}})";
}

class SignOnPlugInTest : public test::AppTest {
protected:
    JavaObject NewStore() const {
        return JavaClass(SignOnPlugIn::kAggregatorClass)
            .New(CurrentActivity().Call<JavaObject>("getApplicationContext"));
    }
    static void Save(const JavaObject& store, const std::string& json) {
        store.Call("save", JavaClass(SignOnPlugIn::kInfoClass).CallStatic<JavaObject>("Parse", json));
    }
    static std::vector<std::string> Texts(const JavaObject& store) {
        const auto list = store.Call<JavaObject>("get");
        std::vector<std::string> texts;
        for (std::int64_t i = 0; i < list.Call<std::int64_t>("size"); ++i)
            texts.push_back(list.Call<JavaObject>("get", i).Call<JavaObject>("toJson").Call<std::string>("toString"));
        return texts;
    }
    std::string FilePath() const { return DataPath("files/sso-tokens"); }
};

TEST_F(SignOnPlugInTest, KeepsOneTokenPerUserAccountAcrossRunsInAProtectedFile) {
    {
        const auto store = NewStore();
        Save(store, Info(7, "first-token"));
        Save(store, Info(8, "other-token"));
        Save(store, Info(7, "second-token"));
        store.Call("close");
    }
    EXPECT_THAT(base::ReadFile(FilePath()), Not(HasSubstr("token\"")));
    Restart();
    const auto store = NewStore();
    EXPECT_THAT(Texts(store), ElementsAre(Info(7, "second-token"), Info(8, "other-token")));

    store.Call("delete", std::int64_t{7});
    EXPECT_THAT(Texts(store), ElementsAre(Info(8, "other-token")));
    store.Call("deleteAll");
    EXPECT_THAT(Texts(store), ElementsAre());
}

TEST_F(SignOnPlugInTest, SetsADamagedFileAsideAndRefusesInfosWithoutAnAccount) {
    base::CreateFolder(DataPath("files"));
    base::ReplaceFile(FilePath(), std::string(ProtectedStorage::kSealedMark) + "00ff");
    const auto store = NewStore();
    EXPECT_THAT(Texts(store), ElementsAre());
    EXPECT_TRUE(base::FileExists(FilePath() + ".damaged"));

    const JavaClass info(SignOnPlugIn::kInfoClass);
    for (const char* bad : {"", "[]", R"({"sso_token":{}})", R"({"user_account":{"name":"x"}})"})
        EXPECT_THROW(info.CallStatic<JavaObject>("Parse", bad), JavaException) << bad;
    EXPECT_THROW(store.Call("save", JavaObject()), JavaException);
}

TEST_F(SignOnPlugInTest, ReadsAPlainFileOfAnEarlierVersionAndSealsItAtTheNextWrite) {
    base::CreateFolder(DataPath("files"));
    base::ReplaceFile(FilePath(), "[" + Info(5, "plain-token") + "]");
    const auto store = NewStore();
    EXPECT_THAT(Texts(store), ElementsAre(Info(5, "plain-token")));
    Save(store, Info(6, "new-token"));
    EXPECT_TRUE(ProtectedStorage::IsSealed(base::ReadFile(FilePath())));
    EXPECT_THAT(Texts(store), ElementsAre(Info(5, "plain-token"), Info(6, "new-token")));
}

}  // namespace
}  // namespace android
