// ServicesTest: the fixture of a service's tests. It has a container whose real service client talks to a real server.
//
//     Qorva::Qdk::Builder builder = MakeBuilder();
//     builder.Register<QdkDependencyPost>();
//     Build(builder);
//     SignIn();
//     server.Enqueue("post/letters", {.body = R"({"status":0})"});
//     EXPECT_TRUE(Await(Get<IMailbox>()->Send("Hello")).IsSuccessful());
//     EXPECT_EQ(server.Requests("post/letters").at(0).body, R"({"text":"Hello"})");
#pragma once

#include "kit/net/NetPackage.h"
#include "kit/services/common/ServicesCommonPackage.h"
#include "tests/support/AppTest.h"
#include "tests/support/http/HttpServer.h"

namespace test {

/// The clock stands still in Await() and PumpUntil(). Step() moves it, so requests that are under way may time out.
class ServicesTest : public AppTest {
protected:
    static constexpr const char* kAppId = "5000123";
    static constexpr const char* kAppVersion = "1.2.3";
    static constexpr const char* kToken = "the-session-token";
    static constexpr std::int64_t kQid = 70001;
    static constexpr std::int64_t kPlayerId = 80002;

    /// With the engine's dispatcher, preferences and web client, and the common services, aimed at `server`.
    Qorva::Qdk::Builder MakeBuilder() const;
    /// Disposes the container that there was.
    void Build(const Qorva::Qdk::Builder& builder);
    void Build() { Build(MakeBuilder()); }
    void DisposeContainer() { _qdk.reset(); }
    /// Disposes the container first. Build() again afterwards.
    void Restart();
    void TearDown() override { DisposeContainer(); }

    Qorva::Qdk& Container() { return _qdk.value(); }
    template <typename T>
    std::shared_ptr<T> Get() {
        return Container().Get<T>();
    }
    Qorva::ServiceClientBase& Client() { return *Get<Qorva::ServiceClientBase>(); }

    /// Gives the client a session with the ids above, of a game account, whose token lasts a day.
    Qorva::ServiceSessionPtr SignIn();
    /// As the first answered request does.
    void GoOnline() { Get<Qorva::NetStatusBase>()->SetIsOnline(true); }
    /// Lets the kit's lines of every level into Log().
    static void LogEverything();

    /// Runs frames until the task has ended, and gives its result. Throws if it has none.
    template <typename T>
    T Await(const base::Task<T>& task) {
        EXPECT_TRUE(PumpUntil([&] { return task.IsDone(); }));
        return task.Result();
    }
    /// Runs frames until the server has had that many requests whose path contains `path`, and gives them.
    std::vector<HttpRequest> AwaitRequests(std::size_t count, std::string_view path = {});

    HttpServer server;

private:
    std::optional<Qorva::Qdk> _qdk;
};

}  // namespace test
