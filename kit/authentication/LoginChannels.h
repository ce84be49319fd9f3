// Login channels: the external sign-in providers (a social network, a platform account) that the flow can use. The
// game gives them to the facade; the flow wraps each so that its calls are counted.
#pragma once

#include <vector>

#include "kit/authentication/AuthenticationFlowTracking.h"
#include "kit/foundation/values/HashCode.h"

namespace Qorva::Authentication {

enum class LoginChannelFailure { Unknown = 0, Canceled = 1, NotImplemented = 2, ResponseParsing = 3, NotSupported = 4 };

constexpr auto EnumNames(LoginChannelFailure) {
    using enum LoginChannelFailure;
    return base::NameTable<LoginChannelFailure>({{Unknown, "Unknown"},
                                                 {Canceled, "Canceled"},
                                                 {NotImplemented, "NotImplemented"},
                                                 {ResponseParsing, "ResponseParsing"},
                                                 {NotSupported, "NotSupported"}});
}

struct LoginChannelErrorInfo {
    std::string ToString() const;
    bool operator==(const LoginChannelErrorInfo&) const = default;
    std::size_t Hash() const { return HashFields(LoginChannelFailure, LoginCredentials); }

    Authentication::LoginChannelFailure LoginChannelFailure{};
    std::optional<Authentication::LoginCredentials> LoginCredentials;
};

using ChannelLoginResult = Result<LoginCredentials, LoginChannelErrorInfo>;
using ChannelLogoutResult = Result<LoginChannelErrorInfo>;

class LoginChannelBase {
public:
    virtual ~LoginChannelBase() = default;

    virtual Identity::AuthenticationMethod AuthenticationMethod() const = 0;
    /// Whether LoginFrictionless() may find a login without asking the player.
    virtual bool SupportsFrictionless() const = 0;
    virtual base::Task<bool> IsAuthenticated() = 0;
    virtual base::Task<ChannelLoginResult> Login() = 0;
    virtual base::Task<ChannelLoginResult> LoginFrictionless() = 0;
    virtual base::Task<ChannelLogoutResult> Logout() = 0;
};

using LoginChannelPtr = std::shared_ptr<LoginChannelBase>;

/// The channels in the order given. The authentication module registers an empty list.
struct LoginChannels {
    static constexpr std::string_view kTypeName = "Qorva.Authentication.LoginChannels";

    std::vector<LoginChannelPtr> Channels;
};

/// Counts each call of the channel it wraps under Connect, ConnectFrictionless or Logout, and passes its result on.
class LoginChannelTracked final : public LoginChannelBase {
public:
    LoginChannelTracked(LoginChannelPtr channel, std::shared_ptr<AuthenticationFlowTrackingBase> tracking)
        : _channel(std::move(channel)), _tracking(std::move(tracking)) {}

    Identity::AuthenticationMethod AuthenticationMethod() const override { return _channel->AuthenticationMethod(); }
    bool SupportsFrictionless() const override { return _channel->SupportsFrictionless(); }
    base::Task<bool> IsAuthenticated() override { return _channel->IsAuthenticated(); }
    base::Task<ChannelLoginResult> Login() override;
    base::Task<ChannelLoginResult> LoginFrictionless() override;
    base::Task<ChannelLogoutResult> Logout() override;

private:
    template <typename TResult>
    base::Task<TResult> Counted(TrackFlowState state, base::Task<TResult> (LoginChannelBase::*call)());

    LoginChannelPtr _channel;
    std::shared_ptr<AuthenticationFlowTrackingBase> _tracking;
};

}  // namespace Qorva::Authentication
