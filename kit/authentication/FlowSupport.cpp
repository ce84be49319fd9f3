#include "kit/authentication/FlowSupport.h"

namespace Qorva::Authentication::detail {

AttachResult ToAttachResult(const LoginResult& result, bool keepDetails) {
    if (result.IsSuccessful()) return result.SuccessValue();
    const auto& info = result.GetErrorInfo();
    if (!keepDetails) return Failure(AttachError(info->Error()));
    return Failure(AttachError(info->Error()), info->Message(), info->InnerError());
}

AttachTask ToAttachTask(LoginTask login, bool keepDetails) {
    co_return ToAttachResult(co_await login, keepDetails);
}

LoginTask ToLoginTask(AttachTask attach) {
    co_return ToLoginResult(co_await attach);
}

LoginResult ToLoginResult(const AttachResult& result) {
    if (result.IsSuccessful()) return result.SuccessValue();
    const AttachError& error = result.ErrorValue();
    if (const auto* login = error.GetRight()) return Failure(*login);
    return Failure(LoginErrorInfo{LoginError::Unknown, std::nullopt});
}

LoginResult ChannelLoginFailure(const ChannelLoginResult& login, AuthenticationMethod method) {
    const LoginChannelErrorInfo& failure = login.ErrorValue();
    const std::string name = base::NameOf(method);
    switch (failure.LoginChannelFailure) {
        case LoginChannelFailure::Canceled:
            return LoginFailure(LoginError::SecuringCanceledLogin, failure.LoginCredentials,
                                "login " + name + " canceled login");
        case LoginChannelFailure::NotSupported:
            return LoginFailure(LoginError::ChannelNotSupported, failure.LoginCredentials,
                                "login " + name + " not supported");
        default:
            return LoginFailure(LoginError::ChannelFailedLogin, failure.LoginCredentials,
                                "login " + name + " failed to login", login.GetErrorInfo());
    }
}

std::string CategoryName(const IdentityServiceError& error) {
    return base::NameOf(error.Category);
}

Identity::SecurityChallengeInfo ChallengeOf(const IdentityServiceError& error) {
    try {
        return Identity::SecurityChallengeInfo::ParseUnwrapping(error.Detail)
            .value_or(Identity::SecurityChallengeInfo());
    } catch (...) {
        FlowLog::Error(std::current_exception(), "The security challenge's options cannot be read.");
        return {};
    }
}

std::optional<Pid> ConflictingPlayerOf(const IdentityServiceError& error) {
    try {
        const auto details = Identity::AttachConflictDetails::Parse(error.Detail);
        if (details) return details->RemotePlayerId;
    } catch (...) {
        FlowLog::Error(std::current_exception(), "The attach conflict's details cannot be read.");
    }
    return std::nullopt;
}

}  // namespace Qorva::Authentication::detail
