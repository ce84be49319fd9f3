// AuthenticationFlowSettings: what the game decides about the authentication flow: the locale of its requests, the
// custom attributes, the prompt callbacks, the frictionless recovery handler and the sign-on switch.
#pragma once

#include <functional>
#include <memory>

#include "kit/authentication/AuthenticationResults.h"
#include "kit/services/identity/IdentityRecords.h"

namespace Qorva::Authentication {

class AuthenticationFlowCallbacksBase;

using FrictionlessRecoveryHandler = std::function<base::Task<FrictionlessRecoveryChoice>(FrictionlessRecovery)>;
using ConfirmCreateAccountHandler = std::function<base::Task<bool>(std::string)>;

/// Mutable. Read by the flow on its own thread.
struct AuthenticationFlowSettings {
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AuthenticationFlowSettings";
    static constexpr std::string_view kDefaultLocale = "en_US";

    class Builder;

    /// Replaces the locale without any check.
    void ChangeLocale(std::string locale) { Locale = std::move(locale); }

    /// Asked when a login was found without the player's help; none switches frictionless recovery off.
    FrictionlessRecoveryHandler HandleFrictionlessRecovery;
    /// Sent with identity requests and e-mail contacts.
    std::string Locale = std::string(kDefaultLocale);
    /// Not read by the flow.
    ConfirmCreateAccountHandler ConfirmCreateAccount;
    /// Not read by the flow.
    bool VerifyOnCreate = true;
    /// Keeps the shared sign-on token out of frictionless recovery.
    bool DisableSso = false;
    /// Passed unchanged to every identity request that takes them.
    std::optional<Identity::CustomAttributes> CustomAttributes;
    std::shared_ptr<AuthenticationFlowCallbacksBase> AuthFlowCallbacks;
};

/// Starts from the defaults: the locale "en_US", verification on create, sign-on on, no custom attributes, and a
/// frictionless handler that answers RecoverOrCreateAttached at once.
class AuthenticationFlowSettings::Builder {
public:
    /// Null callbacks fail a precondition, and leave them null.
    explicit Builder(std::shared_ptr<AuthenticationFlowCallbacksBase> callbacks);
    /// Copies all but ConfirmCreateAccount, unless the settings are null or their locale is empty: that fails a
    /// precondition, and keeps the defaults.
    explicit Builder(const std::shared_ptr<const AuthenticationFlowSettings>& settings);

    /// Checks nothing, and leaves ConfirmCreateAccount out.
    std::shared_ptr<AuthenticationFlowSettings> Build() const;

    FrictionlessRecoveryHandler HandleFrictionlessRecovery;
    std::string Locale;
    ConfirmCreateAccountHandler ConfirmCreateAccount;
    bool VerifyOnCreate = true;
    bool DisableSso = false;
    std::optional<Identity::CustomAttributes> CustomAttributes;
    std::shared_ptr<AuthenticationFlowCallbacksBase> AuthFlowCallbacks;

private:
    Builder();
};

}  // namespace Qorva::Authentication
