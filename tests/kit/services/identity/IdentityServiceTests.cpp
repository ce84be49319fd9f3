#include "kit/foundation/util/TimeUtil.h"
#include "kit/logger/Log.h"
#include "kit/services/identity/IdentityPackage.h"
#include "kit/services/identity/IdentityService.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Identity {
namespace {

using enum IdentityServiceErrorCategory;
using namespace std::string_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const LoginCredentials kFacebook{.Type = AuthenticationMethod::Facebook, .Identifier = "fb-1", .Secret = "fb-secret"};
const LoginCredentials kEmail{.Type = AuthenticationMethod::QorvaEmailPassword, .Identifier = "a@b.c"};
const SecurityLoginCredentials kCaptcha{.Type = SecurityLoginType::Captcha, .Identifier = "c", .Secret = "c-answer"};
const InstallCredentials kInstall{.Identifier = 42, .Secret = "install-secret"};
const CustomAttributes kAttributes{{"tier", "gold"}};

constexpr const char* kFacebookJson = R"({"type":"FB","id":"fb-1","secret":"fb-secret"})";
constexpr const char* kInstallJson = R"({"id":"42","secret":"install-secret"})";

/// A reply that the identity service would send, with `data` as it stands.
test::HttpReply Reply(std::string_view data, int httpCode = 200) {
    return {.body = base::Format(R"({{"http_code":{0},"status_code":0,"data":{1}}})", httpCode, data)};
}

test::HttpReply ErrorReply(std::string_view errorData, int httpCode) {
    return {.status = httpCode,
            .body = base::Format(R"({{"http_code":{0},"status_code":1,"error_data":{1}}})", httpCode, errorData)};
}

constexpr const char* kCreatedJson =
    R"({"install_credentials":{"id":"42","secret":"install-secret"},)"
    R"("game_account":{"app_id":5000123,"player_id":"80002","active":true,"logins":[{"sn_id":1,"qid":"70001"}]},)"
    R"("qis_token":{"token":"qis-token-value","issued_at":"60","expires_at":"86460","auth_context":["FB"]},)"
    R"("user_account":{"id":"70001","name":"Ana","email":{"id":"a@b.c","verified":true,"marketing_opt_in":false}},)"
    R"("sso_token":{"token":"sso-token-value","issued_at":"60","auth_context":["FB"]}})";

class IdentityServiceTest : public test::ServicesTest {
protected:
    IdentityServiceTest() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<Impl::QdkDependencyServicesIdentity>();
        Build(builder);
    }

    IdentityServiceBase& Identity() { return *Get<IdentityPackageBase>()->Service(); }

    /// The error record of a failed result.
    template <typename TResult>
    static IdentityServiceError ErrorOf(const TResult& result) {
        EXPECT_FALSE(result.IsSuccessful());
        return result.ErrorValue();
    }
};

TEST_F(IdentityServiceTest, EveryCallSendsItsRequestAndReadsTheServicesError) {
    SignIn();
    server.Always("qis/", ErrorReply(R"({"code":500,"category":"qis.server.internalError","message":"down"})", 500));
    struct Case {
        std::function<IdentityServiceError()> call;
        std::string methodAndPath;
        bool authorised;
        std::string body;
    };
    const auto error = [this](const auto& task) { return ErrorOf(Await(task)); };
    const std::string login = kFacebookJson;
    const Case cases[] = {
        {[&] { return error(Identity().Create({}, {}, {}, {}, {}, {})); }, "POST /qis/v2/app/5000123/account/create",
         false, "{}"},
        {[&] {
             return error(
                 Identity().Create(kFacebook, "en_US", true,
                                   AdvertisementIdentifiers{{AdvertisementIdentitifer::GoogleAdvertisingId, "g"}},
                                   kCaptcha, kAttributes));
         },
         "POST /qis/v2/app/5000123/account/create", false,
         R"({"login":)" + login +
             R"(,"security_challenge_login":{"type":"CAPTCHA","id":"c","secret":"c-answer"},"locale":"en_US",)"
             R"("marketing_opt_in":true,"adv_metadata":[{"type":"goog_adv_id","id":"g"}],)"
             R"("custom_attributes":{"tier":"gold"}})"},
        {[&] { return error(Identity().Recover(kFacebook, "en_US", false, {}, {}, {})); },
         "POST /qis/v2/app/5000123/account/recover", false,
         R"({"login":)" + login + R"(,"locale":"en_US","marketing_opt_in":false})"},
        {[&] { return error(Identity().Attach(kInstall, kFacebook, "en_US", {}, {}, kAttributes)); },
         "PUT /qis/v2/app/5000123/account/attach", true,
         R"({"login":)" + login + R"(,"locale":"en_US","install_credentials":)" + kInstallJson +
             R"(,"custom_attributes":{"tier":"gold"}})"},
        {[&] { return error(Identity().RefreshToken(kInstall, "old-token", kCaptcha, "sso-value", {})); },
         "POST /qis/v2/app/5000123/token/refresh", false,
         std::string(R"({"install_credentials":)") + kInstallJson +
             R"(,"security_challenge_login":{"type":"CAPTCHA","id":"c","secret":"c-answer"},)"
             R"("sso_token":"sso-value","token":"old-token"})"},
        {[&] { return error(Identity().Impersonate(Pid(77))); }, "POST /qis/v1/token/impersonate", true,
         R"({"app_id":"5000123","qid":"77"})"},
        {[&] { return error(Identity().RequestAuthCode(kEmail, "de_DE", AuthContext::ChangeEmail, "sso-value")); },
         "POST /qis/v3/app/5000123/auth_code/request", false,
         R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"},"locale":"de_DE","context":"CHANGE_EMAIL",)"
         R"("sso_token":"sso-value"})"},
        {[&] { return error(Identity().Info(kEmail, kAttributes)); }, "PUT /qis/v2/app/5000123/account/info", false,
         R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"},"custom_attributes":{"tier":"gold"}})"},
        {[&] { return error(Identity().UserAccountExists(kEmail)); }, "PUT /qis/v2/app/5000123/user_account/exists",
         false, R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"}})"},
        {[&] { return error(Identity().GameAccountExists(kEmail)); },
         "PUT /qis/v2/app/5000123/account/game_account/exists", false,
         R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"}})"},
        {[&] {
             return error(Identity().GameAccountsFromLoginCredentials(std::vector{kFacebook, kEmail}));
         },
         "POST /qis/v2/app/5000123/accounts", true,
         R"({"logins":[{"type":"FB","id":"fb-1"},{"type":"EMAIL_PASSWORD","id":"a@b.c"}]})"},
        {[&] { return error(Identity().UpdateEmail(kEmail, kInstall)); },
         "PUT /qis/v2/app/5000123/user_account/email/update", true,
         std::string(R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"},"install_credentials":)") + kInstallJson + "}"},
        {[&] { return error(Identity().ConfirmUpdateEmail(kEmail, kInstall, kAttributes)); },
         "POST /qis/v2/app/5000123/user_account/email/confirm_update", true,
         std::string(R"({"login":{"type":"EMAIL_PASSWORD","id":"a@b.c"},"install_credentials":)") + kInstallJson +
             R"(,"custom_attributes":{"tier":"gold"}})"},
        {[&] { return error(Identity().Migrate(kEmail, "en_US", std::vector{kFacebook}, true, {}, {})); },
         "POST /qis/v2/app/5000123/migrate", true,
         R"({"auth_login":{"type":"EMAIL_PASSWORD","id":"a@b.c"},"locale":"en_US",)"
         R"("external_logins":[{"type":"FB","secret":"fb-secret"}],"partial_facebook_migration_enabled":true})"},
        {[&] { return error(Identity().RollbackQISToDraft5("qis-value", {})); }, "POST /qis/v2/app/5000123/rollback",
         true, R"({"token":"qis-value","password":null})"},
        {[&] { return error(Identity().RecoverAndMigrate(kFacebook, "en_US", kCaptcha, kAttributes)); },
         "POST /qis/v2/app/5000123/recoverAndMigrate", true,
         R"({"login":)" + login +
             R"(,"locale":"en_US","security_challenge_login":{"type":"CAPTCHA","id":"c","secret":"c-answer"},)"
             R"("custom_attributes":{"tier":"gold"}})"},
        {[&] { return error(Identity().RecoverWithCredentials(kInstall, kAttributes)); },
         "POST /qis/v2/app/5000123/account/recover_with_credentials", false,
         std::string(R"({"install_credentials":)") + kInstallJson + R"(,"custom_attributes":{"tier":"gold"}})"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& expected = cases[i];
        const IdentityServiceError failure = expected.call();
        EXPECT_EQ(failure, (IdentityServiceError{500, ServerInternal, "down", {}})) << expected.methodAndPath;
        const test::HttpRequest request = server.Requests().at(i);
        EXPECT_EQ(request.method + " " + request.path, expected.methodAndPath);
        EXPECT_EQ(request.Header("Authorization").has_value(), expected.authorised) << expected.methodAndPath;
        EXPECT_EQ(request.body, expected.body) << expected.methodAndPath;
    }
}

TEST_F(IdentityServiceTest, ARepliedAccountIsReadWhole) {
    server.Enqueue("account/create", Reply(kCreatedJson));
    const auto created = Await(Identity().Create({}, "en_US", {}, {}, {}, {}));
    ASSERT_TRUE(created.IsSuccessful());
    const AccountCreated& account = created.SuccessValue();
    EXPECT_EQ(account.ToJson().ToString(), kCreatedJson);
    EXPECT_EQ(account.GameAccount->Logins->At(Snid::Facebook), Qid(70001));
    EXPECT_EQ(account.QisToken->ExpiresAt, TimeUtil::Epoch() + std::chrono::seconds(86460));
    EXPECT_EQ(account.UserAccount->Email->Id, "a@b.c");
    EXPECT_EQ(server.Requests().at(0).body, R"({"locale":"en_US"})");
}

// A session without a token is refused by every call, one without a positive player id would run as player 0, and an
// account without install credentials cannot be signed in with at the next start: such a reply is not taken as an
// account.
TEST_F(IdentityServiceTest, AnAccountThatWouldSignInAsPlayerZeroOrCouldNotSignInNowOrAtTheNextStartIsUnreadable) {
    const std::string game = R"("game_account":{"player_id":"80002"})";
    const std::string token = R"("qis_token":{"token":"t"})";
    const std::string install = R"("install_credentials":{"id":"42","secret":"s"})";
    for (const std::string& data : {"{}"s, "{" + install + "," + token + "}", "{" + install + "," + game + "}",
                                    "{" + install + R"(,"game_account":{"player_id":"0"},)" + token + "}"}) {
        server.Enqueue("account/recover_with_credentials", Reply(data));
        EXPECT_EQ(ErrorOf(Await(Identity().RecoverWithCredentials(kInstall, {}))),
                  (IdentityServiceError{0, Unknown, "Failed to parse result.", {}}))
            << data;
    }
    // Its caller keeps the install credentials that it recovered with; a new account has none to keep.
    server.Enqueue("account/recover_with_credentials", Reply("{" + game + "," + token + "}"));
    EXPECT_TRUE(Await(Identity().RecoverWithCredentials(kInstall, {})).IsSuccessful());
    server.Enqueue("account/create", Reply("{" + game + "," + token + "}"));
    EXPECT_EQ(ErrorOf(Await(Identity().Create({}, "en_US", {}, {}, {}, {}))).Message, "Failed to parse result.");
    for (const std::string& data : {"{}"s, "{" + game + "}", "{" + token + "}"}) {
        server.Enqueue("token/refresh", Reply(data));
        EXPECT_EQ(ErrorOf(Await(Identity().RefreshToken(kInstall, "t", {}, {}, {}))).Message, "Failed to parse result.")
            << data;
    }
    server.Enqueue("token/refresh", Reply("{" + game + "," + token + "}"));
    EXPECT_TRUE(Await(Identity().RefreshToken(kInstall, "t", {}, {}, {})).IsSuccessful());

    // Every call that signs in reads an empty account so.
    SignIn();
    server.Always("qis/", Reply("{}"));
    const std::function<IdentityServiceError()> calls[] = {
        [&] { return ErrorOf(Await(Identity().Create({}, "en_US", {}, {}, {}, {}))); },
        [&] { return ErrorOf(Await(Identity().Recover(kFacebook, {}, {}, {}, {}, {}))); },
        [&] { return ErrorOf(Await(Identity().Attach(kInstall, kFacebook, {}, {}, {}, {}))); },
        [&] { return ErrorOf(Await(Identity().ConfirmUpdateEmail(kEmail, kInstall, {}))); },
        [&] { return ErrorOf(Await(Identity().Migrate(kEmail, {}, {}, false, {}, {}))); },
        [&] { return ErrorOf(Await(Identity().RecoverAndMigrate(kFacebook, {}, {}, {}))); },
    };
    for (const auto& call : calls) EXPECT_EQ(call().Message, "Failed to parse result.");
}

TEST_F(IdentityServiceTest, TheSmallerRepliesAreRead) {
    SignIn();
    const auto method = [&](std::string_view data) {
        server.Enqueue("auth_code/request", Reply(data));
        return Await(Identity().RequestAuthCode(kEmail, {}, {}, {})).SuccessValue();
    };
    EXPECT_EQ(method(R"({"method":"link"})"), VerificationMethod::Link);
    EXPECT_EQ(method(R"({"method":"phone"})"), VerificationMethod::Code);
    EXPECT_EQ(method("null"), VerificationMethod::Code);

    const auto exists = [&](std::string_view data) {
        server.Enqueue("user_account/exists", Reply(data));
        return Await(Identity().UserAccountExists(kEmail)).SuccessValue();
    };
    EXPECT_TRUE(exists(R"({"user_account_exists":true})"));
    EXPECT_FALSE(exists(R"({"user_account_exists":null})"));
    EXPECT_FALSE(exists("null"));
    server.Enqueue("game_account/exists", Reply(R"({"game_account_exists":true})"));
    EXPECT_TRUE(Await(Identity().GameAccountExists(kEmail)).SuccessValue());

    server.Enqueue("token/impersonate", Reply(R"({"account":{"app_id":7,"id":"81"},"token":{"token":"imp",)"
                                              R"("expires_at":7200}})"));
    const AccountImpersonated impersonated = Await(Identity().Impersonate(Pid(81))).SuccessValue();
    EXPECT_EQ(impersonated.GameAccount, (GameAccount{.AppId = 7, .PlayerId = Pid(81), .Active = true, .Logins = {{}}}));
    EXPECT_EQ(impersonated.Token->Token, "imp");
    EXPECT_EQ(impersonated.Token->IssuedAt, TimeUtil::Epoch());
    EXPECT_EQ(impersonated.Token->ExpiresAt, TimeUtil::Epoch() + std::chrono::hours(2));

    server.Enqueue("email/update", Reply("null"));
    EXPECT_TRUE(Await(Identity().UpdateEmail(kEmail, kInstall)).IsSuccessful());
    server.Enqueue("email/update", Reply(R"({"updated":true})"));
    EXPECT_EQ(ErrorOf(Await(Identity().UpdateEmail(kEmail, kInstall))).Message, "Failed to parse result.");

    server.Enqueue("rollback", Reply(R"({"token":"d5","userId":"u","qid":70001,"password":"pw"})"));
    EXPECT_EQ(Await(Identity().RollbackQISToDraft5("q", "pw")).SuccessValue(),
              (Draft5Account{.Token = "d5", .UserId = "u", .Id = Qid(70001), .Password = "pw"}));

    server.Enqueue("account/info", Reply(R"({"game_account":{"player_id":"80002"},"user_account":{"id":"70001"}})"));
    const AccountInfo info = Await(Identity().Info(kEmail, {})).SuccessValue();
    EXPECT_EQ(info.GameAccount->PlayerId, Pid(80002));
    EXPECT_EQ(info.UserAccount->Id, Qid(70001));
}

TEST_F(IdentityServiceTest, GameAccountsComeBackUnderTheLoginsInTheirOrder) {
    SignIn();
    const LoginCredentials line{.Type = AuthenticationMethod::Line, .Identifier = "l"};
    const std::vector logins{kFacebook, kEmail, line};
    server.Enqueue("accounts", Reply(R"([{"player_id":"1"},null])"));
    const GameAccountsByLogin accounts = Await(Identity().GameAccountsFromLoginCredentials(logins)).SuccessValue();
    EXPECT_EQ(accounts, (GameAccountsByLogin{{kFacebook, GameAccount{.PlayerId = Pid(1)}}}));

    server.Enqueue("accounts", Reply(R"([{},{},{},{}])"));
    EXPECT_EQ(ErrorOf(Await(Identity().GameAccountsFromLoginCredentials(logins))).Message, "Failed to parse result.");

    EXPECT_EQ(ErrorOf(Await(Identity().GameAccountsFromLoginCredentials(std::vector<LoginCredentials>()))).Category,
              PreconditionFailure);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(IdentityServiceTest, AFailureIsTheServicesRecordOrOneOfTheClientsOwn) {
    using Fault = test::HttpReply::Fault;
    const auto recover = [&](test::HttpReply reply) {
        // A dropped connection is tried again.
        const int times = reply.fault == Fault::Drop ? 4 : 1;
        server.Enqueue("account/recover", std::move(reply), times);
        return ErrorOf(Await(Identity().Recover(kFacebook, {}, {}, {}, {}, {})));
    };
    const std::pair<test::HttpReply, IdentityServiceError> cases[] = {
        {ErrorReply(R"({"code":409,"category":"qis.qoa.exists","message":"taken","detail":{"game_account_id":"9"}})",
                    409),
         {409, AccountAlreadyExists, "taken", R"({"game_account_id":"9"})"}},
        // The envelope decides, whatever the HTTP status.
        {{.status = 200, .body = R"({"http_code":404,"error_data":{"code":404,"category":"qis.nope"}})"},
         {404, Unknown, {}, {}}},
        {{.status = 200, .body = ""}, {0, NoConnection, "No Internet connection.", {}}},
        {{.status = 502, .body = "<html>Bad gateway</html>"}, {0, Unknown, "Failed to parse result.", {}}},
        {{.body = R"({"http_code":200})"}, {0, Unknown, "Failed to parse result.", {}}},
        {{.body = R"({"http_code":200,"data":{"game_account":"text"}})"}, {0, Unknown, "Failed to parse result.", {}}},
        {{.body = R"({"http_code":500,"error_data":null})"}, {0, Unknown, "Failed to parse result.", {}}},
        {{.fault = Fault::Drop}, {0, NoConnection, "No Internet connection.", {}}},
    };
    for (const auto& [reply, expected] : cases) EXPECT_EQ(recover(reply), expected) << reply.body;
    const auto conflict = AttachConflictDetails::Parse(std::get<1>(cases[0]).Detail);
    EXPECT_EQ(conflict->RemotePlayerId, Pid(9));
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown IdentityServiceError type: qis.nope")));
}

TEST_F(IdentityServiceTest, AFailedPreconditionSendsNothing) {
    const IdentityServiceError recover = ErrorOf(Await(Identity().Recover({}, "en_US", {}, {}, {}, {})));
    EXPECT_EQ(recover.Code, 1);
    EXPECT_EQ(recover.Category, PreconditionFailure);
    EXPECT_THAT(*recover.Message, HasSubstr("loginCredentials"));
    EXPECT_THAT(*ErrorOf(Await(Identity().Attach(kInstall, kFacebook, {}, {}, {}, {}))).Message,
                HasSubstr("serviceClient has user auth."));
    EXPECT_EQ(ErrorOf(Await(Identity().RefreshToken(kInstall, {}, {}, {}, {}))).Category, PreconditionFailure);
    EXPECT_FALSE(Await(Identity().UpdateEmail(kEmail, kInstall)).IsSuccessful());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(IdentityServiceTest, NoSecretOrTokenIsLoggedInTheClear) {
    LogEverything();
    server.Enqueue("account/create", Reply(kCreatedJson));
    server.Enqueue("user_account/exists", Reply(R"({"user_account_exists":true,"token":"leaked-token"})"));
    const auto created = Await(Identity().Create(kFacebook, "en_US", {}, {}, kCaptcha, {}));
    Qorva::Log<IdentityService>::Info("account created: {0}", created.SuccessValue());
    Qorva::Log<IdentityService>::Info("with {0}", kFacebook);
    EXPECT_TRUE(Await(Identity().UserAccountExists(kEmail)).SuccessValue());

    EXPECT_THAT(Log(), Contains(HasSubstr("Service Call Url : qis/v2/app/5000123/account/create, Method : Post")));
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown key 'token' in parsing UserAccountExists with value '***'")));
    for (const char* secret :
         {"fb-secret", "c-answer", "install-secret", "qis-token-value", "sso-token-value", "leaked-token"})
        EXPECT_THAT(Log(), Not(Contains(HasSubstr(secret)))) << secret;
}

}  // namespace
}  // namespace Qorva::Identity
