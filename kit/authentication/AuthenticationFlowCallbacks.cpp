#include "kit/authentication/AuthenticationFlowCallbacks.h"

#include "kit/logger/Log.h"

namespace Qorva::Authentication {
namespace {

using NoOpLog = Log<LogName<"Qorva.Authentication.AuthenticationFlowCallbacksNoOp">>;

void WarnNotImplemented() {
    NoOpLog::Warn("Implement AuthenticationFlowCallbacksBase and pass to AuthenticationFlowSettings");
}

}  // namespace

base::Task<ConfirmCreateResult> AuthenticationFlowCallbacksBase::OnConfirmCreateAccount(std::string, bool) {
    return base::CompletedTask(ConfirmCreateResult{.Confirmed = true});
}

base::Task<> AuthenticationFlowCallbacksBase::OnVerificationLinkSent(std::string) {
    return base::CompletedTask();
}

void AuthenticationFlowCallbacksNoOp::OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) {
    WarnNotImplemented();
    loginFlow->Cancel();
}

base::Task<SecurityMethodChoice> AuthenticationFlowCallbacksNoOp::OnHandleSecurityChallenge(
    std::optional<std::string>, Identity::SecurityChallengeInfo) {
    WarnNotImplemented();
    const base::TaskCompletionSource<SecurityMethodChoice> cancelled;
    cancelled.TrySetCanceled();
    return cancelled.GetTask();
}

void AuthenticationFlowCallbacksNoOp::OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodeFlow) {
    WarnNotImplemented();
    authCodeFlow->Cancel();
}

void AuthenticationFlowCallbacksNoOp::OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) {
    WarnNotImplemented();
    loginFlow->Cancel();
}

void AuthenticationFlowCallbacksNoOp::OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) {
    WarnNotImplemented();
    flow->Cancel();
}

base::Task<ConfirmCreateResult> AuthenticationFlowCallbacksNoOp::OnConfirmCreateAccount(std::string, bool) {
    WarnNotImplemented();
    return base::CompletedTask(ConfirmCreateResult{.Confirmed = false, .OptIn = false});
}

base::Task<> AuthenticationFlowCallbacksNoOp::OnVerificationLinkSent(std::string) {
    WarnNotImplemented();
    return base::CompletedTask();
}

}  // namespace Qorva::Authentication
