// Attach, e-mail, auth codes and verification: securing the signed-in account with a further login, confirming the
// creation of an e-mail account with the player, changing and verifying the account's address, and the prompts
// through which the player types a code that was mailed to them.
#include "base/text/Format.h"
#include "kit/authentication/AuthenticationFlowUtils.h"
#include "kit/authentication/FlowSupport.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/services/messaging/MessagingServiceBase.h"

namespace Qorva::Authentication {

using namespace detail;

namespace {

using SecretResult = AuthSecretResult;

// Gives a request that succeeded with an unusable method the shape of a service error, code 400
// with InvalidAuthToken, so that the prompt deals with one error type whether the service refused
// or merely answered with, say, Link.
Result<IdentityServiceError> WrongMethod(Identity::VerificationMethod method, ErrorInfoPtr<> inner = {}) {
    return Failure(IdentityServiceError{.Code = 400,
                                        .Category = IdentityServiceErrorCategory::InvalidAuthToken,
                                        .Message = base::Format("Wrong Verification method in response: {0}",
                                                                base::NameOf(method))},
                   std::nullopt, std::move(inner));
}

/// The answer to a code request when the flow, or its signed-in account, is gone.
RequestAuthCodeTask NoFlowToAsk() {
    // The task is completed already, so a lambda that finds the flow gone can return it without
    // being a coroutine itself.
    return base::CompletedTask<Result<IdentityServiceError>>(
        Failure(IdentityServiceError{.Code = 1, .Category = IdentityServiceErrorCategory::PreconditionFailure}));
}

// A conflict travels as the left side of the attach error. The right side is a LoginErrorInfo, and
// CreateOrAttachEmail tells the two apart by asking for the left one first.
AttachResult Conflict(const LoginCredentials& login, std::optional<Pid> playerId) {
    return Failure(AttachError(AttachConflict(login, playerId)));
}

}  // namespace

// Chooses where the login comes from: an e-mail method asks the player through a prompt, QorvaSso
// takes the shared token from the store, and any other method logs in at its channel. Whatever
// login is obtained ends up in AttachLogin, which asks the service.
AttachTask AuthenticationFlow::Attach(AuthenticationMethod authMethod) {
    // Keeps the flow alive while the coroutine is suspended, since the caller may drop its last
    // reference in the meantime. The other member coroutines below start the same way for the same
    // reason.
    const auto self = shared_from_this();
    if (_impersonating) co_return AttachFailure(LoginError::Impersonating);
    MultiPreconditions checks;
    checks.False(IsDisposed(), "isDisposed");
    checks.NotNullStruct(Account(), "_accountDetails");
    if (!checks.IsSuccessful() || !_hasCollaborators) co_return AttachFailure(LoginError::Preconditions);
    if (IsEmailMethod(authMethod)) {
        // The prompt is handed to the game, which may keep it for long. The callback therefore
        // holds the flow weakly: the prompt does not extend the flow's life, and a submit that
        // comes too late answers Preconditions.
        const auto submit = [weak = weak_from_this()](LoginCredentials login) {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
            return flow->AttachByEmail(std::move(login));
        };
        auto prompt = std::make_shared<QorvaAccountLoginFlow>(authMethod, _tracking, false, submit);
        // The task has to be fetched before the prompt is moved into the callback, because the
        // local pointer must not be used after that. The other prompts below keep the same order.
        const auto completion = prompt->CompletionTask();
        Callbacks().OnPromptUserAccountLogin(std::move(prompt));
        co_return co_await completion;
    }
    if (authMethod == AuthenticationMethod::QorvaSso) {
        const auto shared = _ssoTokenStore->Get();
        // An empty store is an ordinary answer, NoLoginAvailable. Without this test the overload
        // for tokens would have nothing to attach and would report a failed precondition instead.
        if (!shared) co_return AttachFailure(LoginError::NoLoginAvailable);
        co_return co_await Attach(shared->SsoToken);
    }
    const auto channel = FindChannel(authMethod);
    if (!channel) co_return AttachFailure(LoginError::ChannelNotConfigured);
    const auto login = co_await channel->Login();
    if (login.IsSuccessful()) co_return co_await AttachLogin(login.SuccessValue(), std::nullopt);
    // A channel login that failed gives no credentials to attach, so its error is converted into
    // an attach answer and AttachLogin is not reached.
    co_return ToAttachResult(ChannelLoginFailure(login, authMethod));
}

// Takes one of two paths, depending on whether the service knows the address. An unknown address
// is attached as typed, after the player's confirmation where one is needed. A known one has to be
// proved with a mailed code, and the login that holds this code is then attached in place of the
// typed one.
AttachTask AuthenticationFlow::AttachByEmail(LoginCredentials login) {
    const auto self = shared_from_this();
    const auto exists = co_await _identityService->UserAccountExists(login);
    if (!exists.IsSuccessful()) {
        const auto category = exists.ErrorValue().Category;
        // A missing connection and an invalid address keep their own error, and every other
        // category becomes SecuringCanceledLogin. RequestDenied, for example, arrives as
        // SecuringCanceledLogin here, so that value alone does not show that the player cancelled.
        co_return AttachFailure(category == IdentityServiceErrorCategory::NoConnection ? LoginError::NoConnection
                                : category == IdentityServiceErrorCategory::InvalidEmailAddress
                                    ? LoginError::InvalidEmailAddress
                                    : LoginError::SecuringCanceledLogin,
                                login);
    }
    if (!exists.SuccessValue()) {
        // This copy of the login is the one that gets attached. The one passed beside it tells
        // CreateOrAttachEmail which address to ask about and which method to track.
        const AttachFunction attach = [weak = weak_from_this(), login] {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
            return flow->AttachLogin(login, std::nullopt);
        };
        co_return co_await CreateOrAttachEmail(login, attach);
    }

    // The address has a user account already: the player proves it with a code.
    const std::string identifier = login.Identifier.value_or("");
    // The context is Recover because the user account exists. The prompt below is opened with the
    // same context, which it needs when it asks for a further code.
    const auto requested = co_await _identityService->RequestAuthCode(login, _settings->Locale,
                                                                      Identity::AuthContext::Recover, std::nullopt);
    if (requested.IsSuccessful()) {
        // A successful request may still name another method. With Link, for instance, there is no
        // code to type, so the attach ends here instead of opening a prompt that could not be
        // completed.
        if (requested.SuccessValue() != Identity::VerificationMethod::Code)
            co_return AttachFailure(
                LoginError::InvalidVerificationMethod, login,
                base::Format("Verification method not implemented yet: {0}", base::NameOf(requested.SuccessValue())));
        const auto code = co_await PromptAuthCodeLoop(identifier, Identity::AuthContext::Recover);
        if (!code) co_return AttachFailure(LoginError::SecuringCanceledLogin, login);
        // The login from the prompt carries the accepted code as its secret, which the typed login
        // does not have.
        co_return co_await AttachLogin(*code, std::nullopt);
    }
    constexpr std::string_view kPrefix = "Attach account failed at requesting AuthCode";
    const ErrorInfoPtr<> inner = requested.GetErrorInfo();
    // Each case passes the service's error on as the inner error, so the cause stays available to
    // the caller. Categories without a case of their own become RequestAuthCodeError, with the
    // service's message after the prefix.
    switch (requested.ErrorValue().Category) {
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            FlowLog::Error("Attach({0}) failed at requesting AuthCode: invalid email address:{1}.",
                           base::NameOf(login.Type), identifier);
            co_return AttachFailure(LoginError::InvalidEmailAddress, login,
                                    std::string(kPrefix) + " - invalid email address.", inner);
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            FlowLog::Error("Attach({0}) failed at requesting AuthCode: undeliverable email address:{1}.",
                           base::NameOf(login.Type), identifier);
            co_return AttachFailure(LoginError::UndeliverableEmailAddress, login,
                                    std::string(kPrefix) + " - undeliverable email address.", inner);
        case IdentityServiceErrorCategory::RequestDenied:
            co_return AttachFailure(LoginError::RequestDenied, login, std::string(kPrefix) + " - request denied.",
                                    inner);
        default:
            co_return AttachFailure(LoginError::RequestAuthCodeError, login,
                                    std::string(kPrefix) + ": " + inner->Message(), inner);
    }
}

// Not a coroutine: the checks run during the call, and a failure comes back as a completed task.
// Impersonation is tested first, so an impersonating flow answers Impersonating even if the token
// or the account is missing as well.
AttachTask AuthenticationFlow::Attach(std::optional<Identity::SsoToken> ssoToken) {
    if (_impersonating) return base::CompletedTask(AttachFailure(LoginError::Impersonating));
    FlowLog::Trace("Attaching user account via sso token");
    MultiPreconditions checks;
    checks.NotNullStruct(Account(), "_accountDetails");
    checks.NotNullStruct(ssoToken, "ssoToken");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_hasCollaborators)
        return base::CompletedTask(AttachFailure(LoginError::Preconditions));
    // The token is the whole proof, so the identifier stays absent. Reading through the optional
    // is valid only because the checks above have returned for a missing token.
    return AttachLogin(LoginCredentials{.Type = AuthenticationMethod::QorvaSso, .Secret = ssoToken->Token},
                       std::nullopt);
}

// The methods above end here once they have a login. A success signs the updated account in and
// may go on to verify its address. A security challenge runs the method again with the proof that
// resolved it, so `security` is empty on the first attempt.
AttachTask AuthenticationFlow::AttachLogin(LoginCredentials login, SecurityCredentials security) {
    const auto self = shared_from_this();
    // Read from the flow now instead of being handed in, because a prompt or a channel login may
    // have gone before, and the player may have logged out during it.
    const auto before = StillSignedIn();
    if (!before) co_return AttachFailure(LoginError::Preconditions, login);
    const auto attached = co_await _identityService->Attach(before->InstallCredentials, login, _settings->Locale,
                                                            std::nullopt, security, _settings->CustomAttributes);
    const auto channel = FindChannel(login.Type);
    // A logout may have come while the service was asked.
    const auto signedIn = StillSignedIn();
    if (!signedIn) co_return AttachFailure(LoginError::Preconditions, login);
    if (attached.IsSuccessful()) {
        FlowLog::Info("account secured: {0}", attached.SuccessValue());
        // Built from the service's answer and the account as it is after the wait. Using `before`
        // here could bring back values that have changed since.
        const AccountDetails account = AccountDetails::From(attached.SuccessValue(), *signedIn);
        // The account is signed in before the player is asked to verify the address, so a prompt
        // that is abandoned does not undo the attach.
        if (const auto stored = SignIn(account); !stored.IsSuccessful()) co_return ToAttachResult(stored);
        const auto verifying = VerifyEmailOptionally(account, login, attached.SuccessValue().VerificationMethod);
        const OptionalVerification verified = co_await verifying;
        // No account means that the sign-in was lost during the prompt, which is a failure. An
        // account without a proof means that there is nothing to refresh, and that counts as a
        // success.
        if (!verified.Account) co_return AttachFailure(LoginError::Preconditions, login);
        if (!verified.Proof) co_return *verified.Account;
        // Logs the account in again with the typed code as proof, and turns the answer into an
        // attach result. The flow and the values come in as parameters because a coroutine copies
        // these into its own frame, while captures would live only as long as the lambda object.
        const auto refreshing = [](std::shared_ptr<AuthenticationFlow> flow, AccountDetails refreshed,
                                   SecurityCredentials proof) -> AttachTask {
            const auto result = co_await flow->LoginAccount(std::move(refreshed), std::move(proof));
            if (result.IsSuccessful()) co_return result.SuccessValue();
            co_return AttachFailure(LoginError::Unknown, std::nullopt,
                                    "Error while refreshing token to validate the account.", result.GetErrorInfo());
        };
        const auto refreshed = refreshing(self, *verified.Account, verified.Proof);
        // A failed refresh is a failure of the attach too, so it passes through the same channel
        // logout as the errors further down.
        const auto loggedOut = AuthenticationFlowUtils::EnsureChannelLogoutOnFailure(refreshed, channel);
        co_return co_await loggedOut;
    }

    const IdentityServiceError& error = attached.ErrorValue();
    const ErrorInfoPtr<> inner = attached.GetErrorInfo();
    // Most failures log the login's channel out again; a conflict leaves it logged in.
    bool logOut = true;
    // Each case below must either return or fill this in, since it is dereferenced after the
    // switch without a test. A case that returns by itself also skips the channel logout.
    std::optional<AttachResult> failure;
    switch (error.Category) {
        case IdentityServiceErrorCategory::InvalidExtToken:
            // The channel stays logged in, and the failure leaves out the login. RequestDenied and
            // InvalidInstallCredentials are handled in the same way.
            logOut = false;
            failure =
                AttachFailure(LoginError::InvalidExtToken, std::nullopt, "Attach failed - " + inner->Message(), inner);
            break;
        case IdentityServiceErrorCategory::ExtLoginAttachedToDifferentAccount: {
            const auto playerId = ConflictingPlayerOf(error);
            FlowLog::Info("Attach failed due to conflicting game state for player ID: {0}",
                          playerId ? playerId->ToString() : "");
            // Returns directly and so passes by the logout. The conflict carries the login itself,
            // and the holder's player id if there is one, for the caller to act on.
            co_return Conflict(login, playerId);
        }
        case IdentityServiceErrorCategory::LoginAttachedToDifferentUserAccount:
            co_return Conflict(login, ConflictingPlayerOf(error));
        case IdentityServiceErrorCategory::AuthMethodAlreadyAttached:
            // The login may already belong to the very user account that is signed in, and then
            // nothing is left to do. If Info names user account 7 and 7 is signed in, the current
            // account is returned as a success. If it names 8, or if Info fails, the error below
            // stands.
            if (signedIn->UserAccount) {
                const auto info = co_await _identityService->Info(login, _settings->CustomAttributes);
                // Info was another wait, so the account is read once more. The ids are compared
                // with the user account of this moment, not with the one from before the question.
                const auto current = StillSignedIn();
                if (info.IsSuccessful() && current && current->UserAccount && info.SuccessValue().UserAccount &&
                    info.SuccessValue().UserAccount->Id == current->UserAccount->Id)
                    co_return *current;
            }
            failure = AttachFailure(LoginError::AuthMethodAlreadyAttached, login,
                                    "Login already bound to account under different snuid");
            break;
        case IdentityServiceErrorCategory::SecurityChallenge: {
            const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
            const auto resolved = co_await ResolveSecurityChallenge(challenge, std::nullopt);
            // The same login is tried again, now with the proof from the challenge. If the service
            // answers with a further challenge, that attempt comes through this case as well.
            if (resolved.IsSuccessful()) co_return co_await AttachLogin(login, resolved.SuccessValue());
            // The caller gets the error of the failed resolution, not a general SecurityChallenge,
            // so it can see why the challenge was not passed.
            failure = Failure(AttachError(resolved.ErrorValue()), "Attach account failed because of security challenge",
                              resolved.GetErrorInfo());
            break;
        }
        case IdentityServiceErrorCategory::NoConnection:
            failure = AttachFailure(LoginError::NoConnection, login, "Attach failed - no Internet connection", inner);
            break;
        case IdentityServiceErrorCategory::InvalidCaptcha:
            failure = AttachFailure(LoginError::CaptchaVerificationFailed, login,
                                    "Attach failed - could not validate captcha token", inner);
            break;
        case IdentityServiceErrorCategory::RequestDenied:
            logOut = false;
            failure =
                AttachFailure(LoginError::RequestDenied, std::nullopt, "Attach failed - " + inner->Message(), inner);
            break;
        case IdentityServiceErrorCategory::InvalidInstallCredentials:
            logOut = false;
            failure = AttachFailure(LoginError::InvalidInstallCredentials, std::nullopt,
                                    "The install credentials are invalid or have been revoked.", inner);
            break;
        default:
            // No LoginError matches the remaining categories, so the whole service error is
            // written into the message to keep it recognisable.
            failure =
                AttachFailure(LoginError::Unknown, login,
                              base::Format("Unexpected securing error: {0}", PrintUtil::ConvertToString(error)), inner);
    }
    if (!logOut) co_return *failure;
    // The failure is known already. It is wrapped in a completed task only because the helper
    // takes a task, as it does for the refresh above.
    const auto loggedOut =
        AuthenticationFlowUtils::EnsureChannelLogoutOnFailure(base::CompletedTask(std::move(*failure)), channel);
    co_return co_await loggedOut;
}

// Gives a newly attached e-mail address the chance to be verified at once. Declining does not fail
// the attach: the account comes back without a proof. The account is absent only if the sign-in
// was gone when the code prompt ended.
base::Task<AuthenticationFlow::OptionalVerification> AuthenticationFlow::VerifyEmailOptionally(
    AccountDetails account, LoginCredentials login, std::optional<Identity::VerificationMethod> method) {
    const auto self = shared_from_this();
    // Goes on only for an unverified e-mail login for which the service named a verification
    // method. A channel login, for example, gets its account back unchanged and without a proof.
    if (login.Type != AuthenticationMethod::QorvaEmailUnverified || !method) co_return {.Account = std::move(account)};
    const std::string identifier = login.Identifier.value_or("");
    if (*method == Identity::VerificationMethod::Link) {
        _tracking->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::View);
        // The player follows the link outside the flow, so there is no code to wait for. The
        // Success tracked afterwards says that the callback has finished, not that the address is
        // verified.
        co_await Callbacks().OnVerificationLinkSent(identifier);
        _tracking->EmailLink(TrackEmailLinkReason::OptionalVerification, TrackPromptAction::Success);
        co_return {.Account = std::move(account)};
    }
    const auto code = co_await PromptAuthCodeLoop(identifier, Identity::AuthContext::Create);
    // The account is read after the prompt because the player may have taken long over it. The one
    // passed in could be out of date by now, or signed out.
    OptionalVerification verified{.Account = StillSignedIn()};
    // The code becomes a security credential that accompanies the next LoginAccount of this
    // account. It does not replace the account's own login.
    if (verified.Account && code)
        verified.Proof = Identity::SecurityLoginCredentials{
            .Type = Identity::SecurityLoginType::QorvaEmailAuth, .Identifier = identifier, .Secret = code->Secret};
    co_return verified;
}

// Has the player confirm before an e-mail account is created, then runs `attach`, which is called
// at most once. It also tracks each step and passes the marketing choice on to the messaging
// service.
AttachTask AuthenticationFlow::CreateOrAttachEmail(LoginCredentials login, AttachFunction attach) {
    const auto self = shared_from_this();
    const auto signedIn = Account();
    // No question is asked if the signed-in account has a user account already, or if the login is
    // not by e-mail. An anonymous account, or none at all, goes on to the confirmation when the
    // method is an e-mail one.
    if ((signedIn && signedIn->UserAccount) || !IsEmailMethod(login.Type)) co_return co_await attach();
    const std::string identifier = login.Identifier.value_or("");
    // The consent question is shown unless a successful answer of the messaging service says
    // otherwise. Without a signed-in account the service is not asked, and if its answer fails,
    // the question is shown too.
    bool showConsent = true;
    if (signedIn) {
        const auto consent = co_await _messagingService->ShouldShowConsentPrompt(identifier, std::nullopt);
        showConsent = !consent.IsSuccessful() || consent.SuccessValue().ShowConsent;
    }
    const std::string asked = showConsent ? "optin_requested" : "na";
    _tracking->FlowStep(login.Type, TrackFlowState::CreateConfirm, TrackPromptAction::View, asked);
    const auto answer = co_await Callbacks().OnConfirmCreateAccount(identifier, showConsent);
    // A refusal returns before `attach` has run, so nothing has been created or attached by then.
    if (!answer.Confirmed) {
        _tracking->FlowStep(login.Type, TrackFlowState::CreateConfirm, TrackPromptAction::Cancel, asked);
        co_return AttachFailure(LoginError::SecuringCanceledLogin, login);
    }
    // A choice that comes back although the question was not shown is dropped, so no consent is
    // recorded that the player was not asked for. If it was shown, true is tracked as "optin",
    // false as "optout" and no choice as "na".
    const auto optIn = showConsent ? answer.OptIn : std::nullopt;
    const std::string decision = optIn ? (*optIn ? "optin" : "optout") : "na";
    _tracking->FlowStep(login.Type, TrackFlowState::CreateConfirm, TrackPromptAction::Submit, decision);
    const auto result = co_await attach();
    if (!result.IsSuccessful()) {
        // The error is either a conflict or a LoginErrorInfo. Reading the right side is valid only
        // once the left one has been found absent.
        const auto& error = result.ErrorValue();
        _tracking->FlowStep(login.Type, TrackFlowState::Create, TrackPromptAction::Fail,
                            error.GetLeft() ? "AttachConflict" : base::NameOf(error.GetRight()->LoginError));
        co_return result;
    }
    _tracking->FlowStep(login.Type, TrackFlowState::Create, TrackPromptAction::Success, decision);
    // Not waited for: a contact that cannot be saved never fails the account.
    _messagingService->SaveEmailContact(identifier, _settings->Locale, optIn, std::nullopt)
        .OnDone([](const auto& saved) {
            // Two different successes are tested here: that the task ran to its end, and that the
            // service accepted the contact. Result() is read only after the first holds. The
            // callback captures nothing, so it can run after the flow is gone.
            if (saved.IsSucceeded() && !saved.Result().IsSuccessful())
                FlowLog::Error("Save Email Contact Failed - {0}", base::NameOf(saved.Result().ErrorValue()));
        });
    co_return result;
}

// Opens the prompt for a new address and returns the prompt's own task, so the caller's wait ends
// when the prompt completes. A submitted address goes to the overload below, which does the work.
AttachTask AuthenticationFlow::UpdateEmail() {
    if (!CheckNotDisposed()) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
    const auto submit = [weak = weak_from_this()](LoginCredentials login) {
        const auto flow = weak.lock();
        if (!flow) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
        return flow->UpdateEmail(std::optional(std::move(login)));
    };
    auto prompt =
        std::make_shared<QorvaAccountLoginFlow>(AuthenticationMethod::QorvaEmailUnverified, _tracking, true, submit);
    const auto completion = prompt->CompletionTask();
    Callbacks().OnPromptEmailChange(std::move(prompt));
    return completion;
}

// Works in two stages: the service accepts the new address first, and then the player confirms it
// with the code that the prompt asks for. The address counts as changed only after the second
// stage.
AttachTask AuthenticationFlow::UpdateEmail(std::optional<LoginCredentials> login) {
    const auto self = shared_from_this();
    MultiPreconditions checks;
    checks.NotNullStruct(login, "loginCredentials");
    checks.NotNullStruct(Account(), "_accountDetails");
    if (!checks.IsSuccessful()) co_return AttachFailure(LoginError::Preconditions);
    // The check above covers this dereference, as nothing suspends in between. The credentials are
    // copied out before the first wait.
    const auto installCredentials = Account()->InstallCredentials;
    const auto started = co_await _identityService->UpdateEmail(login, installCredentials);
    if (started.IsSuccessful()) {
        const std::string address = login->Identifier.value_or("");
        const auto code = co_await PromptConfirmAuthCodeLoop(address);
        // Only the presence of a code matters here, since SubmitEmailChangeCode has already used
        // it to confirm the change.
        if (!code)
            co_return AttachFailure(LoginError::SecuringCanceledLogin, login, "User canceled getting an auth code");
        // The prompt's submit signed the updated account in.
        if (const auto account = StillSignedIn()) co_return *account;
        co_return AttachFailure(LoginError::Preconditions, login);
    }
    const ErrorInfoPtr<> inner = started.GetErrorInfo();
    switch (started.ErrorValue().Category) {
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            co_return AttachFailure(LoginError::InvalidEmailAddress);
        // An address that is in use is reported as a plain error here. AttachLogin, by contrast,
        // answers with a conflict when another account holds the login.
        case IdentityServiceErrorCategory::AccountAlreadyExists:
            co_return AttachFailure(LoginError::AuthMethodAlreadyAttached);
        case IdentityServiceErrorCategory::RequestDenied:
            co_return AttachFailure(LoginError::RequestDenied, std::nullopt,
                                    "Update Email failed - " + inner->Message(), inner);
        case IdentityServiceErrorCategory::InvalidInstallCredentials:
            co_return AttachFailure(LoginError::InvalidInstallCredentials, std::nullopt,
                                    "The install credentials are invalid or have been revoked.", inner);
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            co_return AttachFailure(LoginError::UndeliverableEmailAddress);
        default: co_return AttachFailure(LoginError::Unknown);
    }
}

// Verifies the address of the signed-in user account. If the service sends a link, the work ends
// once the player has been told. If it sends a code, the prompt collects it, and a login with that
// code as proof brings back the refreshed account.
VerifyTask AuthenticationFlow::VerifyAccount() {
    const auto self = shared_from_this();
    const auto signedIn = Account();
    MultiPreconditions checks;
    checks.NotNullStruct(signedIn, "_accountDetails");
    // Each check reads through the optional that the previous one tested, so it runs only if that
    // one held a value. With no account signed in, one precondition fails and the other two are
    // not tried.
    if (signedIn) checks.NotNullStruct(signedIn->UserAccount, "UserAccount");
    if (signedIn && signedIn->UserAccount) checks.NotNullStruct(signedIn->UserAccount->Email, "User Email");
    if (!checks.IsSuccessful() || !_hasCollaborators) co_return Failure(VerifyErrorInfo{VerifyError::Preconditions});
    // Refers into the local copy `signedIn`, which lives in the coroutine's frame. It stays valid
    // across the waits below even if the flow's own account changes or goes away.
    const auto& email = *signedIn->UserAccount->Email;
    if (email.Verified) co_return Failure(VerifyErrorInfo{VerifyError::AlreadyVerified});

    _tracking->FlowStep(TrackQisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Submit);
    const std::string address = email.Id.value_or("");
    const LoginCredentials asked{.Type = AuthenticationMethod::QorvaEmailAuthCode, .Identifier = email.Id};
    // An account may have no sso token, and then none is sent. The other direct code requests in
    // these methods pass none in any case.
    const std::optional<std::string> ssoToken = signedIn->SsoToken ? signedIn->SsoToken->Token : std::nullopt;
    const auto requested =
        co_await _identityService->RequestAuthCode(asked, _settings->Locale, Identity::AuthContext::Verify, ssoToken);
    if (requested.IsSuccessful()) {
        const auto method = requested.SuccessValue();
        _tracking->FlowStep(TrackQisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Success,
                            base::NameOf(method));
        if (method == Identity::VerificationMethod::Link) {
            _tracking->EmailLink(TrackEmailLinkReason::ManualVerification, TrackPromptAction::View);
            co_await Callbacks().OnVerificationLinkSent(address);
            _tracking->EmailLink(TrackEmailLinkReason::ManualVerification, TrackPromptAction::Success);
            // The account is returned as it stands. Its address may still be unverified, because
            // the player follows the link outside the flow.
            if (const auto account = StillSignedIn()) co_return *account;
            co_return Failure(VerifyErrorInfo{VerifyError::Preconditions});
        }
        if (method != Identity::VerificationMethod::Code)
            co_return Failure(VerifyErrorInfo{VerifyError::Unknown, "Unknown verification method"});
        const auto code = co_await PromptAuthCodeLoop(address, Identity::AuthContext::Verify);
        if (!code) co_return Failure(VerifyErrorInfo{VerifyError::Cancelled});
        const auto current = StillSignedIn();
        if (!current) co_return Failure(VerifyErrorInfo{VerifyError::Preconditions});
        const SecurityCredentials proof = Identity::SecurityLoginCredentials{
            .Type = Identity::SecurityLoginType::QorvaEmailAuth, .Identifier = address, .Secret = code->Secret};
        // SubmitAuthCode has already had the code accepted by the service. This login presents it
        // as proof for the account that is signed in now, and its answer is the account that the
        // caller receives.
        const auto refreshed = co_await LoginAccount(*current, proof);
        if (refreshed.IsSuccessful()) co_return refreshed.SuccessValue();
        co_return Failure(VerifyErrorInfo{VerifyError::ServiceError, refreshed.GetErrorInfo()->ToString()});
    }
    constexpr std::string_view kPrefix = "Verify account failed at requesting AuthCode - ";
    const ErrorInfoPtr<> inner = requested.GetErrorInfo();
    // This text and ServiceError are the defaults, and the cases below change only what they need
    // to. RequestDenied, for example, keeps both, while an invalid address gets a fixed wording
    // and NotVerifiable.
    std::string text = std::string(kPrefix) + inner->Message();
    VerifyError error = VerifyError::ServiceError;
    switch (requested.ErrorValue().Category) {
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            text = std::string(kPrefix) + "invalid email address.";
            error = VerifyError::NotVerifiable;
            FlowLog::Error("{0}({1}).", text, address);
            break;
        case IdentityServiceErrorCategory::AlreadyVerified: error = VerifyError::AlreadyVerified; break;
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            text = std::string(kPrefix) + "undeliverable email address.";
            error = VerifyError::UndeliverableEmailAddress;
            FlowLog::Error("{0}({1}).", text, address);
            break;
        case IdentityServiceErrorCategory::AccountVerificationFailed: error = VerifyError::NotVerifiable; break;
        default: break;
    }
    _tracking->FlowStep(TrackQisAccount::UserAccount, TrackFlowState::Verify, TrackPromptAction::Fail, text);
    co_return Failure(VerifyErrorInfo{error, text});
}

// Opens a code prompt and returns its completion: the login with the accepted code, or nothing if
// there is none. The first lambda checks a code that the player typed, and the second asks the
// service for a new one. Both hold the flow weakly, as the prompt may outlive it.
AuthenticationFlow::PromptTask AuthenticationFlow::PromptAuthCodeLoop(std::string email,
                                                                      Identity::AuthContext context) {
    const auto weak = weak_from_this();
    auto prompt = std::make_shared<QorvaAccountAuthCodeFlow>(
        AuthenticationMethod::QorvaEmailUnverified, _tracking, email, context,
        [weak, context](LoginCredentials code) {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask<SecretResult>(Failure(AuthSecretError::Preconditions));
            return flow->SubmitAuthCode(std::move(code), context);
        },
        [weak, email, context] {
            const auto flow = weak.lock();
            if (!flow) return NoFlowToAsk();
            // The address is a captured copy, so a later request goes to the address that the
            // prompt was opened for.
            return flow->RequestCode({.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = email},
                                     context);
        });
    const auto completion = prompt->CompletionTask();
    Callbacks().OnPromptAuthCode(std::move(prompt));
    return completion;
}

// Tests a code by asking the service for the account information with it as the login. Nothing is
// signed in here: the accepted login goes back through the prompt, and whoever opened the prompt
// decides how to use it.
base::Task<AuthSecretResult> AuthenticationFlow::SubmitAuthCode(LoginCredentials code, Identity::AuthContext context) {
    const auto self = shared_from_this();
    const auto info = co_await _identityService->Info(code, _settings->CustomAttributes);
    if (info.IsSuccessful()) {
        FlowLog::Trace("Successfully used auth token to get account info: {0}", info.SuccessValue());
        co_return code;
    }
    const auto category = info.ErrorValue().Category;
    // Both categories are treated as a code that can no longer be used. The prompt is told
    // Expired, so it can be distinguished from a code that was merely refused.
    if (category == IdentityServiceErrorCategory::AuthMalformed ||
        category == IdentityServiceErrorCategory::MalformedRequest) {
        // A fresh code goes out, whatever that request answers.
        const auto resent = co_await _identityService->RequestAuthCode(code, _settings->Locale, context, std::nullopt);
        resent.DiscardErrors();
        co_return Failure(AuthSecretError::Expired);
    }
    co_return Failure(AuthenticationFlowUtils::ToAuthSecretError(category));
}

// Reduces a code request to what the prompt needs, plain success or a service error. Any method
// other than Code counts as a failure, because the prompt can only take a typed code.
RequestAuthCodeTask AuthenticationFlow::RequestCode(LoginCredentials login, Identity::AuthContext context) {
    const auto self = shared_from_this();
    const auto requested = co_await _identityService->RequestAuthCode(login, _settings->Locale, context, std::nullopt);
    if (!requested.IsSuccessful()) co_return requested.GetErrorInfo();
    if (requested.SuccessValue() != Identity::VerificationMethod::Code) co_return WrongMethod(requested.SuccessValue());
    co_return Result<IdentityServiceError>::Success();
}

// Like PromptAuthCodeLoop, but for a change of address. Submitting confirms the change and signs
// the updated account in, and a new code is obtained by repeating UpdateEmail instead of
// requesting an auth code.
AuthenticationFlow::PromptTask AuthenticationFlow::PromptConfirmAuthCodeLoop(std::string email) {
    const auto weak = weak_from_this();
    auto prompt = std::make_shared<QorvaAccountAuthCodeFlow>(
        AuthenticationMethod::QorvaEmailUnverified, _tracking, email, Identity::AuthContext::ChangeEmail,
        [weak](LoginCredentials code) {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask<SecretResult>(Failure(AuthSecretError::Preconditions));
            return flow->SubmitEmailChangeCode(std::move(code));
        },
        [weak, email]() -> RequestAuthCodeTask {
            const auto flow = weak.lock();
            // The account is looked up when the player asks again, not when the prompt opens, so
            // its install credentials are current. After a logout there is none, and the request
            // answers with a precondition failure.
            const auto account = flow ? flow->Account() : std::nullopt;
            if (!account) return NoFlowToAsk();
            flow->_tracking->EmailEditVerifyAction(TrackPromptAction::Resend, email);
            return flow->_identityService->UpdateEmail(
                LoginCredentials{.Type = AuthenticationMethod::QorvaEmailUnverified, .Identifier = email},
                account->InstallCredentials);
        });
    // Tracked before the game receives the prompt, so that View comes ahead of any Submit or
    // Resend from it.
    _tracking->EmailEditVerifyAction(TrackPromptAction::View, email);
    const auto completion = prompt->CompletionTask();
    Callbacks().OnPromptAuthCode(std::move(prompt));
    return completion;
}

// Confirms the new address with the typed code and signs the updated account in. UpdateEmail
// depends on this: after the prompt it reads the account back from the flow and does not apply the
// change itself.
base::Task<AuthSecretResult> AuthenticationFlow::SubmitEmailChangeCode(LoginCredentials code) {
    const auto self = shared_from_this();
    _tracking->EmailEditVerifyAction(TrackPromptAction::Submit);
    const auto before = StillSignedIn();
    if (!before) co_return Failure(AuthSecretError::Preconditions);
    const auto confirmed =
        co_await _identityService->ConfirmUpdateEmail(code, before->InstallCredentials, _settings->CustomAttributes);
    if (!confirmed.IsSuccessful()) {
        // Converted before it is tracked, so that the tracked name and the error given to the
        // prompt are the same.
        const auto error = AuthenticationFlowUtils::ToAuthSecretError(confirmed.ErrorValue().Category);
        _tracking->EmailEditVerifyAction(TrackPromptAction::Fail, base::NameOf(error));
        co_return Failure(error);
    }
    // A logout during the confirmation takes precedence. The updated account is not signed in
    // again, although the service has accepted the change.
    const auto signedIn = StillSignedIn();
    if (!signedIn) co_return Failure(AuthSecretError::Preconditions);
    FlowLog::Info("account updated and verified: {0}", confirmed.SuccessValue());
    // The service has accepted the code by now, so a failed sign-in is reported as Unknown and not
    // as a wrong code.
    if (!SignIn(AccountDetails::From(confirmed.SuccessValue(), *signedIn)).IsSuccessful()) {
        _tracking->EmailEditVerifyAction(TrackPromptAction::Fail, base::NameOf(AuthSecretError::Unknown));
        co_return Failure(AuthSecretError::Unknown);
    }
    FlowLog::Trace("Successfully used auth token to change email: {0}", DescribeCredentials(code));
    _tracking->EmailEditVerifyAction(TrackPromptAction::Success);
    co_return code;
}

// The variant whose submit creates an account with the code, where PromptAuthCodeLoop only has the
// code checked. Its credentials are of the QorvaEmailAuthCode type throughout, and new codes are
// requested in the Recover context.
AuthenticationFlow::PromptTask AuthenticationFlow::PromptCreateAuthCodeLoop(std::string email) {
    const auto weak = weak_from_this();
    auto prompt = std::make_shared<QorvaAccountAuthCodeFlow>(
        AuthenticationMethod::QorvaEmailAuthCode, _tracking, email, Identity::AuthContext::Recover,
        [weak](LoginCredentials code) {
            const auto flow = weak.lock();
            if (!flow) return base::CompletedTask<SecretResult>(Failure(AuthSecretError::Preconditions));
            return flow->SubmitCreateCode(std::move(code));
        },
        [weak, email] {
            const auto flow = weak.lock();
            if (!flow) return NoFlowToAsk();
            return flow->RequestCode(
                {.Type = AuthenticationMethod::QorvaEmailAuthCode, .Identifier = email, .Secret = ""},
                Identity::AuthContext::Recover);
        });
    const auto completion = prompt->CompletionTask();
    Callbacks().OnPromptAuthCode(std::move(prompt));
    return completion;
}

// The code is not tested with Info beforehand: the creation itself is the test. If it fails, its
// LoginError is translated into the AuthSecretError that the prompt understands.
base::Task<AuthSecretResult> AuthenticationFlow::SubmitCreateCode(LoginCredentials code) {
    const auto self = shared_from_this();
    // The create signs the account in.
    const auto created = co_await CreateNewAccount(code, std::nullopt);
    if (!created.IsSuccessful())
        co_return Failure(AuthenticationFlowUtils::ToAuthSecretError(created.ErrorValue().LoginError));
    FlowLog::Trace("Successfully used auth token to create QOA with email: {0}", DescribeCredentials(code));
    // The prompt expects the accepted login as its result, so the code is returned and not the new
    // account, which the flow holds by now.
    co_return code;
}

}  // namespace Qorva::Authentication
