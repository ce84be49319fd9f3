// What the authentication tests share: a track service that keeps its counts, callbacks that a test scripts, and a
// container with the authentication module whose identity client talks to the test server.
#pragma once

#include "kit/authentication/AuthenticationPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Authentication::test {

/// Keeps the counts; every other call stays pending.
class CountingTrack final : public Track::TrackServiceBase {
public:
    struct Count {
        std::string counter;
        std::int64_t value;
        std::vector<std::string> levels;
    };

    /// Each count as "counter value kingdom/phylum/class/family/genus", absent levels empty.
    std::vector<std::string> Lines() const;
    std::vector<Count> counts;

    void SendImmediately() override {}
    base::Task<Result<>> Log(Track::TrackCallArgs call) override;
    base::Task<Track::SendKeyResult> BuildSendKey(Track::BuildSendKeyArgs) override {
        return Never<Track::SendKeyResult>();
    }
    base::Task<Track::SendKeyResult> RebuildSendKey(Track::RebuildSendKeyArgs) override {
        return Never<Track::SendKeyResult>();
    }
    base::Task<Track::AnalyticsFlowResult> GetAnalyticsFlow(Track::Text) override {
        return Never<Track::AnalyticsFlowResult>();
    }
    base::Task<Track::AnalyticsFlowResult> GetSandboxAndAnalyticsFlow(Track::Text) override {
        return Never<Track::AnalyticsFlowResult>();
    }
    base::Task<Result<>> LogConversionValue(std::int32_t) override { return Never<Result<>>(); }
    base::Task<Result<>> LogIosAppTrackingTransparencyConsent(Track::Text, Track::Text) override {
        return Never<Result<>>();
    }
    base::Task<Result<>> LogIosAdNetworkAttributionRegistration() override { return Never<Result<>>(); }
    base::Task<Track::TrackMultiResult> LogMulti(std::vector<Track::TrackCallPtr>) override {
        return Never<Track::TrackMultiResult>();
    }
    base::Task<Track::TrackMultiResult> LogMultiCount(std::vector<Track::TrackCallPtr>) override {
        return Never<Track::TrackMultiResult>();
    }
    base::Task<Track::LogBatchOutcome> LogBatch(std::vector<Track::TrackCallPtr>) override {
        return Never<Track::LogBatchOutcome>();
    }
    base::Task<Result<Track::TrackEventError>> LogEvent(Track::TrackEventPtr) override {
        return Never<Result<Track::TrackEventError>>();
    }
    base::Task<Track::LogEventsOutcome> LogEvents(std::vector<Track::TrackEventPtr>) override {
        return Never<Track::LogEventsOutcome>();
    }
    std::shared_ptr<const Track::TrackCallFactoryBase> GetTrackCallFactory() const override { return nullptr; }
    std::optional<std::int64_t> AppLoadId() override { return std::nullopt; }
    std::optional<std::int64_t> CurrentAppLoadId() override { return std::nullopt; }
    std::optional<std::int64_t> InitializeAppLoadId(std::string_view, bool) override { return std::nullopt; }
    std::optional<std::int64_t> RefreshAppLoadId(std::string_view, bool) override { return std::nullopt; }

private:
    template <typename T>
    static base::Task<T> Never() {
        return base::TaskCompletionSource<T>().GetTask();
    }
};

/// Keeps the prompts it is shown, and answers as the test says; unscripted it leaves them open.
class GameCallbacks final : public AuthenticationFlowCallbacksBase {
public:
    void OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) override;
    base::Task<SecurityMethodChoice> OnHandleSecurityChallenge(std::optional<std::string> identifier,
                                                               Identity::SecurityChallengeInfo info) override;
    void OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodeFlow) override;
    void OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) override;
    void OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) override;
    base::Task<ConfirmCreateResult> OnConfirmCreateAccount(std::string emailAddress, bool displayOptIn) override;
    base::Task<> OnVerificationLinkSent(std::string emailAddress) override;

    /// Entered into each e-mail prompt, if set.
    std::optional<std::string> emailToEnter;
    /// Typed into each auth-code prompt, if set.
    std::optional<std::string> codeToType;
    SecurityMethodChoice challengeChoice = SecurityMethodChoice::EmailAuth;
    ConfirmCreateResult confirmation{.Confirmed = true, .OptIn = true};
    /// Whether the prompts are kept below; a game that drops one leaves it unanswered.
    bool keepPrompts = true;

    std::shared_ptr<QorvaAccountLoginFlowBase> loginPrompt;
    std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodePrompt;
    std::shared_ptr<CaptchaChallengeFlowBase> captchaPrompt;
    std::vector<std::string> asked;
};

/// A login channel that answers as the test says, and counts its calls.
class FakeChannel final : public LoginChannelBase {
public:
    FakeChannel(Identity::AuthenticationMethod method, ChannelLoginResult answer, bool frictionless = false)
        : method(method), answer(std::move(answer)), frictionless(frictionless) {}

    Identity::AuthenticationMethod AuthenticationMethod() const override { return method; }
    bool SupportsFrictionless() const override { return frictionless; }
    base::Task<bool> IsAuthenticated() override { return base::CompletedTask(true); }
    base::Task<ChannelLoginResult> Login() override {
        ++logins;
        return base::CompletedTask(answer);
    }
    base::Task<ChannelLoginResult> LoginFrictionless() override {
        ++frictionlessLogins;
        return base::CompletedTask(answer);
    }
    base::Task<ChannelLogoutResult> Logout() override {
        ++logouts;
        if (heldLogout) return heldLogout->GetTask();
        return base::CompletedTask(ChannelLogoutResult(Failure(LoginChannelErrorInfo{})));
    }

    Identity::AuthenticationMethod method;
    ChannelLoginResult answer;
    bool frictionless;
    int logins = 0;
    int frictionlessLogins = 0;
    int logouts = 0;
    /// When set, a logout ends when the test ends this.
    std::optional<base::TaskCompletionSource<ChannelLogoutResult>> heldLogout;
};

class AuthenticationTest : public ::test::ServicesTest {
protected:
    static constexpr const char* kInstallSecret = "install-s3cret-q7";
    static constexpr const char* kQisToken = "qis-t0ken-q7";
    static constexpr const char* kSsoToken = "ss0-t0ken-q7";

    AuthenticationTest() { Build(MakeAuthenticationBuilder()); }

    /// With the game's callbacks and a counting track service.
    Qdk::Builder MakeAuthenticationBuilder();
    /// As a new start of the app on the same data folder.
    void RestartApp() {
        Restart();
        Build(MakeAuthenticationBuilder());
    }

    AuthenticationFlowBase& Flow() { return *Get<AuthenticationPackageBase>()->Flow(); }
    AccountStoreBase& Store() { return *Get<AuthenticationPackageBase>()->AccountStore(); }
    SingularSsoTokenStoreBase& SsoStore() { return *Get<AuthenticationPackageBase>()->SsoTokenStore(); }

    /// An envelope of the identity service around `data`.
    static ::test::HttpReply Reply(std::string_view data);
    static ::test::HttpReply ErrorReply(std::string_view category, std::string_view detail = "null");
    /// An account as create, recover and refresh answer it; `extra` members are appended.
    static std::string AccountJson(std::string_view token = kQisToken, std::string_view extra = {});
    /// As attach and refresh answer it.
    static std::string UpdatedJson(std::string_view token, std::string_view extra = {});
    /// The same with a user account and a sign-on token.
    static std::string UserAccountJson(std::string_view email, bool verified, std::string_view extra = {});

    /// Lets the identity service answer the next create with an anonymous account.
    void ExpectCreate() { server.Enqueue("account/create", Reply(AccountJson())); }
    /// Runs Login(true) against a created account.
    AccountDetails CreateAnonymous();

    std::shared_ptr<CountingTrack> track = std::make_shared<CountingTrack>();
    std::shared_ptr<GameCallbacks> callbacks = std::make_shared<GameCallbacks>();
    /// The game's login channels, as the next build registers them.
    std::vector<LoginChannelPtr> channels;
};

}  // namespace Qorva::Authentication::test
