#include "tests/kit/authentication/AuthenticationTest.h"

namespace Qorva::Authentication::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class PromptTest : public ::test::AppTest {
protected:
    std::shared_ptr<CountingTrack> track = std::make_shared<CountingTrack>();
    std::shared_ptr<AuthenticationFlowTracking> tracking = std::make_shared<AuthenticationFlowTracking>(track);
};

TEST_F(PromptTest, TheLoginPromptRefusesABadAddressAndFinishesWithTheFirstAcceptedAnswer) {
    std::vector<LoginCredentials> submitted;
    const auto prompt = std::make_shared<QorvaAccountLoginFlow>(
        AuthenticationMethod::QorvaEmailAuthCode, tracking, false, [&](LoginCredentials login) {
            submitted.push_back(login);
            return base::CompletedTask(AttachResult(AccountDetails{}));
        });
    const auto refused = prompt->SubmitIdentifier("not an address");
    EXPECT_EQ(refused.Result().ErrorValue().GetRight()->LoginError, LoginError::InvalidEmailAddress);
    EXPECT_EQ(prompt->SubmitIdentifier("").Result().ErrorValue().GetRight()->LoginError, LoginError::Preconditions);
    EXPECT_FALSE(prompt->CompletionTask().IsDone());
    EXPECT_TRUE(prompt->SubmitIdentifier("ana@example.com").Result().IsSuccessful());
    EXPECT_TRUE(prompt->CompletionTask().Result().IsSuccessful());
    prompt->Cancel();
    EXPECT_THAT(Problems(), Contains(HasSubstr("Account login flow: Cancel Return - Completed/Faulted/Canceled task")));
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted.at(0).Identifier, "ana@example.com");
    EXPECT_THAT(track->Lines(),
                ElementsAre("qis_auth 1 email/connect/view//3", "qis_auth 2 email/connect/submit//4",
                            "qis_auth 3 email/connect/fail/InvalidEmailAddress/5", "qis_auth 4 email/connect/submit//4",
                            "qis_auth 5 email/connect/success//5"));

    const auto facebook = std::make_shared<QorvaAccountLoginFlow>(
        AuthenticationMethod::Facebook, tracking, false,
        [](LoginCredentials) { return base::CompletedTask(AttachResult(AccountDetails{})); });
    EXPECT_TRUE(facebook->SubmitIdentifier("not an address").Result().IsSuccessful());
}

TEST_F(PromptTest, ACancelDuringASubmitFinishesEachPromptOnce) {
    const base::TaskCompletionSource<AttachResult> attach;
    const auto login =
        std::make_shared<QorvaAccountLoginFlow>(AuthenticationMethod::QorvaEmailUnverified, tracking, false,
                                                [&](LoginCredentials) { return attach.GetTask(); });
    const auto submit = login->SubmitIdentifier("ana@example.com");
    login->Cancel();
    attach.TrySetResult(AttachResult(AccountDetails{}));
    EXPECT_TRUE(submit.Result().IsSuccessful());
    EXPECT_EQ(login->CompletionTask().Result().ErrorValue().GetRight()->LoginError, LoginError::SecuringCanceledLogin);

    const base::TaskCompletionSource<AuthSecretResult> check;
    const auto code = std::make_shared<QorvaAccountAuthCodeFlow>(
        AuthenticationMethod::QorvaEmailUnverified, tracking, "ana@example.com", Identity::AuthContext::Recover,
        [&](LoginCredentials) { return check.GetTask(); },
        [] { return base::CompletedTask(Result<Identity::IdentityServiceError>()); });
    const auto typed = code->SubmitCode("123456");
    code->Cancel();
    check.TrySetResult(AuthSecretResult(LoginCredentials{}));
    EXPECT_TRUE(typed.Result().IsSuccessful());
    EXPECT_EQ(code->CompletionTask().Result(), std::nullopt);
    EXPECT_THAT(track->Lines(), Contains(HasSubstr("auth_code/verification_existing/success")))
        << "the service took the code";
}

TEST_F(PromptTest, AWrongCodeIsReportedAndThePlayerMayTryAgainOrAskForANewOne) {
    int resent = 0;
    const auto code = std::make_shared<QorvaAccountAuthCodeFlow>(
        AuthenticationMethod::QorvaEmailUnverified, tracking, "ana@example.com", Identity::AuthContext::Verify,
        [](LoginCredentials typed) {
            if (typed.Secret == "111111") return base::CompletedTask(AuthSecretResult(typed));
            return base::CompletedTask(AuthSecretResult(Failure(AuthSecretError::Invalid)));
        },
        [&] {
            ++resent;
            return base::CompletedTask(Result<Identity::IdentityServiceError>());
        });
    EXPECT_FALSE(code->Optional());
    EXPECT_EQ(code->TrackReason(), TrackAuthCodeReason::OptionalVerification);
    EXPECT_EQ(code->SubmitCode("999999").Result().ErrorValue(), AuthSecretError::Invalid);
    code->ResendCode();
    EXPECT_EQ(resent, 1);
    std::size_t countsWhenFinished = 0;
    code->CompletionTask().OnDone([&](const auto&) { countsWhenFinished = track->counts.size(); });
    EXPECT_TRUE(code->SubmitCode("111111").Result().IsSuccessful());
    EXPECT_EQ(code->CompletionTask().Result()->Secret, "111111");
    EXPECT_EQ(countsWhenFinished, 6u) << "the success is counted before the waiting flow goes on";
    EXPECT_EQ(code->SubmitCode("111111").Result().ErrorValue(), AuthSecretError::Invalid) << "finished";
    EXPECT_THAT(
        track->Lines(),
        ElementsAre("qis_auth 1 auth_code/verification/view//", "qis_auth 2 auth_code/verification/submit//",
                    "qis_auth 3 auth_code/verification/fail/Invalid/", "qis_auth 4 auth_code/verification/resend//",
                    "qis_auth 5 auth_code/verification/submit//", "qis_auth 6 auth_code/verification/success//"));
}

TEST_F(PromptTest, ACaptchaPromptFinishesOnceWithPreconditionsForAnEmptyTokenOrWithItsFailure) {
    CaptchaChallengeFlow captcha("https://captcha.example.com/c", tracking);
    captcha.CompleteChallenge("");
    captcha.CompleteChallenge("late-token");
    captcha.Cancel();
    EXPECT_EQ(captcha.CompletionTask().Result().ErrorValue(), CaptchaChallengeFlowError::Preconditions);
    EXPECT_THAT(Problems(),
                Contains(HasSubstr("Captcha flow: CompleteChallenge Return - TrySetResult returned false")));
    EXPECT_THAT(Problems(), Contains(HasSubstr("Captcha flow: Cancel Return - Completed/Faulted/Canceled task")));
    EXPECT_THAT(track->Lines(), ElementsAre("qis_auth 1 captcha//view//", "qis_auth 2 captcha//fail/-5/-5"));

    CaptchaChallengeFlow failing("https://captcha.example.com/c", tracking);
    failing.Fail(CaptchaChallengeFlowError::Network);
    failing.Fail(CaptchaChallengeFlowError::Internal);
    EXPECT_EQ(failing.CompletionTask().Result().ErrorValue(), CaptchaChallengeFlowError::Network);
    EXPECT_THAT(Problems(), Contains(HasSubstr("Captcha flow: Fail with Internal error Return")));
    EXPECT_THAT(track->Lines(), Contains("qis_auth 4 captcha//fail/-2/-2"));
}

// A prompt made without what it needs refuses every answer but a cancel (or a fail), so that the operation waiting on
// it can always end.
TEST_F(PromptTest, APromptThatRefusesAnswersStillEndsWhenCancelled) {
    const auto submit = [](LoginCredentials typed) { return base::CompletedTask(AuthSecretResult(typed)); };
    const auto request = [] { return base::CompletedTask(Result<Identity::IdentityServiceError>()); };
    QorvaAccountAuthCodeFlow noTracking(AuthenticationMethod::QorvaEmailUnverified, nullptr, "ana@example.com",
                                        Identity::AuthContext::Recover, submit, request);
    EXPECT_EQ(noTracking.SubmitCode("123456").Result().ErrorValue(), AuthSecretError::Invalid);
    noTracking.Cancel();
    ASSERT_TRUE(noTracking.CompletionTask().IsDone());
    EXPECT_EQ(noTracking.CompletionTask().Result(), std::nullopt);
    QorvaAccountAuthCodeFlow noIdentifier(AuthenticationMethod::QorvaEmailUnverified, tracking, std::nullopt,
                                          Identity::AuthContext::Recover, submit, request);
    noIdentifier.Cancel();
    EXPECT_TRUE(noIdentifier.CompletionTask().IsDone());

    QorvaAccountLoginFlow login(AuthenticationMethod::QorvaEmailUnverified, nullptr, false, nullptr);
    login.Cancel();
    ASSERT_TRUE(login.CompletionTask().IsDone());
    EXPECT_EQ(login.CompletionTask().Result().ErrorValue().GetRight()->LoginError, LoginError::SecuringCanceledLogin);
    CaptchaChallengeFlow captcha(std::nullopt, tracking);
    captcha.CompleteChallenge("token");
    captcha.Cancel();
    EXPECT_EQ(captcha.CompletionTask().Result().ErrorValue(), CaptchaChallengeFlowError::Cancel);
    EXPECT_THAT(track->Lines(), ElementsAre()) << "a prompt that keeps nothing counts nothing";
}

// An empty identifier is one that is there: the auth-code prompt takes it, and a code for it.
TEST_F(PromptTest, AnAuthCodePromptTakesAnEmptyIdentifier) {
    QorvaAccountAuthCodeFlow empty(
        AuthenticationMethod::QorvaEmailUnverified, tracking, "", Identity::AuthContext::Recover,
        [](LoginCredentials typed) { return base::CompletedTask(AuthSecretResult(typed)); },
        [] { return base::CompletedTask(Result<Identity::IdentityServiceError>()); });
    EXPECT_TRUE(empty.SubmitCode("123456").Result().IsSuccessful());
    EXPECT_EQ(empty.Identifier(), "");
    EXPECT_EQ(empty.CompletionTask().Result()->Identifier, "");
    EXPECT_THAT(track->Lines(), ElementsAre("qis_auth 1 auth_code/verification_existing/view//",
                                            "qis_auth 2 auth_code/verification_existing/submit//",
                                            "qis_auth 3 auth_code/verification_existing/success//"));
}

TEST_F(PromptTest, ATrackedChannelCountsEachCallByItsOutcome) {
    const auto channel = std::make_shared<FakeChannel>(
        AuthenticationMethod::Line, ChannelLoginResult(Failure(LoginChannelErrorInfo{LoginChannelFailure::Canceled})));
    LoginChannelTracked tracked(channel, tracking);
    EXPECT_FALSE(tracked.LoginFrictionless().Result().IsSuccessful());
    EXPECT_FALSE(tracked.Logout().Result().IsSuccessful());
    EXPECT_THAT(
        track->Lines(),
        ElementsAre("qis_auth 1 line/connect_frictionless/submit//4", "qis_auth 2 line/connect_frictionless/cancel//4",
                    "qis_auth 3 line/logout/submit//16", "qis_auth 4 line/logout/fail/Unknown/17"));
}

}  // namespace
}  // namespace Qorva::Authentication::test
