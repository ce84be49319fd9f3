#include "kit/authentication/LoginChannels.h"

#include "base/text/Format.h"
#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::Authentication {

std::string LoginChannelErrorInfo::ToString() const {
    return base::Format("LoginChannelFailure: {0}, LoginCredentials: {1}", base::NameOf(LoginChannelFailure),
                        DescribeCredentials(LoginCredentials));
}

template <typename TResult>
base::Task<TResult> LoginChannelTracked::Counted(TrackFlowState state,
                                                 base::Task<TResult> (LoginChannelBase::*call)()) {
    const auto method = _channel->AuthenticationMethod();
    _tracking->FlowStep(method, state, TrackPromptAction::Submit);
    return QTaskExtensions::CallbackOrForwardErrors(((*_channel).*call)(), [tracking = _tracking, method,
                                                                            state](const base::Task<TResult>& ended) {
        const TResult& result = ended.Result();
        if (result.IsSuccessful())
            tracking->FlowStep(method, state, TrackPromptAction::Success);
        else if (const auto failure = result.ErrorValue().LoginChannelFailure; failure == LoginChannelFailure::Canceled)
            tracking->FlowStep(method, state, TrackPromptAction::Cancel);
        else
            tracking->FlowStep(method, state, TrackPromptAction::Fail, base::NameOf(failure));
        return result;
    });
}

base::Task<ChannelLoginResult> LoginChannelTracked::Login() {
    return Counted(TrackFlowState::Connect, &LoginChannelBase::Login);
}

base::Task<ChannelLoginResult> LoginChannelTracked::LoginFrictionless() {
    return Counted(TrackFlowState::ConnectFrictionless, &LoginChannelBase::LoginFrictionless);
}

base::Task<ChannelLogoutResult> LoginChannelTracked::Logout() {
    return Counted(TrackFlowState::Logout, &LoginChannelBase::Logout);
}

}  // namespace Qorva::Authentication
