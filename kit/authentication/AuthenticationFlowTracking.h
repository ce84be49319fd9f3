// Counts every step that the player takes through login, account creation, recovery, e-mail changes, verification and
// security challenges, through the track service: one count per step, under "qis_auth" or "qis_update", with a
// five-level taxonomy and a running sequence number. The migration's steps are counted likewise under "qis_migration".
#pragma once

#include <memory>

#include "kit/authentication/AuthenticationResults.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Authentication {

// Passed to FlowStep next to a TrackPromptAction: the state says which step of the flow is meant,
// the action what happened there. One state can therefore be counted several times, for example
// Connect with View, then with Submit, then with Success.
enum class TrackFlowState {
    Refresh = 0,
    Connect = 1,
    ConnectFrictionless = 2,
    CreateConfirm = 3,
    FrictionlessChoice = 4,
    Create = 5,
    RecoverWithCredentials = 6,
    AccountRecovery = 7,
    Logout = 8,
    Verify = 9,
};
// The numbers differ between the enums even where the names agree: Success is 3 here, 4 in
// TrackMigrateInfo and 2 in TrackMigrateAction, while 2 in TrackMigrateInfo is Fail. Translate
// between them by name, not by casting the number.
enum class TrackPromptAction { View = 0, Cancel = 1, Submit = 2, Success = 3, Fail = 4, Resend = 5 };
enum class TrackAuthCodeReason { OptionalVerification = 0, LoginExisting = 1, SecurityChallenge = 2, UpdateEmail = 3 };
// OptionalVerification exists here and in TrackAuthCodeReason, both times as 0. As scoped enums
// they do not convert into each other, so a code reason cannot slip into EmailLink.
enum class TrackEmailLinkReason { OptionalVerification = 0, ManualVerification = 1 };
enum class TrackQisAccount { GameAccount = 0, UserAccount = 1 };
enum class TrackAuthenticationPromptSource {
    TitleScreen = 0,
    SettingsPage = 1,
    FriendsList = 2,
    Inbox = 3,
    Interstitial = 4,
    LevelLeaderboard = 5,
    Ftue = 6,
};
// Logout is 0 here but 8 in TrackFlowState, so a settings action and a flow state are not
// interchangeable as numbers.
enum class TrackSettingsAction {
    Logout = 0,
    FacebookDisconnect = 1,
    EmailVerify = 2,
    EmailUpdate = 3,
    PasswordChange = 4
};
enum class TrackMigrateState { Assign = 0, Login = 1, Migrate = 2, Rollback = 3 };
// Info and source have to be given with each migration state, and None (6 here, 3 in
// TrackMigrateSource) is the value for a step that has neither.
enum class TrackMigrateInfo { Draft5 = 0, Initiate = 1, Fail = 2, Fallback = 3, Success = 4, Qis = 5, None = 6 };
enum class TrackMigrateSource { Anon = 0, Fb = 1, Install = 2, None = 3 };
enum class TrackMigrateAction { View = 0, Click = 1, Success = 2, Fail = 3 };

using ContextText = std::optional<std::string>;

/// Counting goes on after Dispose(). On the calling flow's thread.
class AuthenticationFlowTrackingBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Authentication.AuthenticationFlowTrackingBase";

    // The type of the first argument alone picks between the two FlowStep overloads. Default
    // arguments of virtual methods come from the static type of the object, not from the override
    // that runs, so the overrides must repeat the same defaults; otherwise a call through the base
    // and one through the final class would pass different text.
    virtual void FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState, TrackPromptAction promptAction,
                          ContextText contextOrError = {}) = 0;
    virtual void FlowStep(TrackQisAccount qisAccount, TrackFlowState flowState, TrackPromptAction promptAction,
                          ContextText contextOrError = {}) = 0;
    virtual void AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction,
                          ContextText contextOrError = {}) = 0;
    // Takes no context text, unlike AuthCode, so a Fail counted here cannot carry its error.
    virtual void EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) = 0;
    /// Without a conflict it fails a precondition, and counts nothing.
    virtual void RecoverPrompt(const std::optional<AttachConflict>& attachConflict, TrackPromptAction promptAction,
                               ContextText contextOrError = {}) = 0;
    // The method choice stands before the text. To pass an error without a choice, give an empty
    // optional as the second argument.
    virtual void SecurityChallengePrompt(TrackPromptAction promptAction,
                                         std::optional<SecurityMethodChoice> securityMethodChoice = {},
                                         ContextText contextOrError = {}) = 0;
    // The error is a typed value here, not free text, and is left empty for actions that have
    // none.
    virtual void CaptchaChallengePrompt(TrackPromptAction promptAction,
                                        std::optional<CaptchaChallengeFlowError> error = {}) = 0;
    /// The prompt was shown.
    virtual void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) = 0;
    /// The player chose a method, or to play as a guest.
    virtual void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                                      std::optional<AuthenticationMethod> authMethod) = 0;
    virtual void SettingsAction(TrackSettingsAction settingsAction) = 0;
    // The text has no default in this overload, so a caller with nothing to add must pass an empty
    // one explicitly.
    virtual void SettingsAction(TrackSettingsAction settingsFlowState, TrackPromptAction settingsPromptAction,
                                ContextText contextOrError) = 0;
    virtual void EmailEditAction(TrackPromptAction action, ContextText contextOrError = {}) = 0;
    virtual void EmailEditVerifyAction(TrackPromptAction action, ContextText contextOrError = {}) = 0;
};

/// Its sequence number runs for the life of the object; it is a plain field, for one thread.
class AuthenticationFlowTracking final : public AuthenticationFlowTrackingBase {
public:
    static constexpr std::string_view kCounterAuth = "qis_auth";
    static constexpr std::string_view kCounterUpdate = "qis_update";
    static constexpr std::string_view kKingdomSettings = "settings_manage";

    /// Without a track service it fails a precondition, and must not be used.
    explicit AuthenticationFlowTracking(std::shared_ptr<Track::TrackServiceBase> trackService);

    void FlowStep(AuthenticationMethod authMethod, TrackFlowState flowState, TrackPromptAction promptAction,
                  ContextText contextOrError = {}) override;
    void FlowStep(TrackQisAccount qisAccount, TrackFlowState flowState, TrackPromptAction promptAction,
                  ContextText contextOrError = {}) override;
    void AuthCode(TrackAuthCodeReason reason, TrackPromptAction promptAction, ContextText contextOrError = {}) override;
    void EmailLink(TrackEmailLinkReason reason, TrackPromptAction promptAction) override;
    void RecoverPrompt(const std::optional<AttachConflict>& attachConflict, TrackPromptAction promptAction,
                       ContextText contextOrError = {}) override;
    void SecurityChallengePrompt(TrackPromptAction promptAction,
                                 std::optional<SecurityMethodChoice> securityMethodChoice = {},
                                 ContextText contextOrError = {}) override;
    void CaptchaChallengePrompt(TrackPromptAction promptAction,
                                std::optional<CaptchaChallengeFlowError> error = {}) override;
    void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource) override;
    // An empty method is a meaningful value here: passing std::nullopt selects this overload and
    // stands for the guest choice, whereas leaving the argument out selects the overload for a
    // prompt that was merely shown.
    void AuthenticationPrompt(TrackAuthenticationPromptSource promptSource,
                              std::optional<AuthenticationMethod> authMethod) override;
    void SettingsAction(TrackSettingsAction settingsAction) override;
    void SettingsAction(TrackSettingsAction settingsFlowState, TrackPromptAction settingsPromptAction,
                        ContextText contextOrError) override;
    void EmailEditAction(TrackPromptAction action, ContextText contextOrError = {}) override;
    void EmailEditVerifyAction(TrackPromptAction action, ContextText contextOrError = {}) override;

private:
    void Count(std::string_view counter, Track::Taxonomy taxonomy);

    // Shared ownership keeps the service alive as long as this object, which counting after
    // Dispose() depends on.
    std::shared_ptr<Track::TrackServiceBase> _trackService;
    // The class has this one number for both counter names, so steps under "qis_auth" and
    // "qis_update" have no separate sequences. It starts at 1, and a new object starts again at 1.
    std::int32_t _sessionCounter = 1;
};

// Unlike AuthenticationFlowTrackingBase this is no Disposable, so there is no Dispose() to call;
// the virtual destructor lets an implementation be deleted through this type.
class MigrationFlowTrackingBase {
public:
    virtual ~MigrationFlowTrackingBase() = default;

    virtual void MigrationStep(TrackMigrateState migrateState, TrackMigrateInfo migrateInfo,
                               TrackMigrateSource migrateSource, ContextText contextOrError = {}) = 0;
    // The short form, for a plain view, click or outcome, without state, info or source. The enum
    // type of the first argument tells it from the long form.
    virtual void MigrationStep(TrackMigrateAction migrateAction, ContextText contextOrError = {}) = 0;
};

/// Nothing in the kit makes one.
class MigrationFlowTracking final : public MigrationFlowTrackingBase {
public:
    static constexpr std::string_view kCounterMigrate = "qis_migration";

    explicit MigrationFlowTracking(std::shared_ptr<Track::TrackServiceBase> trackService);

    void MigrationStep(TrackMigrateState migrateState, TrackMigrateInfo migrateInfo, TrackMigrateSource migrateSource,
                       ContextText contextOrError = {}) override;
    void MigrationStep(TrackMigrateAction migrateAction, ContextText contextOrError = {}) override;

private:
    std::shared_ptr<Track::TrackServiceBase> _trackService;
    // Separate from the number in AuthenticationFlowTracking: both start at 1, so equal numbers
    // under "qis_migration" and "qis_auth" say nothing about which step came first.
    std::int32_t _sessionCounter = 1;
};

}  // namespace Qorva::Authentication
