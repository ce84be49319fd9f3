/*
 * Wires a container to the fixture's own HTTP server and drives it by frames. MakeBuilder() yields
 * a builder to extend, Build() turns it into the container, and SignIn() needs that container for
 * its client. AwaitRequests() pumps frames until the server's record is long enough.
 */
#include "tests/support/services/ServicesTest.h"

#include "kit/logger/Config.h"

namespace test {

using namespace Qorva;

Qdk::Builder ServicesTest::MakeBuilder() const {
    Qdk::Builder builder({.appId = kAppId, .appVersion = kAppVersion});
    builder.Register<QdkDependencyCoreUtilEngine>();
    builder.Register<QdkDependencyCoreNetEngine>();
    builder.Register<QdkDependencyServicesCommon>();
    builder.AddDecorator<ServicesSettings>([url = server.Url()](const Qdk::Initializer&, auto settings) {
        settings->QorvaServiceUrl = url;
        return settings;
    });
    return builder;
}

void ServicesTest::Build(const Qdk::Builder& builder) {
    // The old container goes before the new one is built, so the two never coexist.
    DisposeContainer();
    _qdk.emplace(builder.Build());
}

void ServicesTest::Restart() {
    DisposeContainer();
    AppTest::Restart();
}

ServiceSessionPtr ServicesTest::SignIn() {
    const auto session = std::make_shared<ServiceSession>(std::nullopt, Qid(kQid), Snid::QisGameAccount,
                                                          Snuid(std::to_string(kPlayerId)), std::nullopt);
    session->SetPlayerId(Pid(kPlayerId));
    // The token's day counts from the test's clock, not from real time.
    session->SetToken(kToken, Clock().UtcNow() + std::chrono::days(1));
    Client().SetSession(session);
    return session;
}

void ServicesTest::LogEverything() {
    const auto rule =
        Config::MakeRule({.level = LogLevel::Trace, .appenders = {std::string(Config::kConsoleAppenderName)}});
    Config::SetCurrent(std::make_shared<Config>(std::vector{rule}));
}

std::vector<HttpRequest> ServicesTest::AwaitRequests(std::size_t count, std::string_view path) {
    // After a timeout the test is marked as failed but goes on, so the list may be shorter than
    // count.
    EXPECT_TRUE(PumpUntil([&] { return server.Requests(path).size() >= count; })) << "requests to " << path;
    return server.Requests(path);
}

}  // namespace test
