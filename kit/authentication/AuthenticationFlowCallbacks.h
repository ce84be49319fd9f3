// The game's prompt handlers: how the authentication flow asks the game to show a screen, and the default handlers
// that are used when the game supplies none.
#pragma once

#include "kit/authentication/LoginPrompts.h"

namespace Qorva::Authentication {

/// Called on the flow's thread. A handler keeps the prompt for as long as it shows it; dropping a prompt without an
/// answer leaves the flow's operation pending.
class AuthenticationFlowCallbacksBase {
public:
    virtual ~AuthenticationFlowCallbacksBase() = default;

    /// The e-mail login prompt.
    virtual void OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) = 0;
    virtual base::Task<SecurityMethodChoice> OnHandleSecurityChallenge(
        std::optional<std::string> identifier, Identity::SecurityChallengeInfo securityChallengeInfo) = 0;
    virtual void OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodeFlow) = 0;
    virtual void OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) = 0;
    virtual void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) = 0;
    /// Confirms at once, without an opt-in, unless overridden.
    virtual base::Task<ConfirmCreateResult> OnConfirmCreateAccount(std::string emailAddress, bool displayOptIn);
    virtual base::Task<> OnVerificationLinkSent(std::string emailAddress);
};

/// Warns "Implement AuthenticationFlowCallbacksBase and pass to AuthenticationFlowSettings" at every call, then cancels
/// each prompt, and declines the creation of an account.
class AuthenticationFlowCallbacksNoOp final : public AuthenticationFlowCallbacksBase {
public:
    void OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) override;
    /// An already cancelled task.
    base::Task<SecurityMethodChoice> OnHandleSecurityChallenge(std::optional<std::string> identifier,
                                                               Identity::SecurityChallengeInfo info) override;
    void OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodeFlow) override;
    void OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) override;
    void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) override;
    base::Task<ConfirmCreateResult> OnConfirmCreateAccount(std::string emailAddress, bool displayOptIn) override;
    base::Task<> OnVerificationLinkSent(std::string emailAddress) override;
};

}  // namespace Qorva::Authentication
