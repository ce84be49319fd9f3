// Create, recover and security challenges: for a login that the player brings, whether an account exists for it, and
// then its recovery or the creation of a new one; the anonymous account of a new player; the recovery from install
// credentials; and the answer to a security challenge, after which the request that raised it is repeated once.
#include "base/text/Format.h"
#include "kit/authentication/FlowSupport.h"

namespace Qorva::Authentication {

using namespace detail;

namespace {

constexpr std::string_view kAnonymousLocale = "en_US";

/// The row of the existence checks' failure table.
LoginResult ExistenceFailure(const Identity::IdentityResult<bool>& checked, const LoginCredentials& login,
                             std::string_view prefix, bool isGameAccountCheck) {
    const IdentityServiceError& error = checked.ErrorValue();
    const auto fail = [&](LoginError loginError, std::string_view text) {
        return LoginFailure(loginError, login, std::string(prefix) + std::string(text), checked.GetErrorInfo());
    };
    switch (error.Category) {
        case IdentityServiceErrorCategory::InvalidExtToken:
            if (isGameAccountCheck) return fail(LoginError::InvalidExtToken, "invalid external token.");
            break;
        case IdentityServiceErrorCategory::NoConnection:
            return fail(LoginError::NoConnection, "no Internet connection.");
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            return fail(LoginError::InvalidEmailAddress, "invalid email address.");
        case IdentityServiceErrorCategory::RequestDenied: return fail(LoginError::RequestDenied, "request denied.");
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            return fail(LoginError::UndeliverableEmailAddress, "undeliverable email address.");
        default: break;
    }
    return fail(LoginError::Unknown, isGameAccountCheck ? "." : "");
}

}  // namespace

LoginTask AuthenticationFlow::CreateNewAccount(SecurityCredentials security) {
    const auto self = shared_from_this();
    _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Submit);
    const std::optional<std::string> locale(kAnonymousLocale);
    const auto created = co_await _identityService->Create(std::nullopt, locale, std::nullopt, std::nullopt, security,
                                                           _settings->CustomAttributes);
    if (created.IsSuccessful()) {
        FlowLog::Info("account created: {0}", created.SuccessValue());
        _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Success);
        co_return SignIn(AccountDetails::From(created.SuccessValue(), std::nullopt));
    }
    const IdentityServiceError& error = created.ErrorValue();
    const ErrorInfoPtr<> inner = created.GetErrorInfo();
    switch (error.Category) {
        case IdentityServiceErrorCategory::SecurityChallenge: {
            _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Cancel);
            const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
            const auto resolved = co_await ResolveSecurityChallenge(challenge, std::nullopt);
            if (resolved.IsSuccessful()) co_return co_await CreateNewAccount(resolved.SuccessValue());
            const LoginErrorInfo& reason = resolved.ErrorValue();
            _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Fail,
                                base::NameOf(reason.LoginError));
            co_return Failure(reason, "Create account failed because of security challenge", resolved.GetErrorInfo());
        }
        case IdentityServiceErrorCategory::NoConnection:
            co_return LoginFailure(LoginError::NoConnection, std::nullopt,
                                   "Create account failed - no Internet connection.", inner);
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            co_return LoginFailure(LoginError::InvalidEmailAddress, std::nullopt,
                                   "Create account failed - invalid email address.", inner);
        case IdentityServiceErrorCategory::RequestDenied:
            co_return LoginFailure(LoginError::RequestDenied, std::nullopt,
                                   "Create account failed - " + inner->Message(), inner);
        default:
            _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::Create, TrackPromptAction::Fail,
                                CategoryName(error));
            co_return LoginFailure(LoginError::Unknown, std::nullopt, "Create account failed.", inner);
    }
}

LoginTask AuthenticationFlow::CreateOrRecoverAccount(LoginCredentials login, bool createGameAccountIfNotFound) {
    const auto self = shared_from_this();
    FlowLog::Trace("CreateOrRecoverAccount loginCredentials={0} createGameAccountIfNotFound={1}",
                   DescribeCredentials(login), createGameAccountIfNotFound);
    if (!createGameAccountIfNotFound) co_return co_await RecoverExistingAccount(login, std::nullopt, false);
    const auto exists = co_await _identityService->GameAccountExists(login);
    if (!exists.IsSuccessful()) co_return ExistenceFailure(exists, login, "GameAccountExists() request failed: ", true);
    if (exists.SuccessValue()) {
        _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::View);
        co_return co_await RecoverExistingAccount(login, std::nullopt, true);
    }
    const std::string identifier = login.Identifier.value_or("");
    if (login.Type == AuthenticationMethod::QorvaEmailUnverified) {
        FlowLog::Trace("Game account does not exist, check for existing QOA with email: {0}.", identifier);
        const auto userExists = co_await _identityService->UserAccountExists(login);
        if (!userExists.IsSuccessful())
            co_return ExistenceFailure(userExists, login, "UserAccountExists() request failed: ", false);
        if (userExists.SuccessValue()) {
            FlowLog::Info("QOA with email [{0}] exists, creating new game account with email AuthCode flow.",
                          identifier);
            const std::optional<LoginCredentials> byCode = LoginCredentials{
                .Type = AuthenticationMethod::QorvaEmailAuthCode, .Identifier = identifier, .Secret = ""};
            co_return co_await CreateNewAccount(byCode, std::nullopt);
        }
        FlowLog::Trace("QOA does not exist, creating new with email credentials: {0}.", DescribeCredentials(login));
        co_return co_await CreateNewAccount(login, std::nullopt);
    }
    FlowLog::Trace("Game account does not exist, creating new with attached credentials: {0}.",
                   DescribeCredentials(login));
    const AttachFunction create = [weak = weak_from_this(), login] {
        const auto flow = weak.lock();
        if (!flow) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
        return ToAttachTask(flow->CreateNewAccount(login, std::nullopt), false);
    };
    co_return ToLoginResult(co_await CreateOrAttachEmail(login, create));
}

LoginTask AuthenticationFlow::CreateNewAccount(std::optional<LoginCredentials> login, SecurityCredentials security) {
    const auto self = shared_from_this();
    if (!login) co_return co_await CreateNewAccount(SecurityCredentials());
    const std::string identifier = login->Identifier.value_or("");
    if (login->Type == AuthenticationMethod::QorvaEmailAuthCode && IsNullOrEmpty(login->Secret)) {
        const auto requested = co_await _identityService->RequestAuthCode(*login, _settings->Locale,
                                                                          Identity::AuthContext::Recover, std::nullopt);
        if (requested.IsSuccessful()) {
            if (requested.SuccessValue() == Identity::VerificationMethod::Code) {
                const auto code = co_await PromptCreateAuthCodeLoop(identifier);
                if (code) {
                    // The prompt's submit signed the new account in.
                    if (const auto account = StillSignedIn()) co_return *account;
                    co_return LoginFailure(LoginError::Preconditions, login);
                }
                _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Cancel);
                co_return LoginFailure(LoginError::SecuringCanceledLogin, login,
                                       "User canceled submitting an auth code");
            }
            const std::string message =
                base::Format("CreateNewAccount(QorvaEmailAuthCode) got invalid verification method: {0}.",
                             base::NameOf(requested.SuccessValue()));
            _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Fail, message);
            co_return LoginFailure(LoginError::InvalidVerificationMethod, login, message);
        }
        const IdentityServiceError& error = requested.ErrorValue();
        constexpr std::string_view kPrefix = "CreateNewAccount(QorvaEmailAuthCode) failed at requesting AuthCode: ";
        LoginError loginError = LoginError::RequestAuthCodeError;
        std::string text = CategoryName(error);
        if (error.Category == IdentityServiceErrorCategory::InvalidEmailAddress) {
            FlowLog::Warn("{0} invalid email ({1}).", kPrefix, identifier);
            loginError = LoginError::InvalidEmailAddress;
            text = "invalid email address.";
        } else if (error.Category == IdentityServiceErrorCategory::UndeliverableEmailAddress) {
            FlowLog::Warn("{0} undeliverable email ({1}).", kPrefix, identifier);
            loginError = LoginError::RecoveringUndeliverableEmailAddress;
            text = "undeliverable email address.";
        } else if (error.Category == IdentityServiceErrorCategory::RequestDenied) {
            loginError = LoginError::RequestDenied;
            text = "request denied.";
        }
        _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Fail, CategoryName(error));
        co_return LoginFailure(loginError, login, std::string(kPrefix) + text, requested.GetErrorInfo());
    }

    _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Submit);
    const auto created = co_await _identityService->Create(login, _settings->Locale, std::nullopt, std::nullopt,
                                                           security, _settings->CustomAttributes);
    if (created.IsSuccessful()) {
        _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Success);
        FlowLog::Info("secure account created: {0}", created.SuccessValue());
        const AccountDetails account = AccountDetails::From(created.SuccessValue(), std::nullopt);
        if (auto signedIn = SignIn(account); !signedIn.IsSuccessful()) co_return signedIn;
        const auto verifying = VerifyEmailOptionally(account, *login, created.SuccessValue().VerificationMethod);
        const OptionalVerification verified = co_await verifying;
        if (!verified.Account) co_return LoginFailure(LoginError::Preconditions, login);
        if (!verified.Proof) co_return *verified.Account;
        co_return co_await LoginAccount(*verified.Account, verified.Proof);
    }
    const IdentityServiceError& error = created.ErrorValue();
    const ErrorInfoPtr<> inner = created.GetErrorInfo();
    if (error.Category == IdentityServiceErrorCategory::SecurityChallenge) {
        _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Cancel);
        const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
        const auto resolved = co_await ResolveSecurityChallenge(challenge, login);
        if (resolved.IsSuccessful()) co_return co_await CreateNewAccount(login, resolved.SuccessValue());
        co_return resolved.GetErrorInfo();
    }
    LoginError loginError = LoginError::Unknown;
    std::string text = inner->Message();
    switch (error.Category) {
        case IdentityServiceErrorCategory::InvalidExtToken: loginError = LoginError::InvalidExtToken; break;
        case IdentityServiceErrorCategory::NoConnection:
            loginError = LoginError::NoConnection;
            text = "no Internet connection.";
            break;
        case IdentityServiceErrorCategory::InvalidEmailAddress:
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            loginError = LoginError::InvalidEmailAddress;
            text = "invalid email address.";
            break;
        case IdentityServiceErrorCategory::RequestDenied: loginError = LoginError::RequestDenied; break;
        default: break;
    }
    _tracking->FlowStep(login->Type, TrackFlowState::Create, TrackPromptAction::Fail, CategoryName(error));
    co_return LoginFailure(loginError, login, "Create account failed: " + text, inner);
}

LoginTask AuthenticationFlow::RecoverExistingAccount(LoginCredentials login, SecurityCredentials security,
                                                     bool createGameAccountIfNotFound) {
    const auto self = shared_from_this();
    FlowLog::Trace(
        "RecoverExistingAccount loginCredentials={0} securityLoginCredentials={1} "
        "createGameAccountIfNotFound={2}",
        DescribeCredentials(login), security ? base::NameOf(security->Type) : "null", createGameAccountIfNotFound);
    const std::string identifier = login.Identifier.value_or("");
    if (login.Type == AuthenticationMethod::QorvaEmailUnverified) {
        const auto requested = co_await _identityService->RequestAuthCode(login, _settings->Locale,
                                                                          Identity::AuthContext::Recover, std::nullopt);
        if (requested.IsSuccessful()) {
            if (requested.SuccessValue() == Identity::VerificationMethod::Code) {
                const auto code = co_await PromptAuthCodeLoop(identifier, Identity::AuthContext::Recover);
                if (code) co_return co_await RecoverExistingAccount(*code, security, createGameAccountIfNotFound);
                co_return LoginFailure(LoginError::SecuringCanceledLogin, login, "User canceled getting an auth code");
            }
            const std::string message =
                base::Format("Verification method not implemented yet: {0}", base::NameOf(requested.SuccessValue()));
            _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Fail, message);
            co_return LoginFailure(LoginError::InvalidVerificationMethod, login, message);
        }
        const IdentityServiceError& error = requested.ErrorValue();
        const ErrorInfoPtr<> inner = requested.GetErrorInfo();
        const std::string m0 = "Recover account failed at requesting AuthCode: " + inner->Message();
        _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Fail, m0);
        switch (error.Category) {
            case IdentityServiceErrorCategory::InvalidEmailAddress:
                FlowLog::Error("RecoverExistingAccount({0}) failed at requesting AuthCode: invalid email address:{1}.",
                               base::NameOf(login.Type), identifier);
                co_return LoginFailure(LoginError::InvalidEmailAddress, login,
                                       "Recover account failed at requesting AuthCode - invalid email address.", inner);
            case IdentityServiceErrorCategory::UndeliverableEmailAddress:
                FlowLog::Error(
                    "RecoverExistingAccount({0}) failed at requesting AuthCode: undeliverable email address:{1}.",
                    base::NameOf(login.Type), identifier);
                co_return LoginFailure(LoginError::RecoveringUndeliverableEmailAddress, login,
                                       "Recover account failed at requesting AuthCode - undeliverable email address.",
                                       inner);
            case IdentityServiceErrorCategory::RequestDenied:
                co_return LoginFailure(LoginError::RequestDenied, login,
                                       "Recover account failed at requesting AuthCode - request denied.", inner);
            default: co_return LoginFailure(LoginError::RequestAuthCodeError, login, m0, inner);
        }
    }

    _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Submit);
    const auto recovered = co_await _identityService->Recover(login, _settings->Locale, std::nullopt, std::nullopt,
                                                              security, _settings->CustomAttributes);
    if (recovered.IsSuccessful()) {
        FlowLog::Info("account recovered: {0}", recovered.SuccessValue());
        _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Success);
        co_return SignIn(AccountDetails::From(recovered.SuccessValue(), std::nullopt));
    }
    const IdentityServiceError& error = recovered.ErrorValue();
    const ErrorInfoPtr<> inner = recovered.GetErrorInfo();
    switch (error.Category) {
        case IdentityServiceErrorCategory::SecurityChallenge: {
            const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
            const auto resolved = co_await ResolveSecurityChallenge(challenge, std::nullopt);
            if (resolved.IsSuccessful()) {
                _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Cancel);
                co_return co_await RecoverExistingAccount(login, resolved.SuccessValue(), false);
            }
            const std::string reasonMessage = MessageOf(resolved);
            _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Fail, reasonMessage);
            const LoginErrorInfo& reason = resolved.ErrorValue();
            if (reason.LoginError == LoginError::UndeliverableEmailAddress)
                co_return LoginFailure(LoginError::RecoveringUndeliverableEmailAddress, reason.LoginCredentials,
                                       reasonMessage);
            co_return resolved.GetErrorInfo();
        }
        case IdentityServiceErrorCategory::NoConnection:
            co_return LoginFailure(LoginError::NoConnection, login,
                                   "Error while attempting to recover the account - no Internet connection.", inner);
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            co_return LoginFailure(LoginError::InvalidEmailAddress, login,
                                   "Recover account failed - invalid email address", inner);
        case IdentityServiceErrorCategory::RequestDenied:
            co_return LoginFailure(LoginError::RequestDenied, std::nullopt,
                                   "Recover account failed - " + inner->Message(), inner);
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            co_return LoginFailure(LoginError::RecoveringUndeliverableEmailAddress, login,
                                   "Recover account failed - undeliverable email address", inner);
        case IdentityServiceErrorCategory::NotFound:
            if (createGameAccountIfNotFound) co_return co_await CreateNewAccount(login, security);
            [[fallthrough]];
        default:
            FlowLog::Info("failed to recover account");
            _tracking->FlowStep(login.Type, TrackFlowState::AccountRecovery, TrackPromptAction::Fail,
                                CategoryName(error));
            co_return LoginFailure(LoginError::Unknown, login, "Error while attempting to recover the account.", inner);
    }
}

LoginTask AuthenticationFlow::RecoverWithCredentials(std::optional<Identity::InstallCredentials> installCredentials) {
    const auto self = shared_from_this();
    if (!CheckNotDisposed()) co_return LoginFailure(LoginError::Preconditions);
    _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::RecoverWithCredentials,
                        TrackPromptAction::Submit);
    const auto recovered =
        co_await _identityService->RecoverWithCredentials(installCredentials, _settings->CustomAttributes);
    if (recovered.IsSuccessful()) {
        _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::RecoverWithCredentials,
                            TrackPromptAction::Success);
        AccountDetails account = AccountDetails::From(recovered.SuccessValue(), Account());
        // A reply without install credentials leaves the account those it was recovered with. The plain rule would
        // always take the signed-in account's: with none signed in that is identifier 0 and no secret, which no later
        // start could sign in with, and with another account signed in the recovered one would be stored in that
        // one's place, under credentials that are not its own. Called without any, the signed-in account's are kept.
        if (!recovered.SuccessValue().InstallCredentials && installCredentials)
            account.InstallCredentials = installCredentials;
        co_return SignIn(account);
    }
    const IdentityServiceError& error = recovered.ErrorValue();
    const ErrorInfoPtr<> inner = recovered.GetErrorInfo();
    FlowLog::Info("Failed to recover account with install credentials.");
    _tracking->FlowStep(TrackQisAccount::GameAccount, TrackFlowState::RecoverWithCredentials, TrackPromptAction::Fail,
                        CategoryName(error));
    switch (error.Category) {
        case IdentityServiceErrorCategory::NotFound: co_return LoginFailure(LoginError::AccountNotFound);
        case IdentityServiceErrorCategory::SecurityChallenge:
            co_return LoginFailure(
                LoginError::Preconditions, std::nullopt,
                "Received security cChallenge. The account is not anonymous. Call Login method instead.", inner);
        case IdentityServiceErrorCategory::NoConnection:
            co_return LoginFailure(LoginError::NoConnection, std::nullopt,
                                   "Error while attempting to recover the account - no Internet connection.", inner);
        default:
            co_return LoginFailure(LoginError::Unknown, std::nullopt, "Error while attempting to recover the account.",
                                   inner);
    }
}

SecurityTask AuthenticationFlow::ResolveSecurityChallenge(
    std::optional<Identity::SecurityChallengeInfo> securityChallengeInfo,
    std::optional<LoginCredentials> loginCredentials) {
    const auto self = shared_from_this();
    if (!CheckNotDisposed()) co_return Failure(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
    const auto info = securityChallengeInfo.value_or(Identity::SecurityChallengeInfo());
    _tracking->SecurityChallengePrompt(TrackPromptAction::View);
    const std::optional<std::string> identifier = loginCredentials ? loginCredentials->Identifier : std::nullopt;
    const auto choice = co_await Callbacks().OnHandleSecurityChallenge(identifier, info);
    _tracking->SecurityChallengePrompt(TrackPromptAction::Submit, choice);
    const auto unavailable = [&](std::string_view context, std::string message) {
        _tracking->SecurityChallengePrompt(TrackPromptAction::Fail, choice, std::string(context));
        return Failure(LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt}, std::move(message));
    };
    switch (choice) {
        case SecurityMethodChoice::Facebook:
            co_return unavailable("not implemented",
                                  base::Format("Fb security challenge not implemented {0}.", base::NameOf(choice)));
        case SecurityMethodChoice::EmailPassword:
            co_return unavailable("not implemented",
                                  base::Format("Password not implemented enum: {0}.", base::NameOf(choice)));
        case SecurityMethodChoice::EmailAuth: co_return co_await ResolveByEmail(info, loginCredentials, choice);
        case SecurityMethodChoice::Captcha: co_return co_await ResolveByCaptcha(info, loginCredentials);
    }
    co_return unavailable("unknown", base::Format("Unknown SecurityMethodChoice enum: {0}.", base::NameOf(choice)));
}

SecurityTask AuthenticationFlow::ResolveByEmail(Identity::SecurityChallengeInfo info,
                                                std::optional<LoginCredentials> login, SecurityMethodChoice choice) {
    const auto self = shared_from_this();
    const auto email = info.EmailAuthId ? info.EmailAuthId->Id : std::nullopt;
    if (IsNullOrEmpty(email))
        co_return Failure(LoginErrorInfo{LoginError::NoLoginAvailable, std::nullopt},
                          "No email id found in securityChallengeInfo, resulution: SecurityMethodChoice.EmailAuth");
    const LoginCredentials asked{.Type = AuthenticationMethod::QorvaEmailAuthCode, .Identifier = email};
    const auto requested = co_await _identityService->RequestAuthCode(
        asked, _settings->Locale, Identity::AuthContext::SecurityChallenge, std::nullopt);
    if (requested.IsSuccessful()) {
        if (requested.SuccessValue() == Identity::VerificationMethod::Code) {
            const auto code = co_await PromptAuthCodeLoop(*email, Identity::AuthContext::SecurityChallenge);
            if (code) {
                _tracking->SecurityChallengePrompt(TrackPromptAction::Success, choice);
                co_return Identity::SecurityLoginCredentials{
                    .Type = Identity::SecurityLoginType::QorvaEmailAuth, .Identifier = email, .Secret = code->Secret};
            }
            _tracking->SecurityChallengePrompt(TrackPromptAction::Fail, choice);
            co_return Failure(LoginErrorInfo{LoginError::SecuringCanceledLogin, asked},
                              "User canceled getting an auth code");
        }
        const std::string message = base::Format("Verification method not supported for security challenge: {0}",
                                                 base::NameOf(requested.SuccessValue()));
        _tracking->SecurityChallengePrompt(TrackPromptAction::Fail, choice, message);
        co_return Failure(LoginErrorInfo{LoginError::SecuringCanceledLogin, asked}, message);
    }
    const IdentityServiceError& error = requested.ErrorValue();
    const ErrorInfoPtr<> inner = requested.GetErrorInfo();
    _tracking->SecurityChallengePrompt(TrackPromptAction::Fail, choice, inner->Message());
    // The login being secured, or the address of the challenge when it arose without one.
    const std::string method = base::NameOf(login ? login->Type : asked.Type);
    const std::string identifier = login ? login->Identifier.value_or("") : *email;
    const auto fail = [&](LoginError loginError, std::string message) {
        return Failure(LoginErrorInfo{loginError, asked}, std::move(message), inner);
    };
    switch (error.Category) {
        case IdentityServiceErrorCategory::InvalidEmailAddress:
            FlowLog::Error("ResolveSecurityChallenge({0}) failed at requesting AuthCode: invalid email address:{1}.",
                           method, identifier);
            co_return fail(LoginError::InvalidEmailAddress,
                           "Resolve security challenge failed at requesting AuthCode - invalid email address.");
        case IdentityServiceErrorCategory::UndeliverableEmailAddress:
            FlowLog::Error(
                "ResolveSecurityChallenge({0}) failed at requesting AuthCode: undeliverable email address:{1}.", method,
                identifier);
            co_return fail(LoginError::UndeliverableEmailAddress,
                           "Resolve security challenge failed at requesting AuthCode - undeliverable email address.");
        case IdentityServiceErrorCategory::RequestDenied:
            co_return fail(LoginError::RequestDenied,
                           "Resolve security challenge failed at requesting AuthCode - request denied.");
        default: co_return fail(LoginError::SecuringCanceledLogin, inner->Message());
    }
}

SecurityTask AuthenticationFlow::ResolveByCaptcha(Identity::SecurityChallengeInfo info,
                                                  std::optional<LoginCredentials> login) {
    const auto self = shared_from_this();
    const auto& option = info.Captcha;
    if (!option || !AuthenticationFlowUtils::IsAbsoluteUri(option->Label)) {
        FlowLog::Error("SecurityMethodChoice.Captcha: Uri is not valid.");
        co_return Failure(LoginErrorInfo{LoginError::Unknown, login},
                          "SecurityMethodChoice.Captcha: Uri is not valid.");
    }
    auto prompt = std::make_shared<CaptchaChallengeFlow>(option->Label, _tracking);
    const auto completion = prompt->CompletionTask();
    Callbacks().OnPromptCaptcha(std::move(prompt));
    const auto answered = co_await completion;
    if (answered.IsSuccessful())
        co_return Identity::SecurityLoginCredentials{
            .Type = Identity::SecurityLoginType::Captcha, .Identifier = option->Id, .Secret = answered.SuccessValue()};
    const CaptchaChallengeFlowError error = answered.ErrorValue();
    const bool cancelled = error == CaptchaChallengeFlowError::Cancel;
    const std::string message = cancelled ? "User canceled resolving the captcha challenge." : "Captcha flow failed.";
    _tracking->SecurityChallengePrompt(cancelled ? TrackPromptAction::Cancel : TrackPromptAction::Fail,
                                       SecurityMethodChoice::Captcha);
    co_return Failure(
        LoginErrorInfo{cancelled ? LoginError::SecuringCanceledLogin : LoginError::CaptchaVerificationFailed, login},
        message, Failure(base::NameOf(error), message));
}

}  // namespace Qorva::Authentication
