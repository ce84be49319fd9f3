#include "base/text/Format.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/identity/IdentityServiceUtils.h"
#include "tests/support/AppTest.h"

namespace Qorva::Identity {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using IdentityRecordsTest = test::AppTest;

template <typename T>
std::optional<T> Read(std::string json) {
    JsonReader reader(std::move(json));
    return T::Parse(reader);
}

TEST_F(IdentityRecordsTest, TextFormsLeaveTheSecretsOut) {
    const AccountCreated account{
        .InstallCredentials = InstallCredentials{.Identifier = 42, .Secret = "install-secret"},
        .QisToken = QisToken{.Token = "qis-token", .IssuedAt = TimeUtil::Epoch() + std::chrono::minutes(1)},
        .SsoToken = SsoToken{.Token = "sso-token"}};
    EXPECT_EQ(account.ToString(),
              R"({"install_credentials":{"id":"42"},"qis_token":{"issued_at":"60","expires_at":"-62135596800",)"
              R"("auth_context":[]},"sso_token":***})");
    EXPECT_THAT(account.ToJson().ToString(), HasSubstr(R"("secret":"install-secret")"));

    const LoginCredentials facebook{.Type = AuthenticationMethod::Facebook, .Identifier = "u", .Secret = "s"};
    EXPECT_EQ(facebook.ToJson().ToString(), R"({"type":"FB","id":"u","secret":"s"})");
    EXPECT_EQ(facebook.ToString(), R"({"type":"FB","id":"u"})");
    // Whatever looks like a secret is masked, also where no secret is due.
    const UserAccount named{.Name = R"(x","password":"hunter2)"};
    EXPECT_THAT(named.ToString(), Not(HasSubstr("hunter2")));
    const Draft5Account legacy{.Token = "d5-token", .UserId = "u", .Id = Qid(5), .Password = "pw"};
    EXPECT_EQ(legacy.ToString(), R"({"userId":"u","qid":5})");
}

TEST_F(IdentityRecordsTest, StoredFormsReadBackEqual) {
    const GameAccount game{.AppId = 7,
                           .PlayerId = Pid(80002),
                           .Active = true,
                           .Logins = base::OrderedMap<Snid, Qid>{{Snid::Line, Qid(3)}, {Snid::Facebook, Qid(4)}}};
    const UserAccount user{.Id = Qid(70001),
                           .Name = "Ana",
                           .Email = EmailState{.Id = "a@b.c", .Verified = true},
                           .Facebook = FacebookState{.Verified = true},
                           .Siwa = SiwaState{.Verified = true, .Id = Qid(9)}};
    const AccountCreated account{
        .InstallCredentials = InstallCredentials{.Identifier = 42, .Secret = "s"},
        .GameAccount = game,
        .QisToken = QisToken{.Token = "t",
                             .IssuedAt = TimeUtil::Epoch() + std::chrono::seconds(60),
                             .ExpiresAt = TimeUtil::Epoch() + std::chrono::days(1),
                             .AuthenticationContexts = AuthenticationMethodSet{AuthenticationMethod::Facebook}},
        .UserAccount = user,
        .SsoToken =
            SsoToken{
                .Token = "sso", .IssuedAt = TimeUtil::Epoch(), .AuthenticationContexts = AuthenticationMethodSet{}},
        .VerificationMethod = VerificationMethod::Link};
    AccountCreated withoutMethod = account;
    withoutMethod.VerificationMethod.reset();
    EXPECT_EQ(Read<AccountCreated>(account.ToJson().ToString()), withoutMethod);
    EXPECT_THAT(user.ToJson().ToString(), HasSubstr(R"("facebook":{"verified":true},"siwa":{"qid":"9")"));
    EXPECT_EQ(GameAccount{}.ToJson().ToString(), R"({"app_id":0,"player_id":"0","active":false})");
    EXPECT_EQ(Read<GameAccount>("null"), std::nullopt);
    EXPECT_EQ(GameAccount::Parse(""), std::nullopt);

    const SecurityLoginCredentials answer{
        .Type = SecurityLoginType::QorvaEmailAuth, .Identifier = "a@b.c", .Secret = "1"};
    EXPECT_EQ(Read<SecurityLoginCredentials>(answer.ToJson().ToString()), answer);
    const SecurityChallengeInfo challenge{.EmailAuthId = SecurityChallengeInfo::Option{.Id = "e", .Label = "a***@b.c"},
                                          .Captcha = SecurityChallengeInfo::Option{.Id = "c"}};
    EXPECT_EQ(Read<SecurityChallengeInfo>(challenge.ToJson().ToString()), challenge);
}

TEST_F(IdentityRecordsTest, TheWireTextsThatDoNotReadBackLoseTheirMethod) {
    const LoginCredentials play{.Type = AuthenticationMethod::GooglePlayGames};
    EXPECT_EQ(play.ToJson().ToString(), R"({"type":"GPG"})");
    EXPECT_EQ(Read<LoginCredentials>(R"({"type":"GPG"})")->Type, AuthenticationMethod::QorvaSso);
    EXPECT_EQ(Read<LoginCredentials>(R"({"type":"GG"})")->Type, AuthenticationMethod::GooglePlayGames);

    const auto token = Read<QisToken>(R"({"token":"t","auth_context":["GPG","ANON","FB"],"issued_at":"soon"})");
    EXPECT_EQ(token->AuthenticationContexts, AuthenticationMethodSet{AuthenticationMethod::Facebook});
    EXPECT_EQ(token->IssuedAt, base::DateTime());
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown AuthenticationContext 'ANON' in parsing QisToken")));

    for (auto [method, snid] : {std::pair{AuthenticationMethod::Line, Snid::Line},
                                {AuthenticationMethod::GooglePlayGames, Snid::GoogleGames},
                                {AuthenticationMethod::SignInWithApple, Snid::QorvaLogin}})
        EXPECT_EQ(IdentityServiceUtils::ToSnid(method), snid) << base::NameOf(method);
    EXPECT_EQ(IdentityServiceUtils::StringToVerificationMethod(std::nullopt), VerificationMethod::Code);
    EXPECT_THAT(Problems(), Contains(HasSubstr("Unknown AuthenticationMethod SignInWithApple")));
}

TEST_F(IdentityRecordsTest, ReadingSkipsWhatItDoesNotKnowAndFailsOnWhatIsMalformed) {
    const auto game = Read<GameAccount>(
        R"({"logins":[{"sn_id":1,"qid":"42"},{"sn_id":9999,"qid":"43"},null,{"sn_id":56}],"player_id":"x",)"
        R"("secret":"zz-secret"})");
    EXPECT_EQ(game->Logins, (base::OrderedMap<Snid, Qid>{{Snid::Facebook, Qid(42)}}));
    EXPECT_EQ(game->PlayerId, Pid());
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown snid '9999' in parsing AccountGame.Logins")));
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown key 'secret' in parsing AccountGame with value '***'")));
    EXPECT_THAT(Log(), Not(Contains(HasSubstr("zz-secret"))));

    EXPECT_THROW(Read<GameAccount>(R"({"logins":[{"sn_id":1,"qid":"1"},{"sn_id":1,"qid":"2"}]})"), base::Exception);
    EXPECT_THROW(Read<InstallCredentials>(R"({"id":42})"), base::Exception);
    EXPECT_THROW(Read<QisToken>(R"({"issued_at":60})"), base::Exception);
    EXPECT_THROW(Read<UserAccount>(R"([])"), base::Exception);
    EXPECT_EQ(Read<InstallCredentials>(R"({"id":"42"})")->Identifier, 42);

    for (auto [member, method] : {std::pair{R"("link")", std::optional(VerificationMethod::Link)},
                                  {R"("sms")", std::optional(VerificationMethod::Code)},
                                  {"null", std::optional<VerificationMethod>()}})
        EXPECT_EQ(Read<AccountUpdated>(base::Format(R"({{"verification_method":{0}}})", member))->VerificationMethod,
                  method)
            << member;
}

TEST_F(IdentityRecordsTest, TokensWhoseDatesLieASecondApartAreEqual) {
    const QisToken token{.Token = "t", .IssuedAt = TimeUtil::Epoch(), .ExpiresAt = TimeUtil::Epoch()};
    QisToken later = token;
    later.IssuedAt = token.IssuedAt + std::chrono::milliseconds(900);
    EXPECT_EQ(token, later);
    later.IssuedAt = token.IssuedAt + std::chrono::milliseconds(1500);
    EXPECT_NE(token, later);
}

TEST_F(IdentityRecordsTest, ATokenWithoutContextsEqualsItsStoredForm) {
    const QisToken token{.Token = "t", .IssuedAt = TimeUtil::Epoch(), .ExpiresAt = TimeUtil::Epoch()};
    const auto stored = Read<QisToken>(token.ToJson().ToString());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, token);
    EXPECT_NE(*stored, (QisToken{.Token = "t",
                                 .IssuedAt = TimeUtil::Epoch(),
                                 .ExpiresAt = TimeUtil::Epoch(),
                                 .AuthenticationContexts = AuthenticationMethodSet{AuthenticationMethod::Facebook}}));
}

TEST_F(IdentityRecordsTest, SecurityChallengeOptionsAreUnwrapped) {
    EXPECT_EQ(SecurityChallengeInfo::ParseUnwrapping(std::optional<std::string>(R"({"other":1})")), std::nullopt);
    const auto info = SecurityChallengeInfo::ParseUnwrapping(
        std::optional<std::string>(R"({"security_challenge_options":{"captcha":{"id":"c","label":"Type it"}}})"));
    EXPECT_EQ(info, (SecurityChallengeInfo{.Captcha = SecurityChallengeInfo::Option{"c", "Type it"}}));
}

TEST_F(IdentityRecordsTest, ErrorCodesMapToTheirCategoriesAndBack) {
    using enum IdentityServiceErrorCategory;
    const std::pair<const char*, IdentityServiceErrorCategory> cases[] = {
        {"qis.qoa.exists", AccountAlreadyExists},
        {"qis.account.exists", AccountAlreadyExists},
        {"qis.account.extLoginNotConnected", AlreadyVerified},
        {"qis.token.invalid", AccountNotAttached},
        {"qis.recover.invalid.pwdMissing", InvalidAuthType},
        {"qis.server.mysqlError", ServerInternal},
        {"qis.brand.new", Unknown},
    };
    for (auto [text, category] : cases)
        EXPECT_EQ(Read<IdentityServiceError>(base::Format(R"({{"code":3,"x":[1],"category":"{0}"}})", text)),
                  (IdentityServiceError{3, category, {}, {}}))
            << text;
    EXPECT_THAT(Problems(), Contains(HasSubstr("Unknown IdentityServiceError type: qis.brand.new")));
    EXPECT_EQ(IdentityServiceUtils::IdentityServiceErrors().size(), 58u);

    for (auto [category, text] : {std::pair{AccountAlreadyExists, "qis.qoa.exists"},
                                  {NotFound, "qis.gdpr.account.accountNotFound"},
                                  {NoConnection, "unknown"}})
        EXPECT_EQ((IdentityServiceError{.Code = 1, .Category = category}.ToJson().ToString()),
                  base::Format(R"({{"code":1,"category":"{0}","message":null,"detail":null}})", text));

    const auto challenge = Read<IdentityServiceError>(
        R"({"category":"qis.auth.securityChallenge","detail":{"security_challenge_options":{"email_authcode":{"id":"e"}}}})");
    EXPECT_EQ(SecurityChallengeInfo::ParseUnwrapping(challenge->Detail)->EmailAuthId->Id, "e");
}

}  // namespace
}  // namespace Qorva::Identity
