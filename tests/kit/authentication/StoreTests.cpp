/*
 * Exercises the account and token stores over preferences, a shared file and the Android plug-in,
 * and the text and JSON forms of what they hold. The preference stores keep their entries as one
 * array under a key derived from the app id, so saving or deleting one entry rewrites its
 * neighbours as well. Most tests therefore look at the whole list afterwards, not just the entry
 * they touched. Entries are told apart by account id, and the issue time decides which one counts
 * as latest. Values that cannot be read are moved aside when the next write or delete comes.
 */
#include "base/files/Files.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/ProtectedStorage.h"
#include "tests/kit/authentication/AuthenticationTest.h"

namespace Qorva::Authentication::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The key ends in the app id that MakeStore passes, so the two must change together.
constexpr const char* kKey = "qorva_accounts_v2_5000123";

// Install id and token determine the other values: Account(1, 20, "newer") gets player 101 and the
// secret "s3cret-newer". The secret is put together before the token is moved from, and swapping
// those steps would lose its ending.
AccountDetails Account(std::int64_t installId, std::int64_t issuedAtSeconds, std::string token = "token") {
    AccountDetails account;
    account.InstallCredentials = Identity::InstallCredentials{.Identifier = installId, .Secret = "s3cret-" + token};
    account.GameAccount = Identity::GameAccount{.AppId = 5000123, .PlayerId = Pid(100 + installId)};
    account.QisToken =
        Identity::QisToken{.Token = std::move(token),
                           .IssuedAt = base::DateTime::UnixEpoch() + std::chrono::seconds(issuedAtSeconds),
                           .AuthenticationContexts = Identity::AuthenticationMethodSet{}};
    return account;
}

std::vector<std::int64_t> InstallIds(const std::vector<AccountDetails>& accounts) {
    std::vector<std::int64_t> ids;
    for (const auto& account : accounts) ids.push_back(account.InstallId());
    return ids;
}

SsoTokenInfo Token(std::int64_t accountId, std::int64_t issuedAtSeconds, std::string token) {
    return SsoTokenInfo(
        Identity::UserAccount{.Id = Qid(accountId)},
        Identity::SsoToken{.Token = std::move(token),
                           .IssuedAt = base::DateTime::UnixEpoch() + std::chrono::seconds(issuedAtSeconds),
                           .AuthenticationContexts = Identity::AuthenticationMethodSet{}});
}

class StoreTest : public AuthenticationTest {
protected:
    PreferencesBase& Preferences() { return *Get<PreferencesBase>(); }
    // Each call gives a new store over the same preferences, so whatever carries over between
    // stores has gone through the stored value.
    AccountStorePreferences MakeStore() { return AccountStorePreferences(Get<PreferencesBase>(), "5000123"); }
};

TEST_F(StoreTest, SavingReplacesAnAccountInPlaceAndTheLastUsedIsTheFirstIssuedLatest) {
    auto store = MakeStore();
    EXPECT_EQ(store.PreferencesKey(), kKey);
    for (const auto& account : {Account(1, 5), Account(2, 9), Account(3, 9)}) store.Save(account);
    // Accounts 2 and 3 were both issued at 9. The earlier one in the list wins the tie.
    EXPECT_EQ(store.GetLastUsedAccount()->InstallId(), 2);
    // Account 1 keeps its first position although its contents change, and its issue time of 20
    // now makes it the last used.
    store.Save(Account(1, 20, "newer"));
    EXPECT_THAT(InstallIds(*store.GetAccounts()), ElementsAre(1, 2, 3));
    EXPECT_EQ(store.GetLastUsedAccount()->QisToken->Token, "newer");

    store.Delete(2);
    // No account has this id, and deleting it must leave the list as it is.
    store.Delete(99);
    EXPECT_THAT(InstallIds(*store.GetAccounts()), ElementsAre(1, 3));
    store.Delete(1);
    store.Delete(3);
    // Deleting the accounts one by one leaves a sealed empty array behind, whereas DeleteAll
    // removes the key itself.
    EXPECT_EQ(android::ProtectedStorage::Current().Open(Preferences().GetString(kKey)), "[]");
    store.DeleteAll();
    EXPECT_FALSE(Preferences().HasKey(kKey));
    EXPECT_EQ(store.GetLastUsedAccount(), std::nullopt);
}

TEST_F(StoreTest, KeepsTheArraySealedAndSealsAPlainValueOfAnEarlierVersionAtTheNextWrite) {
    auto store = MakeStore();
    // An unsealed JSON null reads as an empty list.
    Preferences().SetString(kKey, "null");
    EXPECT_THAT(*store.GetAccounts(), IsEmpty());
    JsonFragment plain;
    plain.ArrayBegin();
    plain.WriteSerialized(Account(7, 1, "plain-t0ken").ToJson().Text());
    plain.ArrayEnd();
    Preferences().SetString(kKey, std::string(plain.Text()));
    // Reading accepts the plain array as it stands. Sealing waits for the next write.
    EXPECT_EQ(store.GetLastUsedAccount()->QisToken->Token, "plain-t0ken");

    store.Save(Account(8, 2, "new-t0ken"));
    const std::string stored = Preferences().GetString(kKey);
    EXPECT_TRUE(android::ProtectedStorage::IsSealed(stored));
    // Both tokens contain "t0ken", so this one search covers the account that was stored plain as
    // well as the new one.
    EXPECT_THAT(stored, Not(HasSubstr("t0ken")));
    EXPECT_THAT(InstallIds(*store.GetAccounts()), ElementsAre(7, 8));
}

TEST_F(StoreTest, AnUnknownKeyIsSkippedAndLoggedMaskedAsAreTheTextForms) {
    LogEverything();
    // The secrets all contain "hidden", including the one inside the unknown key, so a single
    // search finds a leak from any of them. The id arrives as a string and has to become the
    // integer 4, while null metadata becomes empty metadata.
    const std::string json = R"({"extra":{"secret":"hidden-1"},"install_credentials":{"id":"4","secret":"hidden-2"},)"
                             R"("metadata":null})";
    JsonReader reader(json);
    const auto account = AccountDetails::Parse(reader);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->InstallId(), 4);
    EXPECT_EQ(account->Metadata, AccountMetadata());
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown key 'extra' in parsing AccountDetails")));
    EXPECT_THAT(account->ToString(), Not(HasSubstr("hidden")));
    EXPECT_THAT(Token(1, 1, "hidden-3").ToString(), Not(HasSubstr("hidden")));
    for (const auto& line : Log()) EXPECT_THAT(line, Not(HasSubstr("hidden")));
}

TEST_F(StoreTest, MetadataKeepsEveryIntegerExactThroughEachRewriteOfTheStore) {
    AccountDetails account = Account(1, 1);
    // The big value is 2^60 + 1 and the one in the list 2^53 + 1. A double would round them to
    // 2^60 and 2^53, and the huge value does not fit a signed 64-bit integer, so a parser that
    // takes one number type for everything fails here.
    account.SetMetadata(AccountMetadata{
        {"big", base::Value(std::int64_t{1152921504606846977})},
        {"huge", base::Value(std::numeric_limits<std::uint64_t>::max())},
        {"negative", base::Value(std::int64_t{-3})},
        {"ratio", base::Value(0.5)},
        {"name", base::Value("Ana \u00e9 \U0001F600")},
        {"list",
         base::Value(base::List{base::Value(true), base::Value(), base::Value(std::int64_t{9007199254740993})})},
        {"nested", base::Value(AccountMetadata{{"level", base::Value(std::int64_t{12})}})}});
    JsonReader reader(std::string(account.ToJson().Text()));
    EXPECT_EQ(AccountDetails::Parse(reader), account);

    auto store = MakeStore();
    store.Save(account);
    // Saving and then deleting a second account rewrites the array twice more, which puts the
    // metadata of the first through further round trips.
    store.Save(Account(2, 2));
    store.Delete(2);
    EXPECT_EQ(store.GetAccounts(), std::vector{account});
}

TEST_F(StoreTest, ANumberThatJsonCannotHoldIsStoredAsNullSoThatTheOtherAccountsStayReadable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    AccountDetails account = Account(1, 1);
    // JSON has no notation for NaN or infinity. Written as they are, they would make the whole
    // array unreadable and take account 2 down with them. The values sit at the top level, in a
    // list and in a nested map, since each level must be handled.
    account.SetMetadata(AccountMetadata{
        {"nan", base::Value(nan)},
        {"kept", base::Value(std::int64_t{7})},
        {"list", base::Value(base::List{base::Value(-std::numeric_limits<double>::infinity()), base::Value(0.5)})},
        {"nested", base::Value(AccountMetadata{{"infinity", base::Value(infinity)}})}});
    auto store = MakeStore();
    store.Save(Account(2, 2));
    store.Save(account);

    AccountDetails expected = account;
    // Only the non-finite numbers turn into null. Their neighbours 7 and 0.5 keep their values and
    // places.
    expected.SetMetadata(AccountMetadata{{"nan", base::Value()},
                                         {"kept", base::Value(std::int64_t{7})},
                                         {"list", base::Value(base::List{base::Value(), base::Value(0.5)})},
                                         {"nested", base::Value(AccountMetadata{{"infinity", base::Value()}})}});
    EXPECT_EQ(store.GetAccounts(), (std::vector{Account(2, 2), expected}));
}

TEST_F(StoreTest, AnAccountIsAnonymousUntilItHasALoginOrAUserAccount) {
    AccountDetails account = Account(1, 1);
    EXPECT_TRUE(account.IsAnonymous());
    account.GameAccount->Logins = base::OrderedMap<Snid, Qid>{{Snid::Facebook, Qid(5)}};
    EXPECT_FALSE(account.IsAnonymous());
    // The logins are cleared first, so that the user account alone has to end the anonymity.
    account.GameAccount->Logins.reset();
    account.UserAccount = Identity::UserAccount{.Id = Qid(5)};
    EXPECT_FALSE(account.IsAnonymous());
}

TEST_F(StoreTest, ADisposedStoreReadsNothingAndStoresNothing) {
    auto store = MakeStore();
    store.Save(Account(1, 1));
    store.Dispose();
    // The raw stored text is compared, because the disposed store itself can no longer tell what
    // is stored.
    const std::string before = Preferences().GetString(kKey);
    store.Save(Account(2, 2));
    EXPECT_EQ(Preferences().GetString(kKey), before);
    EXPECT_EQ(store.GetLastUsedAccount(), std::nullopt);
    EXPECT_THAT(Problems(), Contains(HasSubstr("isDisposed")));
}

TEST_F(StoreTest, TheSingularStoreHoldsTheLatestTokenAndSavingLeavesOnlyTheNewOne) {
    const auto multiple = std::make_shared<SsoTokenStorePreferences>(Get<PreferencesBase>(), "5000123");
    multiple->Save(Token(1, 3, "a"));
    multiple->Save(Token(2, 7, "b"));
    multiple->Save(Token(3, 7, "c"));
    // The entry for account 1 is replaced although the new token was issued earlier, at 1 instead
    // of 3. Saving goes by account and does not compare times.
    multiple->Save(Token(1, 1, "a2"));
    EXPECT_EQ(multiple->Get().front().SsoToken->Token, "a2") << "an entry of the same account is replaced in place";
    SingularSsoTokenStoreWrappingMultiple singular(multiple);
    // Tokens b and c share the latest time, 7, and b comes first in the list.
    EXPECT_EQ(singular.Get()->SsoToken->Token, "b");
    multiple->Delete(Qid(2));
    multiple->Delete(Qid(99));
    EXPECT_EQ(multiple->Get(), (std::vector{Token(1, 1, "a2"), Token(3, 7, "c")}));
    // Token d, issued at 1, is older than c, issued at 7, so it could not be the latest beside it.
    // It is returned because saving through the singular store clears the others.
    singular.Save(Token(4, 1, "d"));
    EXPECT_EQ(multiple->Get(), std::vector{Token(4, 1, "d")});
    singular.Delete();
    EXPECT_THAT(multiple->Get(), IsEmpty());

    // A store created with this flag set accepts a save but keeps nothing.
    SingularSsoTokenStoreWrappingMultiple off(SsoTokenStoreFactory().CreateTokenStore({}, "", true));
    off.Save(Token(4, 1, "d"));
    EXPECT_EQ(off.Get(), std::nullopt);
}

TEST_F(StoreTest, ATokenStoreSetsAValueThatCannotBeReadAsideAtTheNextWrite) {
    const std::string key = "qorva_sso_tokens_v2_5000123";
    // The mark makes the store treat the value as sealed, but what follows cannot be opened.
    const std::string damaged = std::string(android::ProtectedStorage::kSealedMark) + "00ff";
    Get<PreferencesBase>()->SetString(key, damaged);
    SsoTokenStorePreferences store(Get<PreferencesBase>(), "5000123");
    // Reading reports an empty list. The damaged text moves to the "_damaged" key once Save needs
    // the place.
    EXPECT_THAT(store.Get(), IsEmpty());
    store.Save(Token(1, 3, "a"));
    EXPECT_EQ(store.Get(), std::vector{Token(1, 3, "a")});
    EXPECT_EQ(Get<PreferencesBase>()->GetString(key + "_damaged"), damaged);
}

// The singular store's Save and Delete empty the shared store first: a damaged shared file is set aside then, as every
// file that cannot be read is, not overwritten.
TEST_F(StoreTest, SavingOrDeletingTheSharedTokenSetsADamagedFileAsideRatherThanOverwriteIt) {
    const std::string path = DataPath("files/sso-tokens");
    const std::string damaged = std::string(android::ProtectedStorage::kSealedMark) + "00ff";
    base::CreateFolder(DataPath("files"));
    base::ReplaceFile(path, damaged);
    SsoStore().Save(Token(4, 1, "d"));
    EXPECT_EQ(base::ReadFile(path + ".damaged"), damaged);
    EXPECT_EQ(SsoStore().Get(), Token(4, 1, "d"));

    // A second damaged file gets a numbered name, so the copy set aside earlier is not
    // overwritten.
    base::ReplaceFile(path, damaged);
    SsoStore().Delete();
    EXPECT_EQ(base::ReadFile(path + ".damaged-2"), damaged);
    EXPECT_EQ(SsoStore().Get(), std::nullopt);

    // The stores of the stored settings keep an unreadable value likewise when told to delete all.
    const std::string tokensKey = "qorva_sso_tokens_v2_5000123";
    Preferences().SetString(kKey, damaged);
    Preferences().SetString(tokensKey, damaged);
    // DeleteAll frees both keys, yet the unreadable text remains available under the "_damaged"
    // names.
    MakeStore().DeleteAll();
    SsoTokenStorePreferences(Get<PreferencesBase>(), "5000123").DeleteAll();
    for (const std::string& key : {std::string(kKey), tokensKey}) {
        EXPECT_FALSE(Preferences().HasKey(key));
        EXPECT_EQ(Preferences().GetString(key + "_damaged"), damaged) << key;
    }
}

TEST_F(StoreTest, WithoutThePlugInTheAndroidStoreLogsAndHoldsNothing) {
    // The class has to be gone before the store is constructed, since the constructor already
    // looks up the native store and logs the first failure.
    android::JavaRuntime::Current().Remove("com.qorva.identities.sso.SsoTokenStoreCrossPackageAggregator");
    SsoTokenStoreAndroid store;
    EXPECT_THAT(Problems(), Contains(HasSubstr("native operation failed during GetNativeTokenStore")));
    EXPECT_THAT(store.Get(), IsEmpty());
    EXPECT_THAT(Problems(), Contains(HasSubstr("native operation failed during Get")));
    store.Save(Token(1, 1, "t"));
    EXPECT_THAT(Problems(), Contains(HasSubstr("native operation failed during Save")));
    store.Delete(Qid(1));
    EXPECT_THAT(Problems(), Contains(HasSubstr("native operation failed during Delete")));
}

TEST_F(StoreTest, ThePlugInStoreKeepsTokensBetweenRuns) {
    SsoStore().Save(Token(5, 9, "kept-token"));
    RestartApp();
    EXPECT_EQ(SsoStore().Get(), Token(5, 9, "kept-token"));
    // This store works on the same tokens as SsoStore: deleting account 5 here removes what was
    // saved there before the restart.
    SsoTokenStoreAndroid plugIn;
    plugIn.Save(Token(6, 1, "other"));
    plugIn.Delete(Qid(5));
    EXPECT_EQ(plugIn.Get(), std::vector{Token(6, 1, "other")});
    // Token 6 is still stored, so the empty answer comes from the disposal and not from missing
    // data.
    Get<AuthenticationPackageBase>()->SsoTokenStore()->Dispose();
    EXPECT_EQ(SsoStore().Get(), std::nullopt);
}

}  // namespace
}  // namespace Qorva::Authentication::test
