/*
 * The scripted callbacks and the recording track service are put into the container by the
 * builder, and the JSON helpers make up the answers that the test server gives. The helpers nest:
 * an account is text that Reply wraps in an envelope, and the version with a user account extends
 * the anonymous one. A test queues an answer before it starts the flow that asks for it, then
 * reads what the callbacks and the track service kept.
 */
#include "tests/kit/authentication/AuthenticationTest.h"

#include "base/text/Format.h"

namespace Qorva::Authentication::test {

std::vector<std::string> CountingTrack::Lines() const {
    std::vector<std::string> lines;
    for (const auto& count : counts) {
        std::string levels;
        // A slash is written only once there is text before it. A count with just the kingdom "a"
        // gives "a////".
        for (const auto& level : count.levels) levels += (levels.empty() ? "" : "/") + level;
        lines.push_back(count.counter + " " + std::to_string(count.value) + " " + levels);
    }
    return lines;
}

base::Task<Result<>> CountingTrack::Log(Track::TrackCallArgs call) {
    // Calls of other kinds are not kept, but they complete just the same, so the caller is not
    // held up.
    if (const auto* count = std::get_if<Track::CountArgs>(&call)) {
        const auto& taxonomy = count->taxonomy.value_or(Track::Taxonomy());
        // An absent value becomes -1, which keeps it apart from a count of 0.
        counts.push_back(
            {count->counter.value_or(""),
             count->value.value_or(-1),
             {taxonomy.Kingdom().value_or(""), taxonomy.Phylum().value_or(""), taxonomy.Class().value_or(""),
              taxonomy.Family().value_or(""), taxonomy.Genus().value_or("")}});
    }
    return base::CompletedTask(Result<>());
}

void GameCallbacks::OnPromptUserAccountLogin(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) {
    asked.push_back("login");
    // The prompt is noted and kept before the e-mail is submitted, so whatever the submission sets
    // off already finds both in place.
    if (keepPrompts) loginPrompt = loginFlow;
    if (emailToEnter) loginFlow->SubmitIdentifier(emailToEnter);
}

base::Task<SecurityMethodChoice> GameCallbacks::OnHandleSecurityChallenge(std::optional<std::string>,
                                                                          Identity::SecurityChallengeInfo) {
    asked.push_back("challenge");
    return base::CompletedTask(challengeChoice);
}

void GameCallbacks::OnPromptAuthCode(std::shared_ptr<QorvaAccountAuthCodeFlowBase> authCodeFlow) {
    asked.push_back("code " + base::NameOf(authCodeFlow->AuthContext()));
    if (keepPrompts) authCodePrompt = authCodeFlow;
    if (codeToType) authCodeFlow->SubmitCode(codeToType);
}

// This shares `loginPrompt` and `emailToEnter` with the login prompt, so the later of the two
// replaces the earlier. Only `asked` tells them apart.
void GameCallbacks::OnPromptEmailChange(std::shared_ptr<QorvaAccountLoginFlowBase> loginFlow) {
    asked.push_back("email change");
    if (keepPrompts) loginPrompt = loginFlow;
    if (emailToEnter) loginFlow->SubmitIdentifier(emailToEnter);
}

// Captchas have no scripted answer; a test has to continue through `captchaPrompt`.
void GameCallbacks::OnPromptCaptcha(std::shared_ptr<CaptchaChallengeFlowBase> flow) {
    asked.push_back("captcha " + flow->CaptchaUrl());
    if (keepPrompts) captchaPrompt = flow;
}

base::Task<ConfirmCreateResult> GameCallbacks::OnConfirmCreateAccount(std::string emailAddress, bool displayOptIn) {
    asked.push_back(base::Format("confirm {0} {1}", emailAddress, displayOptIn));
    return base::CompletedTask(confirmation);
}

base::Task<> GameCallbacks::OnVerificationLinkSent(std::string emailAddress) {
    asked.push_back("link " + emailAddress);
    return base::CompletedTask();
}

Qdk::Builder AuthenticationTest::MakeAuthenticationBuilder() {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<QdkDependencyAuthentication>();
    builder.Set<Track::TrackServiceBase>(track);
    // The list is copied at this moment. The fixture's constructor builds once before a test can
    // fill `channels`, so channels added later take part only after another build, such as the one
    // in RestartApp. `track` and `callbacks` are the same objects in every build, so what they
    // recorded survives a restart.
    builder.Set<LoginChannels>(std::make_shared<LoginChannels>(LoginChannels{channels}));
    builder.AddDecorator<AuthenticationFlowSettings>([callbacks = callbacks](const Qdk::Initializer&, auto settings) {
        settings->AuthFlowCallbacks = callbacks;
        return settings;
    });
    return builder;
}

::test::HttpReply AuthenticationTest::Reply(std::string_view data) {
    // Doubled braces stand for literal ones. `data` goes in without quotes, so it must already be
    // valid JSON.
    return {.body = base::Format(R"({{"http_code":200,"status_code":0,"data":{0}}})", data)};
}

::test::HttpReply AuthenticationTest::ErrorReply(std::string_view category, std::string_view detail) {
    return {.status = 400,
            .body = base::Format(R"({{"http_code":400,"status_code":1,"error_data":{{"code":400,"category":"{0}",)"
                                 R"("message":"refused","detail":{1}}}}})",
                                 category, detail)};
}

std::string AuthenticationTest::AccountJson(std::string_view token, std::string_view extra) {
    // `extra` follows directly on the last member, so it must bring its own leading comma, as in
    // `,"name":1`.
    return base::Format(
        R"({{"install_credentials":{{"id":"42","secret":"{0}"}},)"
        R"("game_account":{{"app_id":5000123,"player_id":"80002","active":true}},)"
        R"("qis_token":{{"token":"{1}","issued_at":"60","expires_at":"4102444800","auth_context":["FB"]}}{2}}})",
        kInstallSecret, token, extra);
}

std::string AuthenticationTest::UpdatedJson(std::string_view token, std::string_view extra) {
    // There are no install credentials here, and the token is issued at 120 instead of 60, which
    // makes it the newer one.
    return base::Format(
        R"({{"game_account":{{"app_id":5000123,"player_id":"80002","active":true}},)"
        R"("qis_token":{{"token":"{0}","issued_at":"120","expires_at":"4102444800","auth_context":["FB"]}}{1}}})",
        token, extra);
}

std::string AuthenticationTest::UserAccountJson(std::string_view email, bool verified, std::string_view extra) {
    // The user account travels as the `extra` of the plain account, hence the comma at its start.
    // Further members come after the sign-on token and need a comma of their own.
    return AccountJson(kQisToken,
                       base::Format(R"(,"user_account":{{"id":"70001","email":{{"id":"{0}","verified":{1}}}}},)"
                                    R"("sso_token":{{"token":"{2}","issued_at":"60","auth_context":["FB"]}}{3})",
                                    email, verified ? "true" : "false", kSsoToken, extra));
}

AccountDetails AuthenticationTest::CreateAnonymous() {
    // The answer has to be queued before the login asks for it. A failed login is reported but
    // does not stop the test, which then goes on with default details.
    ExpectCreate();
    const auto created = Await(Flow().Login(true));
    EXPECT_TRUE(created.IsSuccessful()) << created.ToString();
    return created.SuccessOrDefault();
}

}  // namespace Qorva::Authentication::test
