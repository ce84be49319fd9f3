#include "kit/authentication/AuthenticationFlowTracking.h"

#include "kit/logger/Log.h"

namespace Qorva::Authentication {
namespace {

using TrackingLog = Log<LogName<"Qorva.Authentication.Impl.AuthenticationFlowTracking">>;
using base::EnumEntry;

template <typename TEnum>
struct TextTable {
    std::string_view typeName;
    std::string_view fallback;
    std::span<const EnumEntry<TEnum>> entries;
};

/// The value's text; an unknown value is logged as an error, and gives the fallback.
template <typename TEnum>
std::string TextOf(const TextTable<TEnum>& table, TEnum value) {
    for (const auto& entry : table.entries)
        if (entry.value == value) return std::string(entry.name);
    TrackingLog::Error("Unexpected {0}: {1}", table.typeName, base::ToUnderlying(value));
    return std::string(table.fallback);
}

constexpr EnumEntry<AuthenticationMethod> kMethods[] = {
    {AuthenticationMethod::QorvaSso, "sso"},
    {AuthenticationMethod::QorvaEmailUnverified, "email"},
    {AuthenticationMethod::QorvaEmailAuthCode, "email"},
    {AuthenticationMethod::QorvaEmailPassword, "email"},
    {AuthenticationMethod::QorvaPhone, "phone"},
    {AuthenticationMethod::Facebook, "facebook_auth"},
    {AuthenticationMethod::AppleGameCenter, "apple_auth"},
    {AuthenticationMethod::GooglePlayGames, "google_auth"},
    {AuthenticationMethod::LegacyAnon, "draft5_anon"},
    {AuthenticationMethod::SignInWithApple, "siwa_auth"},
    {AuthenticationMethod::Line, "line"},
};
constexpr TextTable<AuthenticationMethod> kMethodTexts{"AuthenticationMethod", "unknown_auth", kMethods};

constexpr EnumEntry<TrackFlowState> kFlowStates[] = {
    {TrackFlowState::Refresh, "refresh"},
    {TrackFlowState::Connect, "connect"},
    {TrackFlowState::ConnectFrictionless, "connect_frictionless"},
    {TrackFlowState::CreateConfirm, "create_confirm"},
    {TrackFlowState::FrictionlessChoice, "frictionless_choice"},
    {TrackFlowState::Create, "create"},
    {TrackFlowState::RecoverWithCredentials, "recover_with_creds"},
    {TrackFlowState::AccountRecovery, "account_recovery"},
    {TrackFlowState::Logout, "logout"},
    {TrackFlowState::Verify, "verify"},
};
constexpr TextTable<TrackFlowState> kFlowStateTexts{"TrackFlowState", "unknown_state", kFlowStates};

constexpr EnumEntry<TrackPromptAction> kActions[] = {
    {TrackPromptAction::View, "view"},     {TrackPromptAction::Cancel, "cancel"},
    {TrackPromptAction::Submit, "submit"}, {TrackPromptAction::Success, "success"},
    {TrackPromptAction::Fail, "fail"},     {TrackPromptAction::Resend, "resend"},
};
constexpr TextTable<TrackPromptAction> kActionTexts{"TrackPromptAction", "unknown_action", kActions};

constexpr EnumEntry<TrackAuthCodeReason> kAuthCodeReasons[] = {
    {TrackAuthCodeReason::OptionalVerification, "verification"},
    {TrackAuthCodeReason::LoginExisting, "verification_existing"},
    {TrackAuthCodeReason::SecurityChallenge, "security_challenge"},
    {TrackAuthCodeReason::UpdateEmail, "email_update"},
};
constexpr TextTable<TrackAuthCodeReason> kAuthCodeReasonTexts{"TrackAuthCodeReason", "unknown_auth_code_reason",
                                                              kAuthCodeReasons};

constexpr EnumEntry<TrackEmailLinkReason> kEmailLinkReasons[] = {
    {TrackEmailLinkReason::OptionalVerification, "verification"},
    {TrackEmailLinkReason::ManualVerification, "manual_verification"},
};
constexpr TextTable<TrackEmailLinkReason> kEmailLinkReasonTexts{"TrackEmailLinkReason", "unknown_email_link_reason",
                                                                kEmailLinkReasons};

constexpr EnumEntry<TrackQisAccount> kAccounts[] = {
    {TrackQisAccount::GameAccount, "game_account"},
    {TrackQisAccount::UserAccount, "user_account"},
};
constexpr TextTable<TrackQisAccount> kAccountTexts{"TrackQisAccount", "unknown_qis_account", kAccounts};

constexpr EnumEntry<SecurityMethodChoice> kChoices[] = {
    {SecurityMethodChoice::Facebook, "facebook_auth"},
    {SecurityMethodChoice::EmailAuth, "auth_code"},
    {SecurityMethodChoice::EmailPassword, "password"},
    {SecurityMethodChoice::Captcha, "captcha"},
};
constexpr TextTable<SecurityMethodChoice> kChoiceTexts{"SecurityMethodChoice", "unknown_security_method_choice",
                                                       kChoices};

constexpr EnumEntry<TrackAuthenticationPromptSource> kSources[] = {
    {TrackAuthenticationPromptSource::TitleScreen, "title_screen"},
    {TrackAuthenticationPromptSource::SettingsPage, "settings_page"},
    {TrackAuthenticationPromptSource::FriendsList, "friends_list"},
    {TrackAuthenticationPromptSource::Inbox, "inbox"},
    {TrackAuthenticationPromptSource::Interstitial, "interstitial"},
    {TrackAuthenticationPromptSource::LevelLeaderboard, "level_leaderboard"},
    {TrackAuthenticationPromptSource::Ftue, "ftue"},
};
constexpr TextTable<TrackAuthenticationPromptSource> kSourceTexts{"TrackAuthenticationPromptSource",
                                                                  "unknown_authentication_prompt_source", kSources};

constexpr EnumEntry<TrackSettingsAction> kSettings[] = {
    {TrackSettingsAction::Logout, "logout"},
    {TrackSettingsAction::FacebookDisconnect, "fb_disconnect"},
    {TrackSettingsAction::EmailVerify, "email_verify"},
    {TrackSettingsAction::EmailUpdate, "email_update"},
    {TrackSettingsAction::PasswordChange, "password_change"},
};
constexpr TextTable<TrackSettingsAction> kSettingsTexts{"TrackSettingsAction", "unknown_settings_action", kSettings};

constexpr EnumEntry<TrackMigrateState> kMigrateStates[] = {
    {TrackMigrateState::Assign, "assign"},
    {TrackMigrateState::Login, "login"},
    {TrackMigrateState::Migrate, "migrate"},
    {TrackMigrateState::Rollback, "roll_back"},
};
constexpr TextTable<TrackMigrateState> kMigrateStateTexts{"TrackMigrateState", "unknown_migrate_state_choice",
                                                          kMigrateStates};

constexpr EnumEntry<TrackMigrateInfo> kMigrateInfos[] = {
    {TrackMigrateInfo::Draft5, "draft_5"},  {TrackMigrateInfo::Initiate, "initiate"},
    {TrackMigrateInfo::Fail, "fail"},       {TrackMigrateInfo::Fallback, "fall_back"},
    {TrackMigrateInfo::Success, "success"}, {TrackMigrateInfo::Qis, "qis"},
    {TrackMigrateInfo::None, ""},
};
constexpr TextTable<TrackMigrateInfo> kMigrateInfoTexts{"TrackMigrateInfo", "unknown_migrate_info_choice",
                                                        kMigrateInfos};

constexpr EnumEntry<TrackMigrateSource> kMigrateSources[] = {
    {TrackMigrateSource::Anon, "anon"},
    {TrackMigrateSource::Fb, "fb"},
    {TrackMigrateSource::Install, "new_install"},
    {TrackMigrateSource::None, ""},
};
constexpr TextTable<TrackMigrateSource> kMigrateSourceTexts{"TrackMigrateSource", "unknown_migrate_source_choice",
                                                            kMigrateSources};

constexpr EnumEntry<TrackMigrateAction> kMigrateActions[] = {
    {TrackMigrateAction::View, "view"},
    {TrackMigrateAction::Click, "click"},
    {TrackMigrateAction::Success, "success"},
    {TrackMigrateAction::Fail, "fail"},
};
constexpr TextTable<TrackMigrateAction> kMigrateActionTexts{"TrackMigrateAction", "unknown_migrate_action_choice",
                                                            kMigrateActions};

/// The genus of a flow step: a base by state, plus 0 for a view, 1 for a cancel or submit, else 2.
std::string StepNumber(TrackFlowState state, TrackPromptAction action) {
    int base = -9;
    switch (state) {
        case TrackFlowState::Refresh: base = 0; break;
        case TrackFlowState::Connect:
        case TrackFlowState::ConnectFrictionless: base = 3; break;
        case TrackFlowState::CreateConfirm:
        case TrackFlowState::FrictionlessChoice: base = 6; break;
        case TrackFlowState::Create: base = 9; break;
        case TrackFlowState::RecoverWithCredentials:
        case TrackFlowState::AccountRecovery: base = 12; break;
        case TrackFlowState::Logout: base = 15; break;
        case TrackFlowState::Verify: base = 18; break;
        default: TrackingLog::Error("Unexpected TrackFlowState: {0}", base::ToUnderlying(state));
    }
    const int offset = action == TrackPromptAction::View                                            ? 0
                       : action == TrackPromptAction::Cancel || action == TrackPromptAction::Submit ? 1
                                                                                                    : 2;
    return std::to_string(base + offset);
}

std::string EmailEditStep(TrackPromptAction action) {
    switch (action) {
        case TrackPromptAction::View: return "1";
        case TrackPromptAction::Cancel:
        case TrackPromptAction::Submit:
        case TrackPromptAction::Resend: return "2";
        case TrackPromptAction::Success:
        case TrackPromptAction::Fail: return "3";
    }
    TrackingLog::Error("Unexpected TrackPromptAction: {0}", base::ToUnderlying(action));
    return "unknown_action";
}

std::string MigrationStepNumber(TrackMigrateState state, TrackMigrateInfo info) {
    const auto unexpectedInfo = [&] {
        TrackingLog::Error("Unexpected TrackMigrateInfo: {0} {1}", base::ToUnderlying(state), base::ToUnderlying(info));
        return std::string("-3");
    };
    switch (state) {
        case TrackMigrateState::Assign: return "1";
        case TrackMigrateState::Login:
            if (info == TrackMigrateInfo::Draft5) return "1";
            if (info == TrackMigrateInfo::Qis) return "";
            return unexpectedInfo();
        case TrackMigrateState::Migrate:
            switch (info) {
                case TrackMigrateInfo::Initiate: return "2";
                case TrackMigrateInfo::Fail:
                case TrackMigrateInfo::Success: return "3";
                case TrackMigrateInfo::Fallback: return "4";
                default: return unexpectedInfo();
            }
        case TrackMigrateState::Rollback: return "5";
    }
    TrackingLog::Error("Unexpected TrackMigrateState: {0}", base::ToUnderlying(state));
    return "-3";
}

std::string MigrationActionStep(TrackMigrateAction action) {
    switch (action) {
        case TrackMigrateAction::View: return "1";
        case TrackMigrateAction::Click: return "2";
        case TrackMigrateAction::Success:
        case TrackMigrateAction::Fail: return "3";
    }
    TrackingLog::Error("Unexpected TrackMigrateAction: {0}", base::ToUnderlying(action));
    return "-3";
}

void SendCount(Track::TrackServiceBase& trackService, std::string_view counter, std::int32_t& sessionCounter,
               Track::Taxonomy taxonomy) {
    // The task is not waited for: a count that cannot be queued is the track service's to report.
    trackService.LogCount(
        {.counter = std::string(counter), .value = sessionCounter++, .taxonomy = std::move(taxonomy)});
}

}  // namespace

AuthenticationFlowTracking::AuthenticationFlowTracking(std::shared_ptr<Track::TrackServiceBase> trackService) {
    if (Preconditions::NotNull(trackService, "trackService")) _trackService = std::move(trackService);
}

void AuthenticationFlowTracking::Count(std::string_view counter, Track::Taxonomy taxonomy) {
    if (_trackService) SendCount(*_trackService, counter, _sessionCounter, std::move(taxonomy));
}

void AuthenticationFlowTracking::FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState,
                                          TrackPromptAction promptAction, ContextText contextOrError) {
    Count(kCounterAuth, Track::Taxonomy(TextOf(kMethodTexts, authMethod), TextOf(kFlowStateTexts, flowState),
                                        TextOf(kActionTexts, promptAction), std::move(contextOrError),
                                        StepNumber(flowState, promptAction)));
}

void AuthenticationFlowTracking::FlowStep(TrackQisAccount qisAccount, TrackFlowState flowState,
                                          TrackPromptAction promptAction, ContextText contextOrError) {
    Count(kCounterAuth, Track::Taxonomy(TextOf(kAccountTexts, qisAccount), TextOf(kFlowStateTexts, flowState),
                                        TextOf(kActionTexts, promptAction), std::move(contextOrError),
                                        StepNumber(flowState, promptAction)));
}

void AuthenticationFlowTracking::AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction,
                                          ContextText contextOrError) {
    Count(kCounterAuth, Track::Taxonomy("auth_code", TextOf(kAuthCodeReasonTexts, reason),
                                        TextOf(kActionTexts, promptAction), std::move(contextOrError)));
}

void AuthenticationFlowTracking::EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) {
    Count(kCounterAuth,
          Track::Taxonomy("email_link", TextOf(kEmailLinkReasonTexts, reason), TextOf(kActionTexts, promptAction)));
}

void AuthenticationFlowTracking::RecoverPrompt(const std::optional<AttachConflict>& attachConflict,
                                               TrackPromptAction promptAction, ContextText contextOrError) {
    if (!Preconditions::NotNullStruct(attachConflict, "attachConflict")) return;
    const auto method = attachConflict->LoginCredentials ? attachConflict->LoginCredentials->Type
                                                         : static_cast<AuthenticationMethod>(-1);
    Count(kCounterAuth, Track::Taxonomy(TextOf(kMethodTexts, method), "confirmation_switch_existing",
                                        TextOf(kActionTexts, promptAction), std::move(contextOrError)));
}

void AuthenticationFlowTracking::SecurityChallengePrompt(TrackPromptAction promptAction,
                                                         std::optional<SecurityMethodChoice> securityMethodChoice,
                                                         ContextText contextOrError) {
    const std::string action = TextOf(kActionTexts, promptAction);
    if (!securityMethodChoice)
        Count(kCounterAuth, Track::Taxonomy("security_challenge", "todo_reason", action, std::move(contextOrError)));
    else
        Count(kCounterAuth, Track::Taxonomy("security_challenge", "todo_reason", action,
                                            TextOf(kChoiceTexts, *securityMethodChoice), std::move(contextOrError)));
}

void AuthenticationFlowTracking::CaptchaChallengePrompt(TrackPromptAction promptAction,
                                                        std::optional<CaptchaChallengeFlowError> error) {
    const auto number = error ? std::optional(std::to_string(base::ToUnderlying(*error))) : std::nullopt;
    Count(kCounterAuth, Track::Taxonomy("captcha", std::nullopt, TextOf(kActionTexts, promptAction), number, number));
}

void AuthenticationFlowTracking::AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) {
    Count(kCounterAuth, Track::Taxonomy("signup", std::nullopt, "view", TextOf(kSourceTexts, promptSource), "2"));
}

void AuthenticationFlowTracking::AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                                                      std::optional<AuthenticationMethod> authMethod) {
    Count(kCounterAuth, Track::Taxonomy("signup", authMethod ? TextOf(kMethodTexts, *authMethod) : "guest_login",
                                        "submit", TextOf(kSourceTexts, promptSource), "2"));
}

void AuthenticationFlowTracking::SettingsAction(TrackSettingsAction settingsAction) {
    Count(kCounterUpdate, Track::Taxonomy(std::string(kKingdomSettings), TextOf(kSettingsTexts, settingsAction),
                                          "submit", std::nullopt, "2"));
}

void AuthenticationFlowTracking::SettingsAction(TrackSettingsAction settingsFlowState,
                                                TrackPromptAction settingsPromptAction, ContextText contextOrError) {
    Count(kCounterUpdate, Track::Taxonomy(std::string(kKingdomSettings), TextOf(kSettingsTexts, settingsFlowState),
                                          TextOf(kActionTexts, settingsPromptAction), std::move(contextOrError), "2"));
}

void AuthenticationFlowTracking::EmailEditAction(TrackPromptAction action, ContextText contextOrError) {
    Count(kCounterUpdate, Track::Taxonomy("email_edit", "update", TextOf(kActionTexts, action),
                                          std::move(contextOrError), EmailEditStep(action)));
}

void AuthenticationFlowTracking::EmailEditVerifyAction(TrackPromptAction action, ContextText contextOrError) {
    Count(kCounterUpdate,
          Track::Taxonomy("email_edit", "email_updated", TextOf(kActionTexts, action), std::move(contextOrError), "4"));
}

MigrationFlowTracking::MigrationFlowTracking(std::shared_ptr<Track::TrackServiceBase> trackService) {
    if (Preconditions::NotNull(trackService, "trackService")) _trackService = std::move(trackService);
}

void MigrationFlowTracking::MigrationStep(TrackMigrateState migrateState, TrackMigrateInfo migrateInfo,
                                          TrackMigrateSource migrateSource, ContextText contextOrError) {
    if (!_trackService) return;
    SendCount(*_trackService, kCounterMigrate, _sessionCounter,
              Track::Taxonomy(TextOf(kMigrateStateTexts, migrateState), TextOf(kMigrateInfoTexts, migrateInfo),
                              TextOf(kMigrateSourceTexts, migrateSource), std::move(contextOrError),
                              MigrationStepNumber(migrateState, migrateInfo)));
}

void MigrationFlowTracking::MigrationStep(TrackMigrateAction migrateAction, ContextText contextOrError) {
    if (!_trackService) return;
    SendCount(*_trackService, kCounterMigrate, _sessionCounter,
              Track::Taxonomy("facebook_auth", "reconnect", TextOf(kMigrateActionTexts, migrateAction),
                              std::move(contextOrError), MigrationActionStep(migrateAction)));
}

}  // namespace Qorva::Authentication
