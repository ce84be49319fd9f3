#include "kit/authentication/AuthenticationFlowSettings.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Authentication {

AuthenticationFlowSettings::Builder::Builder()
    : HandleFrictionlessRecovery([](FrictionlessRecovery) {
          return base::CompletedTask(FrictionlessRecoveryChoice::RecoverOrCreateAttached);
      }),
      Locale(kDefaultLocale) {}

AuthenticationFlowSettings::Builder::Builder(std::shared_ptr<AuthenticationFlowCallbacksBase> callbacks) : Builder() {
    if (Preconditions::NotNull(callbacks, "callbacks")) AuthFlowCallbacks = std::move(callbacks);
}

AuthenticationFlowSettings::Builder::Builder(const std::shared_ptr<const AuthenticationFlowSettings>& settings)
    : Builder() {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    if (settings) checks.NotNullOrEmpty(settings->Locale, "locale");
    if (!checks.IsSuccessful()) return;
    AuthFlowCallbacks = settings->AuthFlowCallbacks;
    HandleFrictionlessRecovery = settings->HandleFrictionlessRecovery;
    Locale = settings->Locale;
    DisableSso = settings->DisableSso;
    VerifyOnCreate = settings->VerifyOnCreate;
    CustomAttributes = settings->CustomAttributes;
}

std::shared_ptr<AuthenticationFlowSettings> AuthenticationFlowSettings::Builder::Build() const {
    auto settings = std::make_shared<AuthenticationFlowSettings>();
    settings->HandleFrictionlessRecovery = HandleFrictionlessRecovery;
    settings->Locale = Locale;
    settings->AuthFlowCallbacks = AuthFlowCallbacks;
    settings->DisableSso = DisableSso;
    settings->VerifyOnCreate = VerifyOnCreate;
    settings->CustomAttributes = CustomAttributes;
    return settings;
}

}  // namespace Qorva::Authentication
