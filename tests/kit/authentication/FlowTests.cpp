/*
 * Runs the login, logout, attach, recovery, impersonation, e-mail and migration operations against
 * a scripted server, and checks the requests sent, the result, the stored accounts and the
 * client's session. A test queues its replies first, then starts the operation and awaits it.
 * Where a prompt, a held reply or a held channel logout has to be met halfway, it keeps the
 * pending operation, pumps to that point and goes on from there. Channels are put in place before
 * the container is built. RestartApp begins a new run on the same stored data, so what a test
 * finds after it must have come from storage or from the server.
 */
#include <filesystem>
#include <set>

#include "base/errors/Exception.h"
#include "base/files/File.h"
#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "platform/android/ProtectedStorage.h"
#include "tests/kit/authentication/AuthenticationTest.h"

namespace Qorva::Authentication::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kEmail = "ana@example.com";
// Tests read and write the raw preference under this key, past the account store, so it must be
// the key the store itself uses. With another key the damaged text would go unseen and the logins
// that should fail would succeed.
constexpr const char* kStoreKey = "qorva_accounts_v2_5000123";

// Uses EXPECT because a fatal gtest assertion is allowed only in functions that return void. An
// unexpected success is therefore recorded as a failure of the test and the function still goes on
// to ErrorValue.
LoginError ErrorOf(const LoginResult& result) {
    EXPECT_FALSE(result.IsSuccessful());
    return result.ErrorValue().LoginError;
}

// The error of an attach has two sides: a conflict on the left and a login error on the right.
// This hands out the right one, and null for an attach that succeeded. Callers read through the
// pointer within the same expression, while the temporary that Await returned is still alive.
const LoginErrorInfo* LoginErrorOf(const AttachResult& result) {
    EXPECT_FALSE(result.IsSuccessful());
    return result.IsSuccessful() ? nullptr : result.ErrorValue().GetRight();
}

class FlowTest : public AuthenticationTest {
protected:
    // The text as it is stored, before any parsing, so comparing two readings also catches a
    // rewrite that leaves the accounts equal.
    std::string StoredText() { return Get<PreferencesBase>()->GetString(kStoreKey); }

    /// Signs in an account that has a user account with an e-mail address, and a sign-on token.
    AccountDetails SignInWithUserAccount(bool verified = true) {
        server.Enqueue("account/create", Reply(UserAccountJson(kEmail, verified)));
        const auto created = Await(Flow().Login(true));
        EXPECT_TRUE(created.IsSuccessful()) << created.ToString();
        return created.SuccessOrDefault();
    }

    // Needs a saved entry that holds a token, since both optionals are dereferenced without a
    // check.
    Identity::SsoToken SharedToken() { return *SsoStore().Get()->SsoToken; }

    /// Signs in anonymously with a channel whose logout waits until the test answers it.
    std::shared_ptr<FakeChannel> SignInWithAHeldChannelLogout() {
        // The login answer is a failure because these tests never sign in through the channel;
        // only its logout matters. The anonymous account is enough for that, as the flow's logout
        // calls the Line channel for it too.
        const auto line = std::make_shared<FakeChannel>(AuthenticationMethod::Line, Failure(LoginChannelErrorInfo{}));
        // With the held logout filled, the flow's logout stays pending until the test calls
        // TrySetResult on it.
        line->heldLogout.emplace();
        channels = {line};
        Build(MakeAuthenticationBuilder());
        CreateAnonymous();
        return line;
    }
};

// Follows one account over two runs: the first run has nothing stored and creates, the second
// finds the stored account and refreshes its token.
TEST_F(FlowTest, AFirstRunCreatesAnAccountAndTheNextRefreshesIt) {
    const AccountDetails created = CreateAnonymous();
    EXPECT_EQ(created.PlayerId(), Pid(80002));
    EXPECT_EQ(Flow().Account(), created);
    EXPECT_EQ(Client().Session()->Token(), kQisToken);
    EXPECT_THAT(server.Requests("account/create").at(0).body, HasSubstr(R"("locale":"en_US")"));

    // The new run has no account in memory, so the refresh below can only take its credentials
    // from the store.
    RestartApp();
    server.Enqueue("token/refresh", Reply(UpdatedJson("qis-refreshed")));
    const auto refreshed = Await(Flow().Login(true));
    ASSERT_TRUE(refreshed.IsSuccessful()) << refreshed.ToString();
    EXPECT_EQ(refreshed.SuccessValue().QisToken->Token, "qis-refreshed");
    // The token is replaced by the refresh while the install credentials stay those of the
    // creation; they are what identifies the account on this device.
    EXPECT_EQ(refreshed.SuccessValue().InstallCredentials, created.InstallCredentials);
    // The refresh carries both the install secret and the old token, so both must have survived
    // the restart.
    const std::string refresh = server.Requests("token/refresh").at(0).body;
    EXPECT_THAT(refresh, HasSubstr(kInstallSecret));
    EXPECT_THAT(refresh, HasSubstr(kQisToken));
    // Still the one request from the first run: the second login did not create an account beside
    // the stored one.
    EXPECT_EQ(server.Requests("account/create").size(), 1u);
    EXPECT_EQ(Client().Session()->Token(), "qis-refreshed");
    EXPECT_EQ(Store().GetAccounts()->size(), 1u);
    EXPECT_THAT(track->Lines(), Contains(HasSubstr("qis_auth 2 game_account/refresh/success//2")));
}

TEST_F(FlowTest, ARefreshThatTheServiceRefusesForgetsTheAccount) {
    for (const char* category : {"qis.account.accountNotFound", "qis.auth.invalidAccountCredentials"}) {
        CreateAnonymous();
        // The server's record of requests runs on through the loop, so the count is taken per
        // round and compared at its end.
        const auto creates = server.Requests("account/create").size();
        RestartApp();
        server.Enqueue("token/refresh", ErrorReply(category));
        const LoginError error = ErrorOf(Await(Flow().Login(true)));
        // Either error is accepted for either category; what matters here is that the refusal is
        // definite and the account is dropped.
        EXPECT_TRUE(error == LoginError::AccountNotFound || error == LoginError::InvalidInstallCredentials);
        EXPECT_THAT(*Store().GetAccounts(), IsEmpty()) << category;
        EXPECT_EQ(Flow().Account(), std::nullopt);
        EXPECT_EQ(server.Requests("account/create").size(), creates) << "a failed refresh never creates";
        // Begins the next category with a fresh run, on a store that has just been found empty.
        RestartApp();
    }
}

// The counterpart of the refused refresh: without an answer from the service nothing is known
// about the account, so the stored text must stay exactly as it was.
TEST_F(FlowTest, AServerThatIsDownLeavesTheStoreAlone) {
    CreateAnonymous();
    const std::string stored = StoredText();
    RestartApp();
    // A standing reply, unlike a queued one, so it also drops the requests of the second login
    // below.
    server.Always("qis/", {.fault = ::test::HttpReply::Fault::Drop});
    EXPECT_EQ(ErrorOf(Await(Flow().Login(true))), LoginError::NoConnection);
    EXPECT_EQ(StoredText(), stored);
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_EQ(Client().Session(), nullptr);

    // With the store empty the login has no account to refresh. It fails with the same error, and
    // must not leave a half-made entry behind.
    Store().DeleteAll();
    EXPECT_EQ(ErrorOf(Await(Flow().Login(true))), LoginError::NoConnection);
    EXPECT_EQ(StoredText(), "");
}

// Nothing is stored for this app, but a token shared by another one is. The flow checks that the
// user account and then a game account exist, and recovers that game account instead of creating
// one.
TEST_F(FlowTest, ASharedSignOnTokenRecoversTheAccountOfAnotherApp) {
    SsoStore().Save(SsoTokenInfo(Identity::UserAccount{.Id = Qid(70001)},
                                 Identity::SsoToken{.Token = "shared-sso", .IssuedAt = base::DateTime()}));
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":true})"));
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":true})"));
    server.Enqueue("account/recover", Reply(UserAccountJson(kEmail, true)));
    const auto recovered = Await(Flow().Login(true));
    ASSERT_TRUE(recovered.IsSuccessful()) << recovered.ToString();
    EXPECT_EQ(recovered.SuccessValue().UserAccount->Id, Qid(70001));
    // The shared token travels as an SSO login, with the user account's id as its id and the token
    // as its secret.
    EXPECT_THAT(server.Requests("account/recover").at(0).body,
                HasSubstr(R"("login":{"type":"SSO","id":"70001","secret":"shared-sso"})"));
    EXPECT_THAT(server.Requests("account/create"), IsEmpty());
    EXPECT_EQ(SharedToken().Token, kSsoToken) << "the new token replaces the shared one";
    EXPECT_THAT(track->Lines(), Contains("qis_auth 3 sso/frictionless_choice/view//6"));
}

TEST_F(FlowTest, LoginsBySignOnTokenOrExistingAccountNeverCreateOne) {
    // Nothing is stored and no token is shared, so both calls fail before a request is needed; no
    // reply is queued for them.
    EXPECT_EQ(ErrorOf(Await(Flow().LoginExisting())), LoginError::NoLoginAvailable);
    EXPECT_EQ(ErrorOf(Await(Flow().Login(AuthenticationMethod::QorvaSso, true))), LoginError::NoLoginAvailable);
    SsoStore().Save(SsoTokenInfo(Identity::UserAccount{.Id = Qid(70001)}, Identity::SsoToken{.Token = "shared"}));
    server.Enqueue("account/recover", ErrorReply("qis.account.accountNotFound"));
    // Asking for the sign-on method by name goes straight to the recovery, without the existence
    // check. A missing account is then reported as Unknown, not as AccountNotFound, although the
    // second argument is the same true that lets a plain login create.
    EXPECT_EQ(ErrorOf(Await(Flow().Login(AuthenticationMethod::QorvaSso, true))), LoginError::Unknown);
    EXPECT_THAT(server.Requests("game_account/exists"), IsEmpty());
    EXPECT_THAT(server.Requests("account/create"), IsEmpty());
}

TEST_F(FlowTest, RecoveryWithInstallCredentialsKeepsTheMetadataAndRefusesAChallenge) {
    AccountDetails stored = CreateAnonymous();
    // The metadata is known only on the device. Logging in with this copy of the account stores
    // it, so that the recovery has something to keep.
    stored.SetMetadata(AccountMetadata{{"level", base::Value(std::int64_t{12})}});
    server.Enqueue("token/refresh", Reply(UpdatedJson("qis-refreshed")));
    ASSERT_TRUE(Await(Flow().Login(stored)).IsSuccessful());

    // The id is the one that AccountJson puts in its replies, so the recovery meets the account
    // that is stored already and has to merge with it instead of adding another.
    const Identity::InstallCredentials install{.Identifier = 42, .Secret = kInstallSecret};
    server.Enqueue("recover_with_credentials", Reply(AccountJson("qis-recovered")));
    const auto recovered = Await(Flow().RecoverWithCredentials(install));
    ASSERT_TRUE(recovered.IsSuccessful()) << recovered.ToString();
    EXPECT_EQ(recovered.SuccessValue().Metadata, stored.Metadata);
    EXPECT_EQ(Store().GetLastUsedAccount()->QisToken->Token, "qis-recovered");
    struct Case {
        std::string category;
        LoginError error;
    };
    // A recovery by credentials does not prompt: a security challenge comes back as Preconditions,
    // and the check after the loop confirms that the callbacks were never asked.
    for (const Case& row : {Case{"qis.account.accountNotFound", LoginError::AccountNotFound},
                            Case{"qis.auth.securityChallenge", LoginError::Preconditions},
                            Case{"qis.server.internalError", LoginError::Unknown}}) {
        server.Enqueue("recover_with_credentials", ErrorReply(row.category));
        EXPECT_EQ(ErrorOf(Await(Flow().RecoverWithCredentials(install))), row.error) << row.category;
    }
    EXPECT_THAT(callbacks->asked, IsEmpty());
}

TEST_F(FlowTest, ARecoveryReplyWithoutInstallCredentialsKeepsThoseItRecoveredWithSoThatTheAccountCanSignInAgain) {
    const AccountDetails signedIn = CreateAnonymous();
    std::string withoutInstall = AccountJson("qis-again");
    // Cuts from the start of the install_credentials key up to the start of the game_account key,
    // which takes the comma between them too and leaves valid JSON. This relies on the first key
    // standing before the second; in the other order the unsigned difference would wrap around.
    const auto install = withoutInstall.find(R"("install_credentials")");
    withoutInstall.erase(install, withoutInstall.find(R"("game_account")") - install);
    // Queues the shortened reply, recovers with the given credentials and hands back those of the
    // resulting account, so that the three calls below differ only in their argument and in who is
    // signed in.
    const auto recover = [&](std::optional<Identity::InstallCredentials> credentials) {
        server.Enqueue("recover_with_credentials", Reply(withoutInstall));
        const auto recovered = Await(Flow().RecoverWithCredentials(credentials));
        EXPECT_TRUE(recovered.IsSuccessful()) << recovered.ToString();
        return recovered.IsSuccessful() ? recovered.SuccessValue().InstallCredentials : std::nullopt;
    };
    // Called without any, those of the signed-in account.
    EXPECT_EQ(recover(std::nullopt), signedIn.InstallCredentials);
    // The recovered account has the install credentials of the stored one and replaces it, so the
    // count stays at one.
    EXPECT_EQ(Store().GetAccounts()->size(), 1u);
    // Called with others, those: the signed-in account stays on the device under its own.
    const Identity::InstallCredentials other{.Identifier = 43, .Secret = "other-s3cret"};
    EXPECT_EQ(recover(other), other);
    EXPECT_EQ(Store().GetAccounts()->size(), 2u);
    // The older entry keeps its place at the front. Had the reply been filled in from the
    // signed-in account, the two would share credentials and one would have overwritten the other.
    EXPECT_EQ(Store().GetAccounts()->front().InstallCredentials, signedIn.InstallCredentials);
    // With none signed in, likewise.
    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    EXPECT_EQ(recover(other), other);
    EXPECT_EQ(Store().GetAccounts()->back().InstallCredentials, other);
}

// With DisableSso set, the saved token must not lead to a request about its user account. The
// login moves on to the channels, which are tried in order until one gives credentials.
TEST_F(FlowTest, DisabledSignOnIgnoresTheSharedTokenButAsksTheChannels) {
    SsoStore().Save(SsoTokenInfo(Identity::UserAccount{.Id = Qid(70001)}, Identity::SsoToken{.Token = "shared"}));
    const LoginCredentials line{.Type = AuthenticationMethod::Line, .Identifier = "line-1", .Secret = "line-secret"};
    const auto first = std::make_shared<FakeChannel>(AuthenticationMethod::Line, line, true);
    // Would answer as well, but is never reached, because the first channel has already delivered.
    const auto second = std::make_shared<FakeChannel>(AuthenticationMethod::Facebook, line, true);
    channels = {first, second};
    Build(MakeAuthenticationBuilder());
    // Set on the settings of the container just built; done before Build it would change the
    // settings of the container that Build replaces.
    Get<AuthenticationFlowSettings>()->DisableSso = true;
    // No game account belongs to the Line login yet, so the flow creates one with that login
    // attached, as the body check below shows.
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":false})"));
    server.Enqueue("account/create", Reply(AccountJson()));
    ASSERT_TRUE(Await(Flow().Login(true)).IsSuccessful());
    EXPECT_THAT(server.Requests("user_account/exists"), IsEmpty());
    EXPECT_EQ(first->frictionlessLogins, 1);
    EXPECT_EQ(second->frictionlessLogins, 0);
    EXPECT_THAT(server.Requests("account/create").at(0).body, HasSubstr(R"("type":"LINE")"));
}

TEST_F(FlowTest, AChannelOrExistenceCheckThatFailsFailsTheLoginWithItsReasonAndCreatesNothing) {
    const LoginCredentials line{.Type = AuthenticationMethod::Line, .Identifier = "line-1", .Secret = "line-secret"};
    const auto channel = std::make_shared<FakeChannel>(AuthenticationMethod::Line, line);
    channels = {channel};
    Build(MakeAuthenticationBuilder());
    // Only Line is configured here, so Facebook is refused by the flow itself, before any channel
    // or server is involved.
    EXPECT_EQ(ErrorOf(Await(Flow().Login(AuthenticationMethod::Facebook, true))), LoginError::ChannelNotConfigured);
    for (const auto& [failure, error] : {std::pair{LoginChannelFailure::Canceled, LoginError::SecuringCanceledLogin},
                                         {LoginChannelFailure::NotSupported, LoginError::ChannelNotSupported},
                                         {LoginChannelFailure::ResponseParsing, LoginError::ChannelFailedLogin}}) {
        // The container shares this channel object, so changing its answer takes effect at the
        // next login without another Build.
        channel->answer = ChannelLoginResult(Failure(LoginChannelErrorInfo{failure, line}));
        EXPECT_EQ(ErrorOf(Await(Flow().Login(AuthenticationMethod::Line, true))), error) << base::NameOf(failure);
    }

    channel->answer = line;
    struct Case {
        std::string category;
        LoginError lineError, emailError;
    };
    // An address has a further step compared with Line: once no game account is found for it, the
    // flow also asks whether a user account exists. That second check is where the e-mail half of
    // each row fails.
    const LoginCredentials email{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = kEmail};
    // The two columns differ only in the first row: a rejected external token is reported as such
    // for Line, while for an address it becomes Unknown.
    for (const Case& row : {Case{"qis.auth.invalidExtToken", LoginError::InvalidExtToken, LoginError::Unknown},
                            Case{"qis.request.denied", LoginError::RequestDenied, LoginError::RequestDenied},
                            Case{"qis.userAccount.undeliverableEmailAddress", LoginError::UndeliverableEmailAddress,
                                 LoginError::UndeliverableEmailAddress},
                            Case{"qis.server.internalError", LoginError::Unknown, LoginError::Unknown}}) {
        server.Enqueue("game_account/exists", ErrorReply(row.category));
        EXPECT_EQ(ErrorOf(Await(Flow().Login(AuthenticationMethod::Line, true))), row.lineError) << row.category;
        server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":false})"));
        server.Enqueue("user_account/exists", ErrorReply(row.category));
        EXPECT_EQ(ErrorOf(Await(Flow().Login(email, true))), row.emailError) << row.category;
    }
    // One for each of the four rows, sent by the e-mail login alone; the Line login fails at the
    // game account check and never gets there.
    EXPECT_EQ(server.Requests("user_account/exists").size(), 4u);
    EXPECT_THAT(server.Requests("account/create"), IsEmpty());
    EXPECT_EQ(Store().GetLastUsedAccount(), std::nullopt);
}

TEST_F(FlowTest, StoredTextThatCannotBeReadFailsOneLoginAndIsSetAsideSoThatTheNextStartsAnew) {
    // Two ways to be unreadable: JSON that breaks off in the middle, and text that bears the mark
    // of a sealed value but cannot be unsealed.
    const std::vector<std::string> unreadable{"[{\"install_credentials\":",
                                              std::string(android::ProtectedStorage::kSealedMark) + "00"};
    const std::vector<std::string> asideKeys{std::string(kStoreKey) + "_damaged",
                                             std::string(kStoreKey) + "_damaged_2"};
    for (std::size_t i = 0; i < unreadable.size(); ++i) {
        const std::string& stored = unreadable[i];
        const auto creates = server.Requests("account/create").size();
        Get<PreferencesBase>()->SetString(kStoreKey, stored);
        // Both kinds of login read the store, so each takes one round: the one that may create an
        // account and the one that may not. Neither may treat unreadable text as an empty store.
        const auto result = i == 0 ? Await(Flow().Login(true)) : Await(Flow().LoginExisting());
        EXPECT_EQ(ErrorOf(result), LoginError::Unknown) << stored;
        EXPECT_EQ(server.Requests("account/create").size(), creates);
        EXPECT_THAT(Problems(), Contains(HasSubstr("The stored accounts cannot be read.")));
        // Each unreadable value is kept aside under a name of its own, and the next login is a first one.
        EXPECT_FALSE(Get<PreferencesBase>()->HasKey(kStoreKey));
        // In the second round this looks at both keys: the first value must still be under
        // _damaged, untouched, while the second went to _damaged_2.
        for (std::size_t kept = 0; kept <= i; ++kept)
            EXPECT_EQ(Get<PreferencesBase>()->GetString(asideKeys[kept]), unreadable[kept]) << asideKeys[kept];
        RestartApp();
        CreateAnonymous();
        EXPECT_EQ(Store().GetAccounts()->size(), 1u);
        // Empties the store for the next round but leaves the values set aside, which the check
        // above relies on when it looks for the earlier one again.
        Store().DeleteAll();
    }
}

/// Holds nothing: each save throws, as when the key of the protected values cannot be written.
class FullStore final : public AccountStoreBase {
public:
    std::optional<AccountDetails> GetLastUsedAccount() const override { return std::nullopt; }
    // An empty list, so the login finds no account to refresh and goes on to create one; the save
    // after that is the first step to fail.
    std::optional<std::vector<AccountDetails>> GetAccounts() const override { return std::vector<AccountDetails>(); }
    // The exception must not reach the caller: the flow is expected to turn it into a failed
    // result with a message of its own.
    void Save(const std::optional<AccountDetails>&) override { throw base::IOException("No space left on device"); }
    void Delete(std::int64_t) override {}
    void DeleteAll() override {}
};

TEST_F(FlowTest, AnAccountThatCannotBeStoredFailsTheLoginAndIsNotSignedIn) {
    Qdk::Builder builder = MakeAuthenticationBuilder();
    // Takes the place of the store that the builder would otherwise supply, so it has to be set
    // before Build.
    builder.Set<AccountStoreBase>(std::make_shared<FullStore>());
    Build(std::move(builder));
    ExpectCreate();
    // Keeps the pending operation instead of using Await, because the test must tell an operation
    // that completed with a failed result from one that ended in an exception.
    const auto login = Flow().Login(true);
    ASSERT_TRUE(PumpUntil([&] { return login.IsDone(); }));
    ASSERT_TRUE(login.IsSucceeded()) << "a failed result, not a fault";
    EXPECT_EQ(ErrorOf(login.Result()), LoginError::Unknown);
    EXPECT_EQ(login.Result().GetErrorInfo()->Message(), "The account cannot be stored on the device.");
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_EQ(Client().Session(), nullptr);

    // A migrated account likewise.
    server.Enqueue("migrate", Reply(AccountJson()));
    const LoginCredentials legacy{.Type = AuthenticationMethod::Facebook, .Identifier = "fb", .Secret = "fb-token"};
    // The migration saves and signs in by itself, so it has to keep the same rule: no stored
    // account, no session.
    const auto migrated = Get<AuthenticationPackageBase>()->MigrationFlow()->Migrate(legacy, {}, false);
    ASSERT_TRUE(PumpUntil([&] { return migrated.IsDone(); }));
    ASSERT_TRUE(migrated.IsSucceeded());
    EXPECT_EQ(ErrorOf(migrated.Result()), LoginError::Unknown);
    EXPECT_EQ(Client().Session(), nullptr);
}

// On a full disk, with the key of the protected values on disk already, the account that the service made is signed
// in, so that the run has its session and its events go out; the stored settings keep it and write it once the disk
// takes writes again, at a later save or at the quit's. Without the key nothing can be sealed that a later start could
// read, and the sign-in fails.
TEST_F(FlowTest, AFullDiskSignsTheNewAccountInForTheRunAndStoresItOnceTheDiskTakesWritesAgain) {
    using namespace std::chrono_literals;
    const std::string preferences = DataPath("preferences.json");
    // Looks at the file and not at the preferences object, whose values in memory are there
    // whether or not a write succeeded. The existence check comes first because the file may not
    // have been written yet.
    const auto onDisk = [&] {
        return base::FileExists(preferences) && base::Contains(base::ReadFile(preferences), kStoreKey);
    };
    // Starts a run on a data folder with only the named files. The order matters: the quit comes
    // first, so that nothing is written after the files are removed, and the fault is set after
    // the restart, so that the start itself can still write. From then on writes fail, while other
    // file operations get an empty errc, which means no fault.
    const auto keepOnly = [&](const std::set<std::string>& kept) {
        DisposeContainer();
        Quit();
        for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
            if (!kept.contains(entry.path().filename().string())) std::filesystem::remove_all(entry.path());
        RestartApp();
        base::InjectFileFaults([](base::FileOperation operation, const std::string&) {
            return operation == base::FileOperation::Write ? std::errc::no_space_on_device : std::errc();
        });
    };
    // The result is not needed. The call is there so that the key file exists before the first
    // keepOnly is told to keep it.
    android::ProtectedStorage::Current().Seal("");
    for (const bool untilTheQuit : {false, true}) {
        SCOPED_TRACE(untilTheQuit ? "the disk takes writes again only for the quit" : "a later save");
        keepOnly({"protected-storage.key"});
        const auto creates = server.Requests("account/create").size();
        // Succeeds although the disk is full, because the key is there and the value can be
        // sealed; only the writing of the file has to wait.
        const AccountDetails created = CreateAnonymous();
        Step();
        EXPECT_EQ(Flow().Account(), created);
        EXPECT_EQ(Client().Session()->Token(), kQisToken);
        // Proves that the fault was in force. Without this check the test would also pass if the
        // account had been written at once.
        EXPECT_FALSE(onDisk());

        // Takes the fault away. In the round for the quit no time is stepped after this, so the
        // restart below gives the settings their first chance to write.
        base::InjectFileFaults({});
        if (!untilTheQuit) {
            // Lets time pass within the same run, so that the settings can try the write again
            // without a quit.
            StepFor(1100ms);
            EXPECT_TRUE(onDisk());
        }
        RestartApp();
        EXPECT_TRUE(onDisk());
        server.Enqueue("token/refresh", Reply(UpdatedJson("qis-refreshed")));
        const auto refreshed = Await(Flow().Login(true));
        ASSERT_TRUE(refreshed.IsSuccessful()) << refreshed.ToString();
        EXPECT_EQ(refreshed.SuccessValue().InstallCredentials, created.InstallCredentials);
        // One creation per round: the restarted run refreshed the account that was made while the
        // disk was full.
        EXPECT_EQ(server.Requests("account/create").size(), creates + 1)
            << "the next start signs in as the same account";
    }

    // Now the key is removed as well and cannot be written again, so sealing is impossible and the
    // login has to fail as it does with a store that throws.
    keepOnly({});
    ExpectCreate();
    const auto login = Await(Flow().Login(true));
    EXPECT_EQ(ErrorOf(login), LoginError::Unknown);
    EXPECT_EQ(login.GetErrorInfo()->Message(), "The account cannot be stored on the device.");
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_EQ(Client().Session(), nullptr);
    // The fault is set through a free function and not on the container, so it is lifted here
    // before the teardown and later tests use files.
    base::InjectFileFaults({});
}

// The session's handlers run once the account is stored and signed in, and find it signed in: what one throws is its
// own failure, which ends the operation with it, and no failure to store the account.
TEST_F(FlowTest, WhatASessionHandlerThrowsEndsTheLoginWithItAndTheAccountStaysSignedIn) {
    // The two events are tried separately, each on a new container, since a throw in the first
    // handler could hide what the second one does.
    for (const bool onReady : {false, true}) {
        SCOPED_TRACE(onReady ? "Ready" : "SessionIsSet");
        Build(MakeAuthenticationBuilder());
        const base::Event<>& event = onReady ? Client().Ready() : Client().SessionIsSet();
        std::optional<AccountDetails> seen;
        const auto handler = event.Subscribe([&] {
            // Records what the flow reports at the moment of the event. Looking only after the
            // login would not show whether the account was signed in before the handlers ran.
            seen = Flow().Account();
            throw base::InvalidOperationException("The handler failed.");
        });
        ExpectCreate();
        const auto login = Flow().Login(true);
        ASSERT_TRUE(PumpUntil([&] { return login.IsDone(); }));
        // Here a fault is right, in contrast to the store that throws: the exception belongs to
        // the handler and reaches the caller with its own type.
        ASSERT_TRUE(login.IsFaulted());
        EXPECT_THROW(std::rethrow_exception(login.Error()), base::InvalidOperationException);
        ASSERT_NE(Flow().Account(), std::nullopt);
        EXPECT_EQ(seen, Flow().Account()) << "the handler finds the new account signed in";
        // Exactly one account, equal to the signed-in one: the handler's exception did not undo
        // the save.
        EXPECT_EQ(Store().GetAccounts(), std::vector{*Flow().Account()});
        EXPECT_EQ(Client().Session()->Token(), kQisToken);
        EXPECT_THAT(Problems(), Not(Contains(HasSubstr("The account cannot be stored on the device."))));

        // A migrated account likewise.
        server.Enqueue("migrate", Reply(AccountJson("qis-migrated")));
        const LoginCredentials legacy{.Type = AuthenticationMethod::Facebook, .Identifier = "fb", .Secret = "t"};
        // The handler is still subscribed and throws again for the session of the migrated
        // account.
        const auto migrated = Get<AuthenticationPackageBase>()->MigrationFlow()->Migrate(legacy, {}, false);
        ASSERT_TRUE(PumpUntil([&] { return migrated.IsDone(); }));
        EXPECT_TRUE(migrated.IsFaulted());
        EXPECT_EQ(Client().Session()->Token(), "qis-migrated");
        // Leaves nothing stored, so that the login of the next round creates an account again, as
        // ExpectCreate requires.
        Store().DeleteAll();
    }
}

TEST_F(FlowTest, AttachReportsAConflictWithThePlayerThatHoldsTheLogin) {
    CreateAnonymous();
    const Identity::SsoToken token{.Token = "other-app-sso"};
    struct Case {
        std::string category;
        std::string detail;
        std::optional<Pid> playerId;
    };
    // Two categories count as a conflict. The player id is read from the detail of the reply:
    // game_account_id "90009" becomes Pid(90009), and a detail of null leaves it empty.
    for (const Case& row :
         {Case{"qis.account.extLoginAttachedToDifferentAccount", R"({"game_account_id":"90009"})", Pid(90009)},
          Case{"qis.qoa.loginAttachedToDifferentUserAccount", "null", std::nullopt}}) {
        server.Enqueue("account/attach", ErrorReply(row.category, row.detail));
        const auto attached = Await(Flow().Attach(token));
        ASSERT_FALSE(attached.IsSuccessful());
        const AttachConflict* conflict = attached.ErrorValue().GetLeft();
        ASSERT_NE(conflict, nullptr) << row.category;
        EXPECT_EQ(conflict->PlayerId, row.playerId);
        // The conflict hands back the login that was tried, so a caller can go on to sign in with
        // it.
        EXPECT_EQ(conflict->LoginCredentials->Secret, "other-app-sso");
    }
    EXPECT_THAT(server.Requests("account/attach").at(0).body, HasSubstr(kInstallSecret));
    EXPECT_EQ(Flow().Account()->QisToken->Token, kQisToken) << "a conflict changes nothing";
}

// After an ordinary failure the channel is logged out again. After a conflict it stays logged in,
// and the conflict still carries its login.
TEST_F(FlowTest, AFailedAttachThroughAChannelLogsTheChannelOutUnlessItConflicts) {
    const auto facebook = std::make_shared<FakeChannel>(
        AuthenticationMethod::Facebook,
        LoginCredentials{.Type = AuthenticationMethod::Facebook, .Identifier = "fb-1", .Secret = "fb-token"});
    channels = {facebook};
    Build(MakeAuthenticationBuilder());
    CreateAnonymous();
    server.Enqueue("account/attach", ErrorReply("qis.account.extLoginAttachedToDifferentAccount"));
    EXPECT_NE(Await(Flow().Attach(AuthenticationMethod::Facebook)).ErrorValue().GetLeft(), nullptr);
    EXPECT_EQ(facebook->logouts, 0);
    server.Enqueue("account/attach", ErrorReply("qis.auth.invalidCaptcha"));
    EXPECT_EQ(LoginErrorOf(Await(Flow().Attach(AuthenticationMethod::Facebook)))->LoginError,
              LoginError::CaptchaVerificationFailed);
    // One logout after two failed attaches: the conflict before this did not add to the count.
    EXPECT_EQ(facebook->logouts, 1);
    server.Enqueue("account/attach", Reply(UpdatedJson("qis-attached")));
    ASSERT_TRUE(Await(Flow().Attach(AuthenticationMethod::Facebook)).IsSuccessful());
    EXPECT_EQ(Store().GetLastUsedAccount()->QisToken->Token, "qis-attached");
    // Line is not among the channels of this container, so the attach ends without a request.
    EXPECT_EQ(LoginErrorOf(Await(Flow().Attach(AuthenticationMethod::Line)))->LoginError,
              LoginError::ChannelNotConfigured);
}

// The whole path for an address that is new to the service: enter it, learn that no user account
// exists, confirm the creation, attach, type the code, have it checked by account/info, and send
// it once more with the token refresh that brings the final token.
TEST_F(FlowTest, AttachingANewAddressConfirmsTheCreationAndVerifiesItByCode) {
    CreateAnonymous();
    callbacks->emailToEnter = kEmail;
    callbacks->codeToType = "123456";
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":false})"));
    // The second argument is spliced into the reply as further members, hence the leading comma.
    // The verification method "code" is what makes the flow open the code prompt after the attach.
    server.Enqueue("account/attach", Reply(UpdatedJson("qis-attached", R"(,"user_account":{"id":"70001","email":)"
                                                                       R"({"id":"ana@example.com"}},)"
                                                                       R"("verification_method":"code")")));
    server.Enqueue("account/info", Reply(R"({"game_account":{"player_id":"80002"}})"));
    server.Enqueue("token/refresh", Reply(UpdatedJson("qis-verified")));
    const auto attached = Await(Flow().Attach(AuthenticationMethod::QorvaEmailUnverified));
    ASSERT_TRUE(attached.IsSuccessful()) << attached.ToString();
    // The token of the refresh and not that of the attach: the result is handed out only after the
    // verification.
    EXPECT_EQ(attached.SuccessValue().QisToken->Token, "qis-verified");
    EXPECT_THAT(callbacks->asked, ElementsAre("login", "confirm ana@example.com True", "code Create"));
    EXPECT_THAT(server.Requests("token/refresh").at(0).body,
                HasSubstr(R"({"type":"EMAIL_AUTHCODE","id":"ana@example.com","secret":"123456"})"));
    // Awaited separately, since the result of the attach does not say whether the contact request
    // has gone out.
    const auto contact = AwaitRequests(1, "channel/email/id/");
    EXPECT_THAT(contact.at(0).body, HasSubstr(R"("opt_out":0)"));
    EXPECT_THAT(track->Lines(), Contains(HasSubstr("email/create_confirm/submit/optin/")));
}

// With the method "link" there is no code to type, so the flow tells the callbacks and completes
// with the token it already has, without a refresh.
TEST_F(FlowTest, AnAddressVerifiedByLinkIsOnlyToldOfBothWhenCreatedAndWhenAttached) {
    const LoginCredentials email{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = kEmail};
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":false})"));
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":false})"));
    server.Enqueue("account/create", Reply(AccountJson(kQisToken, R"(,"verification_method":"link")")));
    const auto created = Await(Flow().Login(email, true));
    ASSERT_TRUE(created.IsSuccessful()) << created.ToString();
    EXPECT_EQ(created.SuccessValue().QisToken->Token, kQisToken);

    // The attach needs an account without the address, so the one created with it is logged out
    // and an anonymous one takes its place.
    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    CreateAnonymous();
    callbacks->emailToEnter = kEmail;
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":false})"));
    server.Enqueue("account/attach", Reply(UpdatedJson("qis-attached", R"(,"verification_method":"link")")));
    const auto attached = Await(Flow().Attach(AuthenticationMethod::QorvaEmailUnverified));
    ASSERT_TRUE(attached.IsSuccessful()) << attached.ToString();
    EXPECT_EQ(attached.SuccessValue().QisToken->Token, "qis-attached");

    // The first entry comes from the creation, where the address was passed in and nothing had to
    // be asked. The other three come from the attach, which asks for the address and for
    // confirmation first.
    EXPECT_THAT(callbacks->asked,
                ElementsAre("link ana@example.com", "login", "confirm ana@example.com True", "link ana@example.com"));
    EXPECT_THAT(server.Requests("token/refresh"), IsEmpty());
    EXPECT_THAT(track->Lines(), Contains(HasSubstr("email_link/verification/success")).Times(2));
}

TEST_F(FlowTest, AWrongCodeKeepsThePromptOpenAndAMalformedOneSendsAFreshCode) {
    server.Enqueue("account/create", Reply(AccountJson(kQisToken, R"(,"verification_method":"code")")));
    const LoginCredentials email{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = kEmail};
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":false})"));
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":false})"));
    const auto login = Flow().Login(email, true);
    // The login cannot finish until the prompt is answered, so the test pumps until the prompt
    // appears and then acts as the user.
    ASSERT_TRUE(PumpUntil([&] { return callbacks->authCodePrompt != nullptr; }));
    auto& prompt = *callbacks->authCodePrompt;
    EXPECT_TRUE(prompt.Optional());

    // A wrong code is reported as Invalid and the same code stays good for another try; no new one
    // is requested.
    server.Enqueue("account/info", ErrorReply("qis.auth.codeInvalid"));
    EXPECT_EQ(Await(prompt.SubmitCode("000000")).ErrorValue(), AuthSecretError::Invalid);
    server.Enqueue("account/info", ErrorReply("qis.auth.malformed"));
    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    EXPECT_EQ(Await(prompt.SubmitCode("0")).ErrorValue(), AuthSecretError::Expired);
    // The single request belongs to the malformed code. The first code needed none, since the
    // creation itself had answered with the method "code".
    EXPECT_EQ(server.Requests("auth_code/request").size(), 1u);
    EXPECT_FALSE(login.IsDone());

    prompt.Cancel();  // The verification is optional: the account stays.
    const auto created = Await(login);
    ASSERT_TRUE(created.IsSuccessful()) << created.ToString();
    EXPECT_EQ(Store().GetAccounts()->size(), 1u);
}

// The user account exists already, so the address has to be proven before a game account is
// created: the code is requested first and then sent as the login of account/create.
TEST_F(FlowTest, AnAddressWithAUserAccountGetsItsGameAccountByACodeThatCanBeSentAgain) {
    const LoginCredentials email{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = kEmail};
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":false})"));
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":true})"));
    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    const auto login = Flow().Login(email, true);
    ASSERT_TRUE(PumpUntil([&] { return callbacks->authCodePrompt != nullptr; }));
    auto& prompt = *callbacks->authCodePrompt;
    EXPECT_EQ(prompt.AuthMethod(), AuthenticationMethod::QorvaEmailAuthCode);

    // A resend must keep to the method of the open prompt. An answer of "link" is therefore an
    // error of the resend alone, and the prompt and the login go on.
    server.Enqueue("auth_code/request", Reply(R"({"method":"link"})"));
    EXPECT_THAT(Await(prompt.ResendCode()).ErrorValue().Message.value_or(""), HasSubstr("Wrong Verification method"));
    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    EXPECT_TRUE(Await(prompt.ResendCode()).IsSuccessful());
    // One request opened the prompt, and the two resends add the others, the refused one included.
    EXPECT_EQ(server.Requests("auth_code/request").size(), 3u);
    EXPECT_FALSE(login.IsDone());

    // A creation that fails is reported to the prompt and not to the login, so the user can submit
    // again; the second code completes both.
    server.Enqueue("account/create", ErrorReply("qis.server.internalError"));
    EXPECT_FALSE(Await(prompt.SubmitCode("111111")).IsSuccessful());
    server.Enqueue("account/create", Reply(AccountJson(kQisToken)));
    EXPECT_TRUE(Await(prompt.SubmitCode("123456")).IsSuccessful());
    const auto created = Await(login);
    ASSERT_TRUE(created.IsSuccessful()) << created.ToString();
    EXPECT_EQ(created.SuccessValue().QisToken->Token, kQisToken);
    EXPECT_THAT(server.Requests("account/create").back().body,
                HasSubstr(R"({"type":"EMAIL_AUTHCODE","id":"ana@example.com","secret":"123456"})"));
}

// The service refuses a creation and lists ways to prove oneself. The flow lets the callbacks
// choose one, gets the proof and repeats the same request with security_challenge_login added.
TEST_F(FlowTest, ASecurityChallengeIsAnsweredByCodeOrCaptchaAndTheRequestRepeatedOnce) {
    // Offers a code by e-mail and a captcha, and nothing else; the loop at the end depends on the
    // other choices being absent.
    constexpr const char* kOptions =
        R"({"security_challenge_options":{"email_authcode":{"id":"ana@example.com","label":"mail"},)"
        R"("captcha":{"id":"cap-1","label":"https://captcha.example.com/c"}}})";
    callbacks->codeToType = "424242";
    server.Enqueue("account/create", ErrorReply("qis.auth.securityChallenge", kOptions));
    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    // The typed code is checked here first, so that only a code that passed goes into the repeated
    // creation.
    server.Enqueue("account/info", Reply(R"({"game_account":{"player_id":"80002"}})"));
    server.Enqueue("account/create", Reply(AccountJson()));
    ASSERT_TRUE(Await(Flow().Login(true)).IsSuccessful());
    EXPECT_THAT(server.Requests("account/create").at(1).body,
                HasSubstr(R"("security_challenge_login":{"type":"EMAIL_AUTHCODE","id":"ana@example.com",)"
                          R"("secret":"424242"})"));
    EXPECT_THAT(callbacks->asked, ElementsAre("challenge", "code SecurityChallenge"));

    Flow().Logout();
    callbacks->challengeChoice = SecurityMethodChoice::Captcha;
    server.Enqueue("account/create", ErrorReply("qis.auth.securityChallenge", kOptions));
    server.Enqueue("account/create", Reply(AccountJson()));
    const auto login = Flow().Login(true);
    ASSERT_TRUE(PumpUntil([&] { return callbacks->captchaPrompt != nullptr; }));
    // The label of the captcha option serves as the address of the page to show, while its id goes
    // back in the answer.
    EXPECT_EQ(callbacks->captchaPrompt->CaptchaUrl(), "https://captcha.example.com/c");
    callbacks->captchaPrompt->CompleteChallenge("captcha-answer");
    ASSERT_TRUE(Await(login).IsSuccessful());
    // The second login made requests 2 and 3, counted from zero; index 3 is its repetition with
    // the captcha answer.
    EXPECT_THAT(server.Requests("account/create").at(3).body,
                HasSubstr(R"({"type":"CAPTCHA","id":"cap-1","secret":"captcha-answer"})"));

    // Neither choice is among the options offered, so the login ends with NoLoginAvailable and the
    // creation is not repeated.
    for (const auto choice : {SecurityMethodChoice::Facebook, SecurityMethodChoice::EmailPassword}) {
        callbacks->challengeChoice = choice;
        server.Enqueue("account/create", ErrorReply("qis.auth.securityChallenge", kOptions));
        EXPECT_EQ(ErrorOf(Await(Flow().LoginNew(false))), LoginError::NoLoginAvailable);
    }
    // Two logins with a repetition make four, and the two refused choices add one each.
    EXPECT_EQ(server.Requests("account/create").size(), 6u);
}

TEST_F(FlowTest, LogoutForgetsTheAccountItsSignOnTokenAndTheSession) {
    const auto facebook =
        std::make_shared<FakeChannel>(AuthenticationMethod::Facebook, Failure(LoginChannelErrorInfo{}));
    const auto line = std::make_shared<FakeChannel>(AuthenticationMethod::Line, Failure(LoginChannelErrorInfo{}));
    channels = {facebook, line};
    Build(MakeAuthenticationBuilder());
    // Nobody is signed in, so the logout is refused, and it leaves the channels alone: the count
    // of Line logouts further down is only one.
    EXPECT_EQ(Await(Flow().Logout()).ErrorValue(), LogoutError::NotLoggedIn);
    SignInWithUserAccount();
    ASSERT_TRUE(SsoStore().Get());
    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_EQ(Client().Session(), nullptr);
    EXPECT_THAT(*Store().GetAccounts(), IsEmpty());
    // The token came with the account that is logged out, so it goes too. Left in place, it would
    // let the next login recover the same account.
    EXPECT_EQ(SsoStore().Get(), std::nullopt);
    EXPECT_EQ(facebook->logouts, 0) << "the account has no Facebook login";
    EXPECT_EQ(line->logouts, 1);

    SignInWithUserAccount();
    // Replaces the shared token by that of user 99, as another app might, to show that the logout
    // compares the user account before it deletes.
    SsoStore().Save(SsoTokenInfo(Identity::UserAccount{.Id = Qid(99)}, Identity::SsoToken{.Token = "another-user"}));
    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    EXPECT_EQ(SsoStore().Get()->SsoToken->Token, "another-user") << "a token of another user account stays";
}

TEST_F(FlowTest, ALogoutOvertakenByALoginForgetsOnlyTheAccountItLoggedOutSoTheNewOneIsNotLost) {
    const auto line = SignInWithAHeldChannelLogout();
    // Started but not awaited: it stays pending on the Line channel while the next login runs.
    const auto logout = Flow().Logout();
    std::string other = AccountJson("qis-other");
    // Gives the second account an install id of its own, or the store would take both for the same
    // one. The 9 is the length of the text replaced, "id":"42" with its quotes.
    other.replace(other.find(R"("id":"42")"), 9, R"("id":"43")");
    server.Enqueue("account/create", Reply(other));
    const auto created = Await(Flow().LoginNew(false));
    ASSERT_TRUE(created.IsSuccessful()) << created.ToString();
    // Only now does the first logout go on to its cleanup, with another account signed in; it must
    // remove the account it began with and not the current one.
    line->heldLogout->TrySetResult(ChannelLogoutResult::Success());
    ASSERT_TRUE(Await(logout).IsSuccessful());
    EXPECT_EQ(Flow().Account(), created.SuccessValue());
    EXPECT_EQ(Store().GetAccounts(), std::vector{created.SuccessValue()});
    EXPECT_EQ(Client().Session()->Token(), "qis-other");
}

// Both logouts begin while the account is still signed in and wait for the same channel answer.
// The second finds its work already done and must count that as success, not as NotLoggedIn.
TEST_F(FlowTest, ASecondLogoutWhileOneIsUnderWayCleansUpAndSucceedsToo) {
    const auto line = SignInWithAHeldChannelLogout();
    const auto first = Flow().Logout();
    const auto second = Flow().Logout();
    line->heldLogout->TrySetResult(ChannelLogoutResult::Success());
    EXPECT_TRUE(Await(first).IsSuccessful());
    EXPECT_TRUE(Await(second).IsSuccessful());
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_EQ(Client().Session(), nullptr);
    EXPECT_THAT(*Store().GetAccounts(), IsEmpty());
}

TEST_F(FlowTest, ImpersonationSignsInWithoutStoringAndBlocksAttachUntilLogout) {
    const AccountDetails own = CreateAnonymous();
    // Has a game account and a token but no install credentials, so it could not be refreshed in a
    // later run and does not belong in the store.
    const Identity::AccountImpersonated impersonated{
        .GameAccount = Identity::GameAccount{.AppId = 5000123, .PlayerId = Pid(81)},
        .Token = Identity::QisToken{.Token = "imp-token", .ExpiresAt = base::DateTime::Max()}};
    EXPECT_EQ(Await(Flow().Impersonate(std::nullopt)).ErrorValue(), ImpersonateError::Preconditions);
    ASSERT_TRUE(Await(Flow().Impersonate(impersonated)).IsSuccessful());
    EXPECT_EQ(Client().Session()->PlayerId(), Pid(81));
    EXPECT_EQ(Client().Session()->Token(), "imp-token");
    EXPECT_EQ(Store().GetAccounts(), std::vector{own});
    // Refused by the flow itself; no reply is queued for it. The session belongs to the
    // impersonated player, to whom a login must not be attached.
    EXPECT_EQ(LoginErrorOf(Await(Flow().Attach(Identity::SsoToken{.Token = "t"})))->LoginError,
              LoginError::Impersonating);

    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    EXPECT_EQ(Store().GetAccounts(), std::vector{own}) << "the impersonated account had install id 0";
    // The own account is still stored after the logout, so a plain login refreshes it and does not
    // create a new one.
    server.Enqueue("token/refresh", Reply(UpdatedJson("qis-again")));
    ASSERT_TRUE(Await(Flow().Login(true)).IsSuccessful());
    // Shows that the logout also ended the state that blocks an attach.
    server.Enqueue("account/attach", Reply(UpdatedJson("qis-attached")));
    EXPECT_TRUE(Await(Flow().Attach(Identity::SsoToken{.Token = "t"})).IsSuccessful());
}

TEST_F(FlowTest, AnAttachWhoseAnswerComesAfterALogoutFailsAndStoresNothing) {
    CreateAnonymous();
    // Takes only the body of the prepared reply and holds it back until Release, which leaves time
    // for a logout between request and answer.
    server.Enqueue("account/attach", {.body = Reply(UpdatedJson("qis-late")).body, .held = true});
    const auto attach = Flow().Attach(Identity::SsoToken{.Token = "t"});
    // The logout must come after the request has gone out. Otherwise the attach might end earlier,
    // for want of an account, and the late answer would go untested.
    AwaitRequests(1, "account/attach");
    ASSERT_TRUE(Await(Flow().Logout()).IsSuccessful());
    server.Release();
    // The answer itself is a success, but the account it was meant for is gone. Storing it would
    // bring back an account that the user had logged out.
    EXPECT_EQ(LoginErrorOf(Await(attach))->LoginError, LoginError::Preconditions);
    EXPECT_EQ(Flow().Account(), std::nullopt);
    EXPECT_THAT(*Store().GetAccounts(), IsEmpty());
    EXPECT_EQ(Client().Session(), nullptr);
}

// The callbacks drop the prompt, so no one is left to answer it and the login stays open. The weak
// pointer then shows whether that open login keeps the flow alive after the container is gone.
TEST_F(FlowTest, APromptThatIsNeverAnsweredLeaksNothing) {
    callbacks->keepPrompts = false;
    std::weak_ptr<AuthenticationFlowBase> flow = Get<AuthenticationPackageBase>()->Flow();
    const auto login = Flow().Login(AuthenticationMethod::QorvaEmailUnverified, true);
    EXPECT_THAT(callbacks->asked, ElementsAre("login"));
    EXPECT_FALSE(login.IsDone());
    DisposeContainer();
    EXPECT_TRUE(flow.expired());
    // The abandoned operation is not completed on disposal, neither with a result nor with a
    // fault.
    EXPECT_FALSE(login.IsDone());
}

TEST_F(FlowTest, EmailChangeAndVerificationRunThroughTheirCodePrompts) {
    // Starts with an address that is not verified, so that the verification in the second half has
    // something to do.
    SignInWithUserAccount(false);
    callbacks->emailToEnter = "new@example.com";
    callbacks->codeToType = "777777";
    server.Enqueue("email/update", Reply("null"));
    // The code for the change confirms the new address, yet the reply still says verified false.
    // The flow takes that over as it is, and a separate verification follows.
    server.Enqueue("email/confirm_update",
                   Reply(UpdatedJson("qis-changed", R"(,"user_account":{"id":"70001","email":)"
                                                    R"({"id":"new@example.com","verified":false}})")));
    const auto changed = Await(Flow().UpdateEmail());
    ASSERT_TRUE(changed.IsSuccessful()) << changed.ToString();
    EXPECT_EQ(changed.SuccessValue().UserAccount->Email->Id, "new@example.com");
    EXPECT_EQ(Store().GetLastUsedAccount()->QisToken->Token, "qis-changed");

    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    server.Enqueue("account/info", Reply(R"({"game_account":{"player_id":"80002"}})"));
    server.Enqueue("token/refresh", Reply(UpdatedJson("qis-verified", R"(,"user_account":{"id":"70001","email":)"
                                                                      R"({"id":"new@example.com","verified":true}})")));
    const auto verified = Await(Flow().VerifyAccount());
    ASSERT_TRUE(verified.IsSuccessful()) << verified.ToString();
    EXPECT_TRUE(verified.SuccessValue().UserAccount->Email->Verified);
    // Answered from the signed-in account: the request count below stays at one, and no further
    // prompt is shown.
    EXPECT_EQ(Await(Flow().VerifyAccount()).ErrorValue().Error, VerifyError::AlreadyVerified);
    EXPECT_EQ(server.Requests("auth_code/request").size(), 1u);
    EXPECT_THAT(callbacks->asked, ElementsAre("email change", "code ChangeEmail", "code Verify"));
}

TEST_F(FlowTest, AnAddressThatIsEmptyOrMissingIsSentAsItIsAndItsCodePromptCanBeCancelled) {
    // A recovery with an empty address: the code prompt is shown for it, and a cancel ends the login.
    server.Enqueue("auth_code/request", Reply(R"({"method":"code"})"));
    const auto login = Flow().Login(
        std::optional(LoginCredentials{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = ""}), false);
    ASSERT_TRUE(PumpUntil([&] { return callbacks->authCodePrompt != nullptr; }));
    EXPECT_EQ(callbacks->authCodePrompt->Identifier(), "");
    callbacks->authCodePrompt->Cancel();
    // The cancel ends the login with a result, not with a fault, so the result can be read
    // directly.
    ASSERT_TRUE(PumpUntil([&] { return login.IsDone(); }));
    EXPECT_EQ(ErrorOf(login.Result()), LoginError::SecuringCanceledLogin);

    // A verification of an e-mail state without an address names none.
    server.Enqueue("account/create",
                   Reply(AccountJson(kQisToken, R"(,"user_account":{"id":"70001","email":{"verified":false}})")));
    ASSERT_TRUE(Await(Flow().LoginNew(false)).IsSuccessful());
    server.Enqueue("auth_code/request", Reply(R"({"method":"link"})"));
    ASSERT_TRUE(Await(Flow().VerifyAccount()).IsSuccessful());
    // Compares the whole body, so an empty id member would fail it as well. The earlier login with
    // an empty address shows "" in its prompt; here the member is left out.
    EXPECT_EQ(server.Requests("auth_code/request").back().body,
              R"({"login":{"type":"EMAIL_AUTHCODE"},"locale":"en_US","context":"VERIFY"})");
}

// Covers the two forms of migration: MigrateV2 passes a conflict on with its player id, while
// Migrate has no place for one and folds it into a login error.
TEST_F(FlowTest, MigrationStoresTheMigratedAccountAndReportsConflicts) {
    auto& migration = *Get<AuthenticationPackageBase>()->MigrationFlow();
    const LoginCredentials legacy{.Type = AuthenticationMethod::Facebook, .Identifier = "fb", .Secret = "fb-token"};
    SignIn();
    server.Enqueue("migrate", Reply(UserAccountJson(kEmail, true)));
    const auto migrated = Await(migration.Migrate(legacy, {}, false));
    ASSERT_TRUE(migrated.IsSuccessful()) << migrated.ToString();
    // The migrated account takes the place of the one signed in before instead of joining it.
    EXPECT_EQ(Store().GetAccounts()->size(), 1u);
    EXPECT_EQ(Client().Session()->Token(), kQisToken);

    server.Enqueue("migrate", ErrorReply("qis.qoa.loginAttachedToDifferentUserAccount", R"({"game_account_id":"5"})"));
    const auto conflict = Await(migration.MigrateV2(legacy, {}, false));
    EXPECT_EQ(conflict.ErrorValue().GetLeft()->PlayerId, Pid(5));
    server.Enqueue("migrate", ErrorReply("qis.qoa.loginAttachedToDifferentUserAccount"));
    const auto folded = Await(migration.Migrate(legacy, {}, false));
    // The same kind of conflict as above, but the result of Migrate has no left side, so it
    // becomes Unknown and only the message still names the cause.
    EXPECT_EQ(ErrorOf(folded), LoginError::Unknown);
    EXPECT_EQ(folded.GetErrorInfo()->Message(), "Migrate to QIS failed due to Attach conflict");

    server.Enqueue("recoverAndMigrate", ErrorReply("qis.auth.invalidExtToken"));
    const auto recovered = Await(migration.RecoverAndMigrateV2(legacy));
    EXPECT_EQ(recovered.GetErrorInfo()->Message(), "Recover and Migrate to QIS failed.");
    server.Enqueue("rollback", ErrorReply("qis.rollback.failed"));
    EXPECT_EQ(Await(migration.RollbackQISToDraft5(kQisToken, "pw")).ErrorValue().LoginError, LoginError::Unknown);
    migration.Dispose();
    // No reply is queued: after Dispose the call is turned down at once, with an error in the
    // result and not an exception.
    EXPECT_EQ(Await(migration.MigrateV2(legacy, {}, false)).ErrorValue().GetRight()->LoginError,
              LoginError::Preconditions);
}

// Takes the secrets through creation, a failing attach, storage, a restart and a refresh, then
// searches the log and the files for their plain text.
TEST_F(FlowTest, NeitherSecretNorTokenIsInAnyLogOrFileInTheClear) {
    LogEverything();
    SignInWithUserAccount();
    server.Enqueue("account/attach", ErrorReply("qis.server.internalError"));
    Await(Flow().Attach(Identity::SsoToken{.Token = kSsoToken}));
    RestartApp();
    // Repeated because the restart sets up a new run, whose log must be just as complete for the
    // search to mean anything.
    LogEverything();
    // Adds a member that the reader does not know, with a secret inside, in case unknown parts of
    // a reply are written to the log as they stand.
    server.Enqueue("token/refresh", Reply(UpdatedJson(kQisToken, R"(,"unknown":{"secret":"install-s3cret-q7"})")));
    ASSERT_TRUE(Await(Flow().Login(true)).IsSuccessful());
    Step();
    // Quits before the search, so that what is written only at the end of a run is on disk as
    // well.
    Quit();
    for (const std::string& line : Log())
        for (const char* secret : {kInstallSecret, kQisToken, kSsoToken}) EXPECT_THAT(line, Not(HasSubstr(secret)));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string content = base::ReadFile(entry.path().string());
        for (const char* secret : {kInstallSecret, kQisToken, kSsoToken})
            EXPECT_THAT(content, Not(HasSubstr(secret))) << entry.path();
    }
    // Guards against a search that passes because it found nothing to read, such as an empty or
    // wrong folder.
    EXPECT_GT(files, 2);
}

}  // namespace
}  // namespace Qorva::Authentication::test
