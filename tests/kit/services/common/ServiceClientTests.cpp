/*
 * Drives the service client end to end against local HTTP servers and stub clients, from the
 * headers and body it sends to the result, events, log lines and online status that come back. A
 * test usually queues replies, makes a call and pumps the main thread until it ends, then inspects
 * the request as the server received it. Time-outs run on the test's own stepped clock, with
 * replies held back until they are released. Later tests cover calls that are refused before
 * sending, session readiness, decorators and what a minimal client of its own inherits.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <random>
#include <thread>

#include "base/text/Secrets.h"
#include "kit/net/clients/WebRequestManual.h"
#include "kit/services/common/client/ServiceClient.h"
#include "kit/services/common/client/ServiceClientDecorator.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;
using base::Dictionary;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using Fault = test::HttpReply::Fault;

class ServiceClientTest : public test::ServicesTest {
protected:
    // Builds the kit in the constructor, so a test body can use Client() from its first line.
    ServiceClientTest() { Build(); }

    // Sends to a fixed path and waits for the end of the call. Null settings leave the client with
    // its own.
    ServiceTextResult Post(std::string body = "{}", ServicesSettingsPtr settings = nullptr) {
        return Await(Client().RequestString("/call", WebMethod::Post, std::move(body), nullptr, std::move(settings)));
    }

    /// As the server saw it.
    test::HttpRequest LastRequest() { return server.Requests().back(); }

    // Changes a copy of the client's settings and returns it for a single call, so the client's
    // own settings stay untouched.
    ServicesSettingsPtr SettingsWith(const std::function<void(ServicesSettings&)>& change) {
        ServicesSettings::Builder settings(*Client().Settings());
        change(settings);
        return std::make_shared<ServicesSettings>(settings);
    }

    bool IsOnline() { return Get<NetStatusBase>()->IsOnline(); }

    static TransportError ErrorOf(const ServiceClientResultBase& result) { return result.ErrorValue().ErrorType; }
    // Reaches the web error beneath the transport error. It may be used only on a failed result
    // that has an inner web error.
    static WebError WebErrorOf(const ServiceClientResultBase& result) {
        return result.GetErrorInfo()->InnerError()->ErrorAs<WebErrorInfo<WebError>>()->ErrorType;
    }
};

TEST_F(ServiceClientTest, AnAuthenticatedCallCarriesTheKitsHeaders) {
    server.Always("", {.body = R"({"n":1})"});
    SignIn();
    // This number is 2^53 + 1, which a double cannot hold, so the header proves that the id is
    // never passed through one.
    Client().SetQtkAppLoadId(9007199254740993);
    Client().SetAdditionnalHeaders({{"once", "yes"}, {"client-id", "99"}});
    const auto result = Await(Client().RequestJson("/track/events", WebMethod::Put, Dictionary{{"a", "é"}}));
    EXPECT_EQ(result.ResponseValue, (Dictionary{{"n", 1}}));
    EXPECT_TRUE(IsOnline());

    const auto first = LastRequest();
    // The accented letter leaves as a JSON escape, which keeps the body plain ASCII.
    EXPECT_EQ(first.method + first.path + first.body, R"(PUT/track/events{"a":"\u00e9"})");
    const test::HttpHeaders expected{{"app-id", kAppId},
                                     {"client-id", "99"},
                                     {"once", "yes"},
                                     {"Qtk-App-Load-Id", "9007199254740993"},
                                     {"Authorization", "token the-session-token"},
                                     {"network-id", "47"},
                                     {"Content-Type", "application/json"}};
    EXPECT_THAT(first.headers, testing::IsSupersetOf(expected));

    // From here the call is made as the app and not as a user: auth-type appears, the user's token
    // and network id are gone, and client-id is back at 3 from the caller's 99.
    Client().SetInternalAuth();
    Await(Client().RequestString("/", WebMethod::Get));
    const auto second = LastRequest();
    EXPECT_EQ(second.path, "/");
    EXPECT_EQ(second.Header("auth-type"), "app");
    EXPECT_EQ(second.Header("client-id"), "3");
    for (const char* name : {"once", "Authorization", "network-id", "Content-Type"})
        EXPECT_FALSE(second.Header(name)) << name;
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

/// Takes one connection on 127.0.0.1, keeps the head of the request as it came, and answers with the bytes it was
/// given, so that the order and the repetition of header lines are seen on both sides.
class RawHttpServer {
public:
    explicit RawHttpServer(std::string reply) : _listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const auto* name = reinterpret_cast<sockaddr*>(&address);
        // The port was left at zero, so the system picks a free one, and getsockname() then tells
        // which.
        if (::bind(_listener, name, length) != 0 || ::listen(_listener, 1) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw base::InvalidOperationException("The raw server could not get a port.");
        _port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known. The thread uses this
        // object, which is why the class cannot be copied.
        _thread = std::jthread([this, reply = std::move(reply)] { Serve(reply); });
    }
    RawHttpServer(const RawHttpServer&) = delete;
    ~RawHttpServer() {
        ::shutdown(_listener, SHUT_RDWR);  // Ends a wait for a connection that never came.
        // The thread has to be finished with the listening socket before that is closed.
        _thread.join();
        ::close(_listener);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    /// The names of the request's header lines, in their order.
    std::vector<std::string> RequestHeaderNames() {
        // Waits until Serve() has published the head. It can be called once per server, since a
        // promise hands out its future a single time.
        std::vector<std::string> names;
        // A line without a colon is skipped, which drops the request line itself.
        for (const std::string& line : base::SplitLines(_head.get_future().get()))
            if (const auto colon = line.find(':'); colon != std::string::npos) names.push_back(line.substr(0, colon));
        return names;
    }

private:
    void Serve(const std::string& reply) {
        const int connection = ::accept(_listener, nullptr, nullptr);
        // The promise is kept even when no connection came, so that a waiting reader gets an empty
        // head instead of blocking.
        if (connection < 0) return _head.set_value("");
        std::string received;
        std::array<char, 4096> buffer{};
        // Adds whatever has arrived and returns false at the end of the stream or on an error,
        // which ends both loops below.
        const auto receive = [&] {
            const auto count = ::recv(connection, buffer.data(), buffer.size(), 0);
            if (count > 0) received.append(buffer.data(), static_cast<std::size_t>(count));
            return count > 0;
        };
        // The head may arrive in several pieces, so reading goes on until the blank line that ends
        // it.
        while (!base::Contains(received, "\r\n\r\n") && receive()) {
        }
        const std::string head = received.substr(0, received.find("\r\n\r\n"));
        const auto length = head.find("Content-Length: ");
        // The searched text is 16 characters long, so the number starts 16 past the match; stoul
        // stops at the end of the line. Without the header the body counts as empty.
        const std::size_t bodyLength = length == std::string::npos ? 0 : std::stoul(head.substr(length + 16));
        // The 4 is the blank line's \\r\\n\\r\\n. For the body {} the loop wants the head plus 6
        // bytes. The body is read to its end because closing a socket with unread data can reset
        // the connection and lose the reply.
        while (received.size() < head.size() + 4 + bodyLength && receive()) {
        }
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(connection);
        _head.set_value(head);
    }

    const int _listener;
    int _port = 0;
    // Carries the head from the server's thread to the test.
    std::promise<std::string> _head;
    std::jthread _thread;
};

TEST_F(ServiceClientTest, HeadersKeepTheirOrderAndARepeatedReplyHeaderKeepsEveryValue) {
    RawHttpServer raw(
        "HTTP/1.1 200 OK\r\nZ-Last: 1\r\nSet-Cookie: a=1\r\nA-First: 2\r\nSet-Cookie: b=2\r\n"
        "Content-Length: 2\r\nConnection: close\r\n\r\nok");
    SignIn();
    Client().SetQtkAppLoadId(7);
    Client().SetAdditionnalHeaders({{"once", "yes"}, {"client-id", "99"}});
    const auto result =
        Post("{}", SettingsWith([&](ServicesSettings& settings) { settings.QorvaServiceUrl = raw.Url(); }));

    ASSERT_TRUE(result.IsSuccessful());
    std::vector<std::pair<std::string, std::string>> replyHeaders;
    for (const auto& [name, value] : result.Response->Headers()) replyHeaders.emplace_back(name, value);
    // Both Set-Cookie values are joined with a comma at the place of the first, and the other
    // headers keep the order in which they arrived.
    EXPECT_THAT(replyHeaders, testing::ElementsAre(std::pair("Z-Last", "1"), std::pair("Set-Cookie", "a=1,b=2"),
                                                   std::pair("A-First", "2"), testing::Pair("Content-Length", "2"),
                                                   testing::Pair("Connection", "close")));

    // The caller's client-id of 99 replaces the kit's value in its place and adds no second line.
    const std::vector<std::string> kitHeaders = {"Content-Type", "app-id",        "client-id", "Qtk-App-Load-Id",
                                                 "once",         "Authorization", "network-id"};
    std::vector<std::string> sent;
    // The web request adds header lines of its own, so only the names listed above are compared.
    for (const std::string& name : raw.RequestHeaderNames())
        if (std::ranges::any_of(kitHeaders, [&](const auto& kit) { return base::EqualsIgnoreCase(kit, name); }))
            sent.push_back(name);
    EXPECT_EQ(sent, kitHeaders) << "each once, in the order in which they were set";
}

TEST_F(ServiceClientTest, ASimpleCallCarriesOnlyTheAppIdAndTheCallersHeaders) {
    SignIn();
    Await(Client().SimpleRequestString("a", WebMethod::Post, "{}"));
    EXPECT_EQ(LastRequest().Header("app-id"), kAppId);
    EXPECT_FALSE(LastRequest().Header("Authorization") || LastRequest().Header("client-id"));

    // Here the caller's own app-id wins over the one from the settings.
    Await(Client().SimpleRequestJson("a", WebMethod::Post, "x", {{"app-id", "mine"}, {"Content-Type", "text/plain"}}));
    EXPECT_EQ(LastRequest().Header("app-id"), "mine");
    EXPECT_EQ(LastRequest().Header("Content-Type"), "text/plain");
}

TEST_F(ServiceClientTest, ABodyOf512BytesIsCompressedIfThatMakesItShorter) {
    // Random bytes do not shrink under gzip. The fixed seed gives the same ones in each run.
    std::string noise(600, ' ');
    std::ranges::generate(noise, std::mt19937(1));
    // Without a minimum length nothing is compressed, whatever its size.
    const auto never = SettingsWith([](auto& settings) { settings.MinimumCompressionLength.reset(); });
    // 511 bytes are under the limit and 512 reach it. The 600 random bytes are long enough but
    // would not get shorter. In the last case the long run of one letter outweighs the noise, so
    // the whole is compressed.
    const std::tuple<std::string, ServicesSettingsPtr, bool> cases[] = {
        {std::string(511, 'a'), nullptr, false},
        {std::string(512, 'a'), nullptr, true},
        {noise, nullptr, false},
        {std::string(512, 'a'), never, false},
        {std::string(100'000, 'a') + noise, nullptr, true}};
    for (const auto& [body, settings, compressed] : cases) {
        Post(body, settings);
        const auto request = LastRequest();
        EXPECT_EQ(request.Header("Content-Encoding") == "gzip", compressed) << body.size();
        // Content-Length counts the bytes on the wire: smaller than the body if it was compressed,
        // equal to it if not.
        EXPECT_EQ(std::stoul(*request.Header("Content-Length")) < body.size(), compressed);
        // The test server hands out the body unpacked, so it matches in both cases.
        EXPECT_TRUE(request.body == body);
    }
    // The client compresses this body itself, so the caller's encoding would be wrong; it is
    // replaced and one problem is logged.
    Await(Client().SimpleRequestString("a", WebMethod::Post, std::string(512, 'a'), {{"Content-Encoding", "br"}}));
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("Overwriting the provided Content-Encoding headers with gzip.")));
}

TEST_F(ServiceClientTest, ACallTimesOutAfterTenSecondsAndItsLateReplyOnlySetsTheStatusOnline) {
    server.Enqueue({.body = "late", .held = true});
    const auto call = Client().RequestString("slow", WebMethod::Get);
    AwaitRequests(1);
    // The limit is bracketed: still running at 9.9 s, ended at 10.1 s.
    StepFor(9900ms);
    EXPECT_FALSE(call.IsDone());
    StepFor(200ms);
    EXPECT_EQ(ErrorOf(call.Result()), TransportError::Timeout);
    EXPECT_TRUE(call.Result().IsRetryable);

    server.Release();
    // The reply arrives after the call has ended. It still proves that the network works, but the
    // finished result must not change.
    EXPECT_TRUE(PumpUntil([this] { return IsOnline(); }));
    EXPECT_EQ(call.Result().Response, nullptr);
    EXPECT_THAT(Log(), Not(Contains(HasSubstr("completed"))));
}

TEST_F(ServiceClientTest, WithoutAServiceTimeOutTheWebRequestsOwnComesAfterFifteenSeconds) {
    // Starts online so that the change to offline at the end is this call's doing.
    GoOnline();
    server.Enqueue({.held = true});
    // Zero means no limit from the service client, which leaves the web request's own limit of 15
    // seconds to end the call.
    const auto unlimited = SettingsWith([](auto& settings) { settings.ServiceTimeoutTimeSpan = 0s; });
    const auto call = Client().RequestString("slow", WebMethod::Get, std::nullopt, nullptr, unlimited);
    AwaitRequests(1);
    StepFor(14900ms);
    EXPECT_FALSE(call.IsDone());
    StepFor(200ms);
    EXPECT_EQ(call.Result().GetErrorInfo()->InnerError()->Message(), "Request timed out after 15 seconds.");
    EXPECT_TRUE(call.Result().IsRetryable);
    EXPECT_FALSE(IsOnline());
}

TEST_F(ServiceClientTest, ADroppedConnectionIsTriedFourTimesAndProvesNothingAboutTheNetwork) {
    // Three dropped connections and one reply cut off halfway make four attempts, after which the
    // call gives up.
    server.Enqueue({.fault = Fault::Drop}, 3);
    server.Enqueue({.body = "half", .fault = Fault::CutOff});
    const auto dropped = Post();
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(WebErrorOf(dropped), WebError::NetworkingError);
    EXPECT_TRUE(dropped.IsRetryable);
    // The status was not online before and stays so. The last call of this test shows the reverse:
    // four more drops leave an online status alone.
    EXPECT_FALSE(IsOnline());

    server.Enqueue({.fault = Fault::Drop}, 3);
    server.Enqueue({.body = "at last"});
    EXPECT_EQ(Post("again").ResponseValue, "at last");
    // The fourth attempt still carries the whole body.
    EXPECT_EQ(LastRequest().body, "again");

    server.Enqueue({.fault = Fault::Drop}, 4);
    Post();
    EXPECT_TRUE(IsOnline());
}

TEST_F(ServiceClientTest, AnAnswersTextIsHeldOnceSoThatALongOneIsNotCopied) {
    const std::string answer(1 << 20, 'x');
    server.Enqueue({.body = answer});
    const auto result = Post();
    ASSERT_TRUE(result.Response && result.Response->Text());
    // Equal addresses prove that the result and its response share one buffer; comparing the text
    // alone would also pass for a copy.
    EXPECT_EQ(result.ResponseValue.View().data(), result.Response->Text()->data());
    EXPECT_TRUE(result.ResponseValue == answer);

    const ServiceTextResult kept = result;
    EXPECT_EQ(kept.ResponseValue.View().data(), result.ResponseValue.View().data()) << "a copy of the result shares it";
}

TEST_F(ServiceClientTest, AnAnswerPastTheLimitFailsOnceLikeADroppedConnectionAndIsLoggedInPart) {
    const std::string start = R"({"token":"hush","junk":")";
    // Fills the answer to exactly the limit: the opening text, the filler and the 2 closing
    // characters add up to it. One more space goes over.
    const std::string full = start + std::string(engine::kDefaultMaxResponseSize - start.size() - 2, 'x') + "\"}";
    server.Enqueue({.body = full});
    server.Enqueue({.body = full + ' '});
    const auto fits = Post();
    EXPECT_TRUE(fits.ResponseValue == full);
    // Called for what it logs about the unknown key; the parsed value is not used.
    ServiceUtils::ParseQsr(
        fits, [](JsonReader*) { return 0; }, [](JsonReader*) { return 0; });

    const auto over = Post();
    // One request for each call: unlike a dropped connection, an answer that is too long is not
    // fetched again.
    EXPECT_EQ(server.Requests().size(), 2u) << "not sent again at once";
    EXPECT_EQ(ErrorOf(over), TransportError::InternalError);
    EXPECT_EQ(WebErrorOf(over), WebError::NetworkingError);
    EXPECT_EQ(over.GetErrorInfo()->InnerError()->Message(), engine::WebErrors::kResponseTooLarge);
    EXPECT_TRUE(over.IsRetryable);

    for (const std::string& line : Log()) {
        // Even an answer at the limit may add only a bounded amount to a log line, and the token
        // in it stays masked.
        EXPECT_LT(line.size(), 5 * base::kLoggedTextLimit);
        EXPECT_THAT(line, Not(HasSubstr("hush")));
    }
    EXPECT_THAT(Log(), Contains(HasSubstr("response.Text = {\"token\":\"***\",\"junk\":\"xxx")));
    EXPECT_THAT(Log(), Contains(HasSubstr("Unknown key 'junk' in parsing QorvaServiceResponse with value 'xxx")));
    EXPECT_THAT(Log(), Contains(HasSubstr(" bytes left out)")));
}

TEST_F(ServiceClientTest, ARefusedConnectionAndAnUntrustedCertificateAreRetryableAndSetTheStatusOffline) {
    const test::ClosedPort closed;
    const test::HttpServer untrusted(test::HttpServer::Security::UntrustedCertificate);
    for (const auto& [url, error] :
         {std::pair{closed.Url(), WebError::NoInternet}, {untrusted.Url(), WebError::SslError}}) {
        // Set again in each round, since the failure before it has turned the status offline.
        GoOnline();
        const auto result = Post("{}", SettingsWith([&](auto& settings) { settings.QorvaServiceUrl = url; }));
        EXPECT_EQ(ErrorOf(result), TransportError::InternalError);
        EXPECT_EQ(WebErrorOf(result), error);
        EXPECT_TRUE(result.IsRetryable);
        EXPECT_FALSE(IsOnline());
    }
}

TEST_F(ServiceClientTest, AnErrorStatusKeepsItsBodyAndMayRaiseAnEvent) {
    // The handlers append to one string, so an event raised twice or a wrong extra one would show
    // as well.
    std::string events;
    const auto expired = Client().SessionExpired.Subscribe([&] { events += "expired"; });
    const auto deleted = Client().AccountDeleted.Subscribe([&] { events += "deleted"; });
    // An event needs status 403 and a known category, whose case does not matter: the same
    // \"expired\" with 401 raises none. The error message is the same in all cases and raises
    // nothing by itself. Of these statuses only 503 is worth a retry.
    const std::tuple<int, std::string, bool, std::string> cases[] = {
        {403, "PBR.auth.expired", false, "expired"},
        {403, "pbr.auth.NetworkTokenInvalid", false, "expired"},
        {403, "pbr.auth.Exception", false, "deleted"},
        {401, "pbr.auth.Expired", false, ""},
        {500, "", false, ""},
        {503, "", true, ""}};
    for (const auto& [status, category, retryable, event] : cases) {
        server.Enqueue(
            {status, "why", {{"error-category", category}, {"ERROR-MESSAGE", "qis.account.accountNotFound"}}});
        const auto result = Post();
        EXPECT_EQ(WebErrorOf(result), WebError::Status);
        EXPECT_EQ(result.Response->Text(), "why");
        EXPECT_EQ(result.IsRetryable, retryable) << status;
        EXPECT_EQ(std::exchange(events, ""), event) << category;
        // An error status is still an answer, so it counts as proof of a working network.
        EXPECT_TRUE(IsOnline());
    }
}

TEST_F(ServiceClientTest, AJsonCallNeedsAnObjectInReply) {
    // An empty body, JSON that is not an object, text that is not JSON and a broken escape all
    // fail alike, and the raw text stays readable in the response.
    for (const char* reply : {"", "[1]", "7", "<html>", R"({"a":"\uZZZZ"})"}) {
        server.Enqueue({.body = reply});
        const auto result = Await(Client().RequestJsonWithString("a", WebMethod::Post, "{}"));
        EXPECT_EQ(ErrorOf(result), TransportError::CouldNotDeserializeResponse) << reply;
        EXPECT_EQ(result.Response->Text(), reply);
    }
}

TEST_F(ServiceClientTest, ALoginLeavesNoSecretInTheLog) {
    LogEverything();
    SignIn();
    // Left without its closing brace, so that each call below can finish the object in its own
    // way.
    const std::string login =
        R"({"login":{"id":"ann","secret":"hush-1"},"password":"hush-2","device_credential":"hush-3")";
    const std::string reply = R"({"http_code":200,"token":"hush-4","extra":{"sso_token":{"id":"hush-5"}},"data":1})";
    server.Enqueue({.body = reply});
    // The reply breaks off inside the secret, so masking has to work on JSON that never ends.
    server.Enqueue({.status = 500, .body = R"({"data":{"qis_token":{"token":"hush-6)"});

    const auto skip = [](JsonReader*) { return 0; };
    const auto succeeded = Post(login + "}");
    ServiceUtils::ParseQsr(succeeded, skip, skip);
    // The padding takes the body past 512 bytes, so this one is sent compressed.
    const auto failed = Post(login + R"(,"padding":")" + std::string(600, 'x') + "\"}");

    const std::string log = base::Join(Log(), "\n") + succeeded.ToString() + failed.ToString();
    // \"hush\" is the start of all six secrets. The last two entries are how gzip data begins, raw
    // and in Base64: a packed body in the log would give the secrets away to anyone who unpacks
    // it.
    for (const char* secret : {"hush", kToken, "\x1F\x8B", "H4sI"}) EXPECT_THAT(log, Not(HasSubstr(secret)));
    EXPECT_THAT(log,
                HasSubstr("Request #1 - Service Call to call: Post " + server.Url("call") + "  Encoded Payload: ("));
    EXPECT_THAT(log,
                HasSubstr(R"(-H 'Authorization:***' -H 'network-id:47' -d '{"login":{"id":"ann","secret":"***"})"));
    EXPECT_THAT(log, HasSubstr("Unknown key 'token' in parsing QorvaServiceResponse with value '***'"));
}

TEST_F(ServiceClientTest, TheCurlFormIsSafeToPasteIntoAShell) {
    // In single quotes the shell leaves $(b) alone. A quote inside the body closes the string,
    // adds an escaped quote and opens it again.
    const auto request = WebRequestManual::Create(WebMethod::Patch, "http://h/?a=$(b)", std::nullopt);
    EXPECT_EQ((ServiceClient::CurlCall{*request, "it's"}.ToString()),
              R"(curl -i -X PATCH -d 'it'\''s' 'http://h/?a=$(b)')");
}

TEST_F(ServiceClientTest, ACallFromAnotherThreadEndsOnTheMainThread) {
    server.Always("", {});
    SignIn();
    // Starts with tasks that hold false, so a call that was never stored fails the test.
    std::vector<base::Task<bool>> calls(4, base::CompletedTask(false));
    {
        std::vector<std::jthread> threads;
        for (auto& call : calls) {
            // The capture is evaluated while the thread is being created, so `main` is the id of
            // the test's thread and not of the new one.
            threads.emplace_back([&, main = std::this_thread::get_id()] {
                call = Client().RequestString("a", WebMethod::Get).ContinueWith([main](const auto& ended) {
                    return ended.Result().IsSuccessful() && std::this_thread::get_id() == main;
                });
            });
        }
    }
    // The threads are joined by now; waiting here pumps the main thread, on which the
    // continuations have to run.
    for (const auto& call : calls) EXPECT_TRUE(Await(call));
}

TEST_F(ServiceClientTest, WhatCannotBeSentFailsAPrecondition) {
    // Reads the result without pumping first, as these calls end without any web request being
    // answered.
    const auto refused = [](const auto& call) { return ErrorOf(call.Result()) == TransportError::PreconditionFailed; };
    EXPECT_TRUE(refused(std::make_shared<ServiceClient>(nullptr, nullptr)->RequestString("a", WebMethod::Get)));
    EXPECT_THAT(Problems(), testing::ElementsAre(HasSubstr("webClient"), HasSubstr("settings")))
        << "each missing argument is named";
    EXPECT_TRUE(refused(Client().RequestJsonWithString(std::nullopt, WebMethod::Get, "{}")));
    EXPECT_TRUE(
        refused(Client().RequestString("a", WebMethod::Get, {}, nullptr, std::make_shared<ServicesSettings>())));
    EXPECT_TRUE(refused(ServiceClientDecorator(nullptr).RequestString("a", WebMethod::Get)));
    // Comes after the other refusals and before the service client's own disposal, so that this
    // one is due to the web client alone.
    Get<WebClientBase>()->Dispose();
    EXPECT_TRUE(refused(Client().RequestString("a", WebMethod::Get)));

    // Last, as it ends the client for good: later calls fail with a message, and both the settings
    // and the wait for readiness come back empty.
    Client().Dispose();
    EXPECT_EQ(Client().RequestJson("a", WebMethod::Get).Result().GetErrorInfo()->Message(),
              "Service Client is disposed or uri is null");
    EXPECT_EQ(Client().SimpleRequestJson("a", WebMethod::Get, {}).Result().GetErrorInfo()->Message(),
              "Service Client is disposed");
    EXPECT_FALSE(Client().WaitForReady() || Client().Settings());
}

TEST_F(ServiceClientTest, ACancelledWebRequestHasNoResponseAndAFaultedOneFaultsTheCall) {
    // A request whose sending is cancelled at once; the other members are there because the base
    // class demands them.
    struct Request : WebRequestBase {
        base::Task<WebResult> Send() override { return base::CanceledTask<WebResult>(); }
        bool HoldCompletion() const override { return false; }
        void SetHoldCompletion(bool) override {}
        bool HasSent() const override { return true; }
        base::TimeSpan AgeTimeSpan() const override { return {}; }
        float Progress() const override { return 0; }
        float UploadProgress() const override { return 0; }
    };
    struct Cancelling : WebClientBase {
        WebRequestPtr CreateRequest(WebMethod, const std::string&, WebBody) override {
            return std::make_shared<Request>();
        }
        WebRequestPtr CreateRequest(const std::string&, const std::optional<FormFields>&) override { return nullptr; }
    };
    const auto client = std::make_shared<ServiceClient>(std::make_shared<Cancelling>(), Client().Settings());
    const auto canceled = client->RequestString("a", WebMethod::Get).Result();
    EXPECT_EQ(canceled.GetErrorInfo()->Message(), "Web request canceled.");
    EXPECT_FALSE(canceled.Response || canceled.IsRetryable);

    // A line break in a header value would start a new header line. The web request refuses it,
    // and the error reaches the caller as an exception instead of a failed result.
    Client().SetAdditionnalHeaders({{"a", "b\r\nc: d"}});
    EXPECT_THROW(Post(), base::ArgumentException);
}

TEST_F(ServiceClientTest, ReadinessFollowsTheSessionAndItsToken) {
    int ready = 0;
    const auto counting = Client().Ready().Subscribe([&] { ++ready; });
    const auto makeSession = [] { return std::make_shared<ServiceSession>("", Qid(1), Snid::Qorva, Snuid("10"), 5); };
    // Asked for before there is a session; a session without a token does not complete it either.
    const auto first = *Client().WaitForReady();
    const auto session = makeSession();
    Client().SetSession(session);
    EXPECT_FALSE(first.IsDone() || Client().HasUserAuth());
    // Setting the token is what makes the client ready. This one ran out a second ago, so the
    // session itself is not ready, yet the wait ends and the event is raised.
    session->SetToken("t", Clock().UtcNow() - 1s);
    EXPECT_TRUE(first.IsDone() && Client().HasUserAuth());
    EXPECT_FALSE(session->Ready());
    EXPECT_EQ(ready, 1);

    // A new session without a token starts a new wait, which ends at the sign-in below. Each wait
    // is matched by one event.
    Client().SetSession(makeSession());
    const auto second = *Client().WaitForReady();
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(SignIn()->Ready());
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(ready, 2);

    DisposeContainer();
    // The old session outlives the container, and a token given to it afterwards must not cause
    // any problem.
    session->SetToken("later", {});
    EXPECT_THAT(Problems(), testing::IsEmpty());
}

TEST_F(ServiceClientTest, ADecoratorSendsWithItsOwnSettingsUnlessTheCallHasSome) {
    const auto named = [this](const char* id) {
        return SettingsWith([id](auto& settings) { settings.QorvaAppId = id; });
    };
    // A second package with a client of its own, so that disposing it leaves the container's
    // client alone.
    const auto package = std::make_shared<ServicesCommonPackage>(Get<NetPackageBase>(), Client().Settings());
    ServiceClientDecorator decorator(package->Client(), named("decorator"));
    Await(decorator.RequestJson("a", WebMethod::Get));
    EXPECT_EQ(LastRequest().Header("app-id"), "decorator");
    Await(decorator.RequestJsonWithString("a", WebMethod::Post, "{}", named("call")));
    EXPECT_EQ(LastRequest().Header("app-id"), "call");

    // Disposing the decorator also disposes the client it wraps.
    decorator.Dispose();
    EXPECT_TRUE(package->Client()->IsDisposed());
    EXPECT_EQ(Get<ServicesCommonPackageBase>()->Client(), Get<ServiceClientBase>());
}

/// A client of its own that implements only Send(), as the contract asks.
class SendOnlyClient final : public ServiceClientBase {
public:
    base::Task<ServiceTextResult> Send(ServiceCall call) override {
        // Records the body that reached Send() and answers at once with an empty object.
        sent.push_back(call.jsonStr);
        return base::CompletedTask(ServiceTextResult(ReplyText("{}"), nullptr, nullptr));
    }
    ServicesSettingsPtr Settings() const override { return nullptr; }
    ServiceSessionPtr Session() const override { return nullptr; }
    void SetSession(ServiceSessionPtr) override {}
    bool HasUserAuth() const override { return false; }
    void SetInternalAuth() override {}
    std::optional<base::Task<>> WaitForReady() override { return std::nullopt; }
    void SetAdditionnalHeaders(WebHeaders) override {}
    void SetQtkAppLoadId(std::optional<std::int64_t>) override {}
    const base::Event<>& SessionIsSet() const override { return _event; }
    const base::Event<>& Ready() const override { return _event; }

    std::vector<WebBody> sent;

private:
    base::Event<> _event;
};

TEST(ServiceClientContract, ASimpleRequestWithJsonTextThatAClientDoesNotImplementFailsAsUnimplemented) {
    SendOnlyClient client;
    // This form does not get as far as Send(). The inherited version returns a failed result and
    // does not throw.
    const ServiceTextResult unimplemented = client.SimpleRequestString("a", WebMethod::Post, "{}").Result();
    ASSERT_FALSE(unimplemented.IsSuccessful());
    EXPECT_EQ(unimplemented.GetErrorInfo()->Error().ErrorType, TransportError::Unknown);
    EXPECT_EQ(unimplemented.GetErrorInfo()->Message(), "Calling an unimplemented virtual method.");
    EXPECT_FALSE(unimplemented.IsRetryable);

    // Given a dictionary, the same method turns it into JSON text and passes it to Send().
    EXPECT_TRUE(client.SimpleRequestString("a", WebMethod::Post, Dictionary{{"n", 1}}).Result().IsSuccessful());
    EXPECT_TRUE(client.SimpleRequestJson("a", WebMethod::Post, "{}").Result().IsSuccessful());
    EXPECT_THAT(client.sent, testing::ElementsAre(R"({"n":1})", "{}")) << "only the other forms reach Send()";
}

}  // namespace
}  // namespace Qorva
