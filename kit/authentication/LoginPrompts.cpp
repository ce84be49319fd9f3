#include "kit/authentication/LoginPrompts.h"

#include "kit/authentication/AuthenticationFlowUtils.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::Authentication {
namespace {

using LoginFlowLog = Log<LogName<"Qorva.Authentication.Impl.QorvaAccountLoginFlow">>;
using AuthCodeFlowLog = Log<LogName<"Qorva.Authentication.Impl.QorvaAccountAuthCodeFlow">>;
using CaptchaFlowLog = Log<LogName<"Qorva.Authentication.Impl.CaptchaChallengeFlow">>;

/// An identifier refused without a call, as the submit's failed result.
AttachTask RefusedIdentifier(LoginError error, std::optional<LoginCredentials> credentials = {}) {
    return base::CompletedTask<AttachResult>(Failure(AttachError(LoginErrorInfo{error, std::move(credentials)})));
}

}  // namespace

QorvaAccountLoginFlow::QorvaAccountLoginFlow(AuthenticationMethod authMethod,
                                             std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                             bool isUpdateEmailFlow, SubmitFunction submitFunc)
    : _authMethod(authMethod), _isUpdateEmailFlow(isUpdateEmailFlow) {
    MultiPreconditions checks;
    checks.NotNull(tracking, "tracking");
    checks.NotNull(submitFunc, "submitFunc");
    if (!checks.IsSuccessful()) return;
    _tracking = std::move(tracking);
    _submitFunc = std::move(submitFunc);
    Count(TrackPromptAction::View);
}

void QorvaAccountLoginFlow::Count(TrackPromptAction action, ContextText text) const {
    if (_isUpdateEmailFlow)
        _tracking->EmailEditAction(action, std::move(text));
    else
        _tracking->FlowStep(_authMethod, TrackFlowState::Connect, action, std::move(text));
}

void QorvaAccountLoginFlow::Cancel() {
    if (CompletionTask().IsDone()) {
        LoginFlowLog::Error("Account login flow: Cancel Return - Completed/Faulted/Canceled task");
        return;
    }
    // A prompt that refuses answers, as one made without what it needs, still ends its operation when cancelled.
    if (_tracking) Count(TrackPromptAction::Cancel);
    _taskSource.TrySetResult(Failure(AttachError(LoginErrorInfo{LoginError::SecuringCanceledLogin, std::nullopt})));
}

void QorvaAccountLoginFlow::Fail(ErrorInfoPtr<AttachError> errorInfo) {
    if (CompletionTask().IsDone()) {
        LoginFlowLog::Error("Account login flow: Fail Return - Completed/Faulted/Canceled task");
        return;
    }
    if (Preconditions::NotNull(errorInfo, "errorInfo")) _taskSource.TrySetResult(std::move(errorInfo));
}

AttachTask QorvaAccountLoginFlow::SubmitIdentifier(std::optional<std::string> identifier) {
    if (IsFinished()) return RefusedIdentifier(LoginError::Unknown);
    if (!Preconditions::NotNullOrEmpty(identifier, "identifier")) return RefusedIdentifier(LoginError::Preconditions);
    Count(TrackPromptAction::Submit);
    LoginCredentials credentials{.Type = _authMethod, .Identifier = identifier};
    if (AuthenticationFlowUtils::IsEmailMethod(_authMethod) && !AuthenticationFlowUtils::IsValidEmail(identifier)) {
        Count(TrackPromptAction::Fail, "InvalidEmailAddress");
        return RefusedIdentifier(LoginError::InvalidEmailAddress, std::move(credentials));
    }
    Count(TrackPromptAction::Success);
    return QTaskExtensions::CallbackOrForwardErrors(_submitFunc(std::move(credentials)),
                                                    [source = _taskSource](const AttachTask& submitted) {
                                                        // The first answer stands: a cancel that came meanwhile has
                                                        // finished the prompt already.
                                                        if (submitted.Result().IsSuccessful())
                                                            source.TrySetResult(submitted.Result());
                                                        return submitted.Result();
                                                    });
}

QorvaAccountAuthCodeFlow::QorvaAccountAuthCodeFlow(AuthenticationMethod authMethod,
                                                   std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                                                   std::optional<std::string> identifier,
                                                   Identity::AuthContext authContext, SubmitFunction submitFunc,
                                                   RequestFunction requestAuthCode)
    : _authMethod(authMethod), _authContext(authContext) {
    MultiPreconditions checks;
    checks.NotNull(tracking, "tracking");
    checks.NotNullStruct(identifier, "identifier");
    checks.NotNull(submitFunc, "submitFunc");
    checks.NotNull(requestAuthCode, "requestAuthCode");
    if (!checks.IsSuccessful()) return;
    _tracking = std::move(tracking);
    _identifier = std::move(*identifier);
    _submitFunc = std::move(submitFunc);
    _requestAuthCode = std::move(requestAuthCode);
    _tracking->AuthCode(TrackReason(), TrackPromptAction::View);
}

TrackAuthCodeReason QorvaAccountAuthCodeFlow::TrackReason() const {
    switch (_authContext) {
        case Identity::AuthContext::Create:
        case Identity::AuthContext::Verify: return TrackAuthCodeReason::OptionalVerification;
        case Identity::AuthContext::Recover: return TrackAuthCodeReason::LoginExisting;
        case Identity::AuthContext::SecurityChallenge: return TrackAuthCodeReason::SecurityChallenge;
        case Identity::AuthContext::ChangeEmail: return TrackAuthCodeReason::UpdateEmail;
    }
    AuthCodeFlowLog::Error("Unexpected AuthContext: {0} defaulting to  TrackAuthCodeReason.LoginExisting",
                           base::ToUnderlying(_authContext));
    return TrackAuthCodeReason::LoginExisting;
}

void QorvaAccountAuthCodeFlow::Cancel() {
    if (CompletionTask().IsDone()) {
        AuthCodeFlowLog::Error("Auth code flow: Cancel Return - Completed/Faulted/Canceled task");
        return;
    }
    // Also when the prompt refuses codes, as one made without what it needs: the waiting operation ends.
    if (_tracking) _tracking->AuthCode(TrackReason(), TrackPromptAction::Cancel);
    _completionSource.TrySetResult(std::nullopt);
}

base::Task<Result<AuthSecretError>> QorvaAccountAuthCodeFlow::SubmitCode(std::optional<std::string> code) {
    using Submitted = Result<AuthSecretError>;
    if (IsFinished()) return base::CompletedTask<Submitted>(Failure(AuthSecretError::Invalid));
    if (!Preconditions::NotNullOrEmpty(code, "code"))
        return base::CompletedTask<Submitted>(Failure(AuthSecretError::Preconditions));
    _tracking->AuthCode(TrackReason(), TrackPromptAction::Submit);
    LoginCredentials credentials{
        .Type = AuthenticationMethod::QorvaEmailAuthCode, .Identifier = _identifier, .Secret = std::move(code)};
    return QTaskExtensions::CallbackOrForwardErrors(
        _submitFunc(credentials),
        [tracking = _tracking, reason = TrackReason(), source = _completionSource,
         credentials](const base::Task<AuthSecretResult>& submitted) -> Submitted {
            const auto& result = submitted.Result();
            if (!result.IsSuccessful()) {
                tracking->AuthCode(reason, TrackPromptAction::Fail, std::string(base::NameOf(result.ErrorValue())));
                return result.GetErrorInfo();
            }
            // Counted before the prompt is finished, since finishing it goes on with the waiting flow at once. The
            // first answer stands: a cancel that came meanwhile has finished the prompt already.
            tracking->AuthCode(reason, TrackPromptAction::Success);
            source.TrySetResult(credentials);
            return Submitted::Success();
        });
}

RequestAuthCodeTask QorvaAccountAuthCodeFlow::ResendCode() {
    if (!_requestAuthCode)
        return base::CompletedTask<Result<Identity::IdentityServiceError>>(Failure(Identity::IdentityServiceError{
            .Code = 1, .Category = Identity::IdentityServiceErrorCategory::PreconditionFailure}));
    _tracking->AuthCode(TrackReason(), TrackPromptAction::Resend);
    return _requestAuthCode();
}

CaptchaChallengeFlow::CaptchaChallengeFlow(std::optional<std::string> captchaUri,
                                           std::shared_ptr<AuthenticationFlowTrackingBase> tracking) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(captchaUri, "captchaUri");
    checks.NotNull(tracking, "tracking");
    if (!checks.IsSuccessful()) {
        CaptchaFlowLog::Error("Captcha flow: constuctor Return - Preconditions check failed");
        return;
    }
    _captchaUri = std::move(*captchaUri);
    _tracking = std::move(tracking);
    _tracking->CaptchaChallengePrompt(TrackPromptAction::View);
}

bool CaptchaChallengeFlow::TryFinish(const CaptchaResult& result) const {
    return _tracking && _completionSource.TrySetResult(result);
}

void CaptchaChallengeFlow::Cancel() {
    // Also when the prompt refuses tokens, as one made without an address: the waiting operation ends.
    if (!_completionSource.TrySetResult(Failure(CaptchaChallengeFlowError::Cancel))) {
        CaptchaFlowLog::Error("Captcha flow: Cancel Return - Completed/Faulted/Canceled task");
        return;
    }
    if (_tracking) _tracking->CaptchaChallengePrompt(TrackPromptAction::Cancel, CaptchaChallengeFlowError::Cancel);
}

void CaptchaChallengeFlow::Fail(CaptchaChallengeFlowError error) {
    if (!_completionSource.TrySetResult(Failure(error))) {
        CaptchaFlowLog::Error("Captcha flow: Fail with {0} error Return - Completed/Faulted/Canceled task.",
                              base::NameOf(error));
        return;
    }
    if (_tracking) _tracking->CaptchaChallengePrompt(TrackPromptAction::Fail, error);
}

void CaptchaChallengeFlow::CompleteChallenge(std::optional<std::string> token) {
    if (!Preconditions::NotNullOrEmpty(token, "Captcha flow: CompleteChallenge Return - Preconditions check failed")) {
        if (TryFinish(Failure(CaptchaChallengeFlowError::Preconditions)))
            _tracking->CaptchaChallengePrompt(TrackPromptAction::Fail, CaptchaChallengeFlowError::Preconditions);
        return;
    }
    if (TryFinish(std::move(*token)))
        _tracking->CaptchaChallengePrompt(TrackPromptAction::Submit);
    else
        CaptchaFlowLog::Error("Captcha flow: CompleteChallenge Return - TrySetResult returned false");
}

}  // namespace Qorva::Authentication
