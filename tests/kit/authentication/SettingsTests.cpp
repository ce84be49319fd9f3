/*
 * Checks the value types and static helpers that the login flows rest on: default and copied
 * settings, the validators for emails and absolute addresses, the mapping of failures onto
 * code-submission errors, the text form of login errors, and the logout that follows a failed
 * channel result. Each test builds its own input and compares the outcome directly. The tables of
 * texts act as the contract of the validators, so a changed rule shows up as a row whose flag no
 * longer holds. Tasks are passed in already completed, which lets the tests read their results
 * without waiting.
 */
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "tests/kit/authentication/AuthenticationTest.h"

namespace Qorva::Authentication::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class SettingsTest : public ::test::AppTest {};

TEST_F(SettingsTest, TheBuilderStartsFromTheDefaultsAndCopiesOnlyValidSettings) {
    const auto callbacks = std::make_shared<AuthenticationFlowCallbacksNoOp>();
    AuthenticationFlowSettings::Builder builder(callbacks);
    builder.ConfirmCreateAccount = [](std::string) { return base::CompletedTask(true); };
    const auto settings = builder.Build();
    EXPECT_EQ(settings->Locale, "en_US");
    EXPECT_TRUE(settings->VerifyOnCreate);
    EXPECT_FALSE(settings->DisableSso);
    EXPECT_EQ(settings->CustomAttributes, std::nullopt);
    EXPECT_EQ(settings->AuthFlowCallbacks, callbacks);
    EXPECT_FALSE(settings->ConfirmCreateAccount);
    // No handler was assigned for this callback, so the call must still return a finished task,
    // with the default choice as its result.
    EXPECT_EQ(settings->HandleFrictionlessRecovery({}).Result(), FrictionlessRecoveryChoice::RecoverOrCreateAttached);

    settings->DisableSso = true;
    EXPECT_TRUE(AuthenticationFlowSettings::Builder(settings).Build()->DisableSso);
    // An empty locale makes the whole source invalid. The source does hold callbacks, so the null
    // callbacks below show that the copy is refused as a unit instead of replacing just the bad
    // field.
    settings->Locale = "";
    const auto refused = AuthenticationFlowSettings::Builder(settings).Build();
    EXPECT_EQ(refused->Locale, "en_US");
    EXPECT_EQ(refused->AuthFlowCallbacks, nullptr);
    // A null source counts as an invalid one and gives the defaults as well.
    EXPECT_EQ(AuthenticationFlowSettings::Builder(std::shared_ptr<const AuthenticationFlowSettings>()).Build()->Locale,
              "en_US");
}

// A missing value is plainly invalid, not an error. Display names and leading spaces are refused
// rather than stripped, so callers must trim the input themselves.
TEST_F(SettingsTest, OnlyAPlainAddressIsAValidEmail) {
    for (const auto& [text, valid] :
         std::initializer_list<std::pair<std::optional<std::string>, bool>>{{"ana@example.com", true},
                                                                            {"a.b+c@mail.example.com", true},
                                                                            {" ana@example.com", false},
                                                                            {"Ana <ana@example.com>", false},
                                                                            {"ana@", false},
                                                                            {"@example.com", false},
                                                                            {"ana@@example.com", false},
                                                                            {"ana..b@example.com", false},
                                                                            {"", false},
                                                                            {std::nullopt, false}})
        EXPECT_EQ(AuthenticationFlowUtils::IsValidEmail(text), valid) << text.value_or("null");
}

// Without two slashes, a scheme and some text after the colon are enough, as in the mailto and urn
// rows. With them, the host is checked too, and so is the port: 99999 is above the highest port,
// 65535.
TEST_F(SettingsTest, AnAbsoluteAddressHasASchemeAndAValidHostAfterTwoSlashes) {
    for (const auto& [text, absolute] : std::initializer_list<std::pair<std::optional<std::string>, bool>>{
             {"https://captcha.example.com/c?id=1", true},
             {"mailto:ana@example.com", true},
             {"urn:isbn:0451450523", true},
             {"x://y", true},
             {"captcha.example.com/c", false},
             {"://captcha.example.com", false},
             {"1x://y", false},
             {"mailto:", false},
             {"https://", false},
             {"https://bad_host!/c", false},
             {"https://captcha.example.com:99999/", false},
             {"https://captcha example.com/", false},
             {" https://captcha.example.com/", false},
             {std::nullopt, false}})
        EXPECT_EQ(AuthenticationFlowUtils::IsAbsoluteUri(text), absolute) << text.value_or("null");
}

// Two overloads are covered, one for service categories and one for login errors. Failures with no
// counterpart among the submission errors become Unknown.
TEST_F(SettingsTest, FailuresMapOntoTheErrorsOfACodeSubmission) {
    using enum Identity::IdentityServiceErrorCategory;
    EXPECT_EQ(AuthenticationFlowUtils::ToAuthSecretError(MalformedRequest), AuthSecretError::Invalid);
    EXPECT_EQ(AuthenticationFlowUtils::ToAuthSecretError(EmailUpdateRequestExpired), AuthSecretError::Expired);
    EXPECT_EQ(AuthenticationFlowUtils::ToAuthSecretError(InvalidCaptcha), AuthSecretError::Unknown);
    EXPECT_EQ(AuthenticationFlowUtils::ToAuthSecretError(LoginError::RecoveringUndeliverableEmailAddress),
              AuthSecretError::Unknown);
    EXPECT_EQ(AuthenticationFlowUtils::ToAuthSecretError(LoginError::SecuringCanceledLogin), AuthSecretError::Cancel);
}

TEST_F(SettingsTest, ALoginErrorNamesItsCredentialsWithoutTheirSecret) {
    const LoginErrorInfo error{
        LoginError::ChannelFailedLogin,
        LoginCredentials{.Type = AuthenticationMethod::Facebook, .Identifier = "fb-1", .Secret = "fb-s3cret"}};
    EXPECT_EQ(error.ToString(), "LoginError: ChannelFailedLogin, LoginCredentials: Facebook:fb-1");
    EXPECT_EQ((LoginErrorInfo{LoginError::Unknown, std::nullopt}), (LoginErrorInfo{LoginError::Unknown, std::nullopt}));
    // The conflict is built from the same credentials, so its text form must leave out the secret
    // too.
    EXPECT_THAT(AttachConflict(error.LoginCredentials, Pid(9)).ToString(), Not(HasSubstr("s3cret")));
}

TEST_F(SettingsTest, AChannelIsLoggedOutAfterAFailureOnly) {
    const auto channel = std::make_shared<FakeChannel>(AuthenticationMethod::Facebook, LoginCredentials{});
    const auto success = AuthenticationFlowUtils::EnsureChannelLogoutOnFailure(
        base::CompletedTask(AttachResult(AccountDetails{})), channel);
    EXPECT_TRUE(success.Result().IsSuccessful());
    EXPECT_EQ(channel->logouts, 0);
    // The fake channel's logout fails, yet the caller must still receive the original NoConnection
    // error, not the one from the logout.
    const auto failure = AuthenticationFlowUtils::EnsureChannelLogoutOnFailure(
        base::CompletedTask(AttachResult(Failure(AttachError(LoginErrorInfo{LoginError::NoConnection})))), channel);
    EXPECT_EQ(failure.Result().ErrorValue().GetRight()->LoginError, LoginError::NoConnection);
    EXPECT_EQ(channel->logouts, 1) << "even though the logout itself failed";
}

}  // namespace
}  // namespace Qorva::Authentication::test
