// The prompts through which the flow asks the player for something: an e-mail address, an auth code that was mailed to
// them, or the answer to a captcha. The flow hands each to the game through its callbacks, and waits on its completion
// task; the game shows its own screen and answers through the prompt's operations.
//
// A prompt is finished by its first accepted answer: a successful submit, a cancel or a fail. Later answers are refused
// and logged, so a cancel that comes while a submit is under way finishes the prompt once, and the first answer stands.
// Prompts never throw. A prompt that the game drops without answering leaves the flow's task pending and leaks nothing:
// the flow holds only its completion task, and the prompt holds the flow weakly.
#pragma once

#include <functional>

#include "kit/authentication/AccountDetails.h"
#include "kit/authentication/AuthenticationFlowTracking.h"
#include "kit/services/identity/IdentityServiceError.h"

namespace Qorva::Authentication {

using LoginResult = Result<AccountDetails, LoginErrorInfo>;
using LoginTask = base::Task<LoginResult>;
using AttachError = Either<AttachConflict, LoginErrorInfo>;
using AttachResult = Result<AccountDetails, AttachError>;
using AttachTask = base::Task<AttachResult>;
using AuthSecretResult = Result<LoginCredentials, AuthSecretError>;
/// What asking for a code again gives.
using RequestAuthCodeTask = base::Task<Result<Identity::IdentityServiceError>>;

/// The e-mail login prompt, also used to change the address.
class QorvaAccountLoginFlowBase {
public:
    virtual ~QorvaAccountLoginFlowBase() = default;

    virtual void Cancel() = 0;
    virtual void Fail(ErrorInfoPtr<AttachError> errorInfo) = 0;
    /// A failure leaves the prompt open for another try.
    virtual AttachTask SubmitIdentifier(std::optional<std::string> identifier) = 0;
};

/// The prompt for a code that was mailed to the player.
class QorvaAccountAuthCodeFlowBase {
public:
    virtual ~QorvaAccountAuthCodeFlowBase() = default;

    virtual void Cancel() = 0;
    /// The address the code was sent to.
    virtual const std::string& Identifier() const = 0;
    /// Whether the player may skip it.
    virtual bool Optional() const = 0;
    virtual Identity::AuthContext AuthContext() const = 0;
    virtual bool RequestAuthCodeIsNull() const = 0;
    virtual AuthenticationMethod AuthMethod() const = 0;
    /// A rejected code leaves the prompt open for another try.
    virtual base::Task<Result<AuthSecretError>> SubmitCode(std::optional<std::string> code) = 0;
    virtual RequestAuthCodeTask ResendCode() = 0;
};

/// The captcha that a security challenge asks for.
class CaptchaChallengeFlowBase {
public:
    virtual ~CaptchaChallengeFlowBase() = default;

    /// The absolute address of the captcha page.
    virtual const std::string& CaptchaUrl() const = 0;
    virtual void Cancel() = 0;
    virtual void Fail(CaptchaChallengeFlowError error) = 0;
    virtual void CompleteChallenge(std::optional<std::string> token) = 0;
};

class QorvaAccountLoginFlow final : public QorvaAccountLoginFlowBase {
public:
    using SubmitFunction = std::function<AttachTask(LoginCredentials)>;

    /// Without tracking or a submit function it fails a precondition, keeps nothing, and refuses every identifier; a
    /// cancel or a fail still ends it.
    QorvaAccountLoginFlow(AuthenticationMethod authMethod, std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                          bool isUpdateEmailFlow, SubmitFunction submitFunc);

    void Cancel() override;
    void Fail(ErrorInfoPtr<AttachError> errorInfo) override;
    AttachTask SubmitIdentifier(std::optional<std::string> identifier) override;

    /// Ends with the first accepted answer; a cancel gives the failure SecuringCanceledLogin.
    AttachTask CompletionTask() const { return _taskSource.GetTask(); }

private:
    bool IsFinished() const { return !_tracking || CompletionTask().IsDone(); }
    void Count(TrackPromptAction action, ContextText text = {}) const;

    AuthenticationMethod _authMethod;
    std::shared_ptr<AuthenticationFlowTrackingBase> _tracking;
    SubmitFunction _submitFunc;
    bool _isUpdateEmailFlow;
    base::TaskCompletionSource<AttachResult> _taskSource;
};

class QorvaAccountAuthCodeFlow final : public QorvaAccountAuthCodeFlowBase {
public:
    using SubmitFunction = std::function<base::Task<AuthSecretResult>(LoginCredentials)>;
    using RequestFunction = std::function<RequestAuthCodeTask()>;

    /// Without tracking, an identifier (an empty one will do) or either function it fails a precondition, keeps
    /// nothing, and refuses every code; a cancel still ends it.
    QorvaAccountAuthCodeFlow(AuthenticationMethod authMethod, std::shared_ptr<AuthenticationFlowTrackingBase> tracking,
                             std::optional<std::string> identifier, Identity::AuthContext authContext,
                             SubmitFunction submitFunc, RequestFunction requestAuthCode);

    void Cancel() override;
    const std::string& Identifier() const override { return _identifier; }
    bool Optional() const override { return _authContext == Identity::AuthContext::Create; }
    Identity::AuthContext AuthContext() const override { return _authContext; }
    bool RequestAuthCodeIsNull() const override { return !_requestAuthCode; }
    AuthenticationMethod AuthMethod() const override { return _authMethod; }
    base::Task<Result<AuthSecretError>> SubmitCode(std::optional<std::string> code) override;
    RequestAuthCodeTask ResendCode() override;

    /// The accepted credentials, or nothing when the player cancelled.
    base::Task<std::optional<LoginCredentials>> CompletionTask() const { return _completionSource.GetTask(); }
    TrackAuthCodeReason TrackReason() const;

private:
    bool IsFinished() const { return !_tracking || CompletionTask().IsDone(); }

    AuthenticationMethod _authMethod;
    std::shared_ptr<AuthenticationFlowTrackingBase> _tracking;
    std::string _identifier;
    Identity::AuthContext _authContext;
    SubmitFunction _submitFunc;
    RequestFunction _requestAuthCode;
    base::TaskCompletionSource<std::optional<LoginCredentials>> _completionSource;
};

using CaptchaResult = Result<std::string, CaptchaChallengeFlowError>;

class CaptchaChallengeFlow final : public CaptchaChallengeFlowBase {
public:
    /// Without an address it fails a precondition, and refuses every token; a cancel or a fail still ends it.
    CaptchaChallengeFlow(std::optional<std::string> captchaUri,
                         std::shared_ptr<AuthenticationFlowTrackingBase> tracking);

    const std::string& CaptchaUrl() const override { return _captchaUri; }
    void Cancel() override;
    void Fail(CaptchaChallengeFlowError error) override;
    void CompleteChallenge(std::optional<std::string> token) override;

    /// The token, or the error that ended the prompt.
    base::Task<CaptchaResult> CompletionTask() const { return _completionSource.GetTask(); }

private:
    /// False when the prompt was finished already, or refuses answers.
    bool TryFinish(const CaptchaResult& result) const;

    std::string _captchaUri;
    std::shared_ptr<AuthenticationFlowTrackingBase> _tracking;
    base::TaskCompletionSource<CaptchaResult> _completionSource;
};

}  // namespace Qorva::Authentication
