/*
 * Checks how steps of the login and migration flows become tracking counts. Each call goes through
 * a tracking object into a counting track that records one text line per count, and the tests
 * compare the complete list of lines. A line holds the event name, a sequence number, the taxonomy
 * fields separated by slashes and, last, a value, with fields that do not apply left empty.
 * Because the numbers run on across calls, adding, dropping or reordering a call shifts the lines
 * after it.
 */
#include "tests/kit/authentication/AuthenticationTest.h"

namespace Qorva::Authentication::test {
namespace {

using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

class TrackingTest : public ::test::AppTest {
protected:
    // The fixture is built anew for each test, so the numbering starts at 1 each time.
    std::shared_ptr<CountingTrack> track = std::make_shared<CountingTrack>();
};

TEST_F(TrackingTest, EachStepIsOneCountWithItsTaxonomyAndTheNextSequenceNumber) {
    AuthenticationFlowTracking tracking(track);
    using enum TrackPromptAction;
    // Gives "email/connect/submit//4": method, state and action, an empty field where a detail
    // such as "why" would go, then the step value 4.
    tracking.FlowStep(AuthenticationMethod::QorvaEmailAuthCode, TrackFlowState::Connect, Submit);
    tracking.FlowStep(AuthenticationMethod::Line, TrackFlowState::Logout, Success);
    tracking.FlowStep(TrackQisAccount::UserAccount, TrackFlowState::Verify, Fail, "why");
    // The number 42 names no state. The step is still counted, as unknown_state with -9, and a
    // problem is logged.
    tracking.FlowStep(AuthenticationMethod::Facebook, static_cast<TrackFlowState>(42), View);
    tracking.SecurityChallengePrompt(Submit, SecurityMethodChoice::EmailAuth, "context");
    // The error number fills both the detail field and the value, hence -5 twice.
    tracking.CaptchaChallengePrompt(Fail, CaptchaChallengeFlowError::Preconditions);
    // Passing an empty optional is not the same as leaving the argument out: this call counts a
    // guest_login submit, the next one just a view.
    tracking.AuthenticationPrompt(TrackAuthenticationPromptSource::Ftue, std::nullopt);
    tracking.AuthenticationPrompt(TrackAuthenticationPromptSource::Inbox);
    tracking.RecoverPrompt(AttachConflict(LoginCredentials{.Type = AuthenticationMethod::Facebook}, Pid(3)), View);
    // Without a conflict nothing is counted and no number is used up: the conflict above is 9 and
    // the settings action below is 10, although its event name differs.
    tracking.RecoverPrompt(std::nullopt, View);
    tracking.SettingsAction(TrackSettingsAction::FacebookDisconnect);
    tracking.EmailEditAction(Success);
    tracking.EmailEditVerifyAction(Resend, "a@b.c");
    tracking.EmailLink(TrackEmailLinkReason::ManualVerification, View);
    tracking.AuthCode(TrackAuthCodeReason::UpdateEmail, Cancel);
    EXPECT_THAT(track->Lines(), ElementsAreArray({
                                    "qis_auth 1 email/connect/submit//4",
                                    "qis_auth 2 line/logout/success//17",
                                    "qis_auth 3 user_account/verify/fail/why/20",
                                    "qis_auth 4 facebook_auth/unknown_state/view//-9",
                                    "qis_auth 5 security_challenge/todo_reason/submit/auth_code/context",
                                    "qis_auth 6 captcha//fail/-5/-5",
                                    "qis_auth 7 signup/guest_login/submit/ftue/2",
                                    "qis_auth 8 signup//view/inbox/2",
                                    "qis_auth 9 facebook_auth/confirmation_switch_existing/view//",
                                    "qis_update 10 settings_manage/fb_disconnect/submit//2",
                                    "qis_update 11 email_edit/update/success//3",
                                    "qis_update 12 email_edit/email_updated/resend/a@b.c/4",
                                    "qis_auth 13 email_link/manual_verification/view//",
                                    "qis_auth 14 auth_code/email_update/cancel//",
                                }));
    EXPECT_THAT(Problems(), Contains(HasSubstr("Unexpected TrackFlowState: 42")));
}

TEST_F(TrackingTest, MigrationStepsCarryTheirStepNumbers) {
    MigrationFlowTracking tracking(track);
    tracking.MigrationStep(TrackMigrateState::Login, TrackMigrateInfo::Draft5, TrackMigrateSource::Fb);
    tracking.MigrationStep(TrackMigrateState::Login, TrackMigrateInfo::Qis, TrackMigrateSource::None);
    tracking.MigrationStep(TrackMigrateState::Migrate, TrackMigrateInfo::Fallback, TrackMigrateSource::Install, "x");
    // This pairing has no step number. It is counted with -3, and the problem checked at the end
    // is logged.
    tracking.MigrationStep(TrackMigrateState::Migrate, TrackMigrateInfo::Draft5, TrackMigrateSource::Anon);
    tracking.MigrationStep(TrackMigrateState::Rollback, TrackMigrateInfo::None, TrackMigrateSource::Anon);
    tracking.MigrationStep(TrackMigrateAction::Click);
    EXPECT_THAT(track->Lines(), ElementsAreArray({
                                    "qis_migration 1 login/draft_5/fb//1",
                                    "qis_migration 2 login/qis///",
                                    "qis_migration 3 migrate/fall_back/new_install/x/4",
                                    "qis_migration 4 migrate/draft_5/anon//-3",
                                    "qis_migration 5 roll_back//anon//5",
                                    "qis_migration 6 facebook_auth/reconnect/click//2",
                                }));
    EXPECT_THAT(Problems(), Contains(HasSubstr("Unexpected TrackMigrateInfo: 2 0")));
}

}  // namespace
}  // namespace Qorva::Authentication::test
