/*
 * Sends web requests to a test server inside the process and checks the replies, the error texts,
 * the time-outs and the size limit. A test first tells the server how to answer, by path with
 * Always or in turn with Enqueue, then sets up the request and sends it. Exchange pumps the app
 * until the request is done; the tests of time-outs pump only until the server or the progress
 * shows that the exchange is under way, and then move the app's clock by hand.
 */
#include "platform/engine/web/WebRequest.h"

#include "base/compression/Gzip.h"
#include "base/files/Files.h"
#include "tests/support/AppTest.h"
#include "tests/support/http/HttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Fault = test::HttpReply::Fault;

class WebRequestTest : public test::AppTest {
protected:
    WebReply Exchange(WebRequest request) {
        request.Send();
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a
        // function that returns a reply.
        EXPECT_TRUE(PumpUntil([&] { return request.IsDone(); }));
        return request.Reply();
    }

    test::HttpServer server;
};

TEST_F(WebRequestTest, CarriesMethodHeadersAndBodyBothWays) {
    // The zero byte at the end would be lost if a body were passed on as a C string anywhere.
    const std::string body = std::string(2'000'000, 'x') + '\0';
    server.Always("", {.status = 201, .body = body, .headers = {{"X-Answer", "yes"}}});
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
        WebRequest request(server.Url("a b?c=é"), method);
        request.SetRequestHeader("Content-Type", "text/plain");
        request.SetBody(body);
        const WebReply reply = Exchange(std::move(request));
        EXPECT_EQ(reply.error, std::nullopt);
        EXPECT_EQ(reply.responseCode, 201);
        EXPECT_EQ(reply.headers.At("X-Answer"), "yes");
        // Compared within EXPECT_TRUE, since EXPECT_EQ would print both bodies of two megabytes
        // when they differ.
        EXPECT_TRUE(reply.body == body);

        const auto seen = server.Requests().back();
        EXPECT_EQ(seen.method, method);
        // The space and the two UTF-8 bytes of é are escaped on the way, while the ? and = that
        // divide the address stay.
        EXPECT_EQ(seen.path, "/a%20b?c=%C3%A9");
        EXPECT_EQ(seen.Header("Content-Type"), "text/plain");
        // With "Expect: 100-continue" a client holds back the body until the server agrees, which
        // costs a round trip or a wait.
        EXPECT_EQ(seen.Header("Expect"), std::nullopt);
        EXPECT_TRUE(seen.body == body);
    }
    // A line break in a value would end the header and start another one, "c: d", so it is refused
    // when it is set.
    EXPECT_THROW(WebRequest(server.Url()).SetRequestHeader("a", "b\r\nc: d"), base::ArgumentException);
}

TEST_F(WebRequestTest, ReportsEveryFailureByAKnownText) {
    server.Always("drop", {.fault = Fault::Drop});
    server.Always("cut", {.body = "half", .fault = Fault::CutOff});
    // A redirect may not lead from the web to a local file; it ends as a lost connection.
    server.Always("to-file", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
    const test::ClosedPort closed;
    const test::HttpServer untrusted(test::HttpServer::Security::UntrustedCertificate);
    // A missing file reports the same text as a missing page, so callers need not tell the two
    // kinds of address apart.
    const std::pair<std::string, std::string_view> cases[] = {{server.Url("missing"), "HTTP 404"},
                                                              {server.Url("drop"), WebErrors::kConnectionLost},
                                                              {server.Url("cut"), WebErrors::kConnectionLost},
                                                              {server.Url("to-file"), WebErrors::kConnectionLost},
                                                              {"no address", WebErrors::kConnectionLost},
                                                              {closed.Url(), WebErrors::kUnreachable},
                                                              {untrusted.Url(), WebErrors::kSsl},
                                                              {"file://" + DataPath("missing"), "HTTP 404"}};
    for (const auto& [url, error] : cases) EXPECT_EQ(Exchange(WebRequest(url)).error, error) << url;
    // The certificate is refused during the handshake, before any of the request is sent.
    EXPECT_TRUE(untrusted.Requests().empty());
}

TEST_F(WebRequestTest, FollowsRedirectsAndReadsFiles) {
    server.Always("old", {.status = 302, .headers = {{"Location", "/new"}}});
    server.Always("new", {.body = "moved"});
    EXPECT_EQ(Exchange(WebRequest(server.Url("old"))).body, "moved");

    base::ReplaceFile(DataPath("note"), "kept");
    EXPECT_EQ(Exchange(WebRequest("file://" + DataPath("note"))).body, "kept");
}

TEST_F(WebRequestTest, ReachesThisMachineWithoutAProxy) {
    // Nothing listens at this address, so a request sent through the proxy would fail instead of
    // getting the server's 404.
    const test::ClosedPort proxy;
    setenv("http_proxy", proxy.Url().c_str(), true);
    // Either variable could exempt this machine from the proxy and let the test pass for the wrong
    // reason.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    EXPECT_EQ(Exchange(WebRequest(server.Url())).responseCode, 404);
    Quit();
    unsetenv("http_proxy");
}

TEST_F(WebRequestTest, TimesOutByTheClock) {
    server.Enqueue({.held = true});
    WebRequest request(server.Url());
    request.SetTimeout(3);
    request.Send();
    // The clock may move only once the server holds the request; otherwise the time-out could
    // strike before anything was sent.
    ASSERT_TRUE(PumpUntil([&] { return !server.Requests().empty(); }));
    Clock().Advance(3s);
    // Exactly three seconds are still in time; the millisecond after them is not.
    EXPECT_FALSE(request.IsDone());
    Clock().Advance(1ms);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Reply().error, "Request timeout");
}

TEST_F(WebRequestTest, EveryTimeOutLetsGoOfItsConnection) {
    // More than the test server has workers: a connection kept open by either side would stall the last request.
    constexpr std::size_t kHeld = 24;
    // Replies are given in turn: the first 24 requests are held and the 25th is answered.
    server.Enqueue({.held = true}, kHeld);
    server.Enqueue({.body = "on time"});
    for (std::size_t held = 1; held <= kHeld; ++held) {
        WebRequest request(server.Url());
        request.SetTimeout(1);
        request.Send();
        // Each request must reach the server while the earlier ones have timed out, so connections
        // left open would show here as well.
        ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == held; }));
        Clock().Advance(2s);
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.Reply().error, "Request timeout");
    }
    EXPECT_EQ(Exchange(WebRequest(server.Url())).body, "on time");
}

std::string Packed(std::string_view bytes) {
    std::string packed;
    base::GzipStream stream(packed);
    stream.Write(bytes);
    // Closing writes the end of the gzip stream, so it has to come before the string is returned.
    stream.Close();
    return packed;
}

TEST_F(WebRequestTest, StopsReadingAnAnswerThatPassesTheLimit) {
    constexpr std::size_t kLimit = 100'000;
    const std::string full(kLimit, 'x');
    const test::HttpHeaders packed = {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}};
    server.Always("full", {.body = full});
    server.Always("over", {.body = full + 'x'});
    server.Always("endless", {.body = std::string(4096, 'x'), .fault = Fault::Endless});
    server.Always("packed-full", {.body = Packed(full), .headers = packed});
    // Packed, this is far below the limit, and unpacked it is one byte above: the limit holds for
    // the unpacked bytes.
    server.Always("packed-over", {.body = Packed(full + 'x'), .headers = packed});
    for (const auto& [path, fits] : {std::pair{"full", true},
                                     {"over", false},
                                     {"endless", false},
                                     {"packed-full", true},
                                     {"packed-over", false}}) {
        WebRequest request(server.Url(path));
        request.SetMaxResponseSize(kLimit);
        const WebReply reply = Exchange(std::move(request));
        EXPECT_EQ(reply.error, fits ? std::nullopt : std::optional<std::string>(WebErrors::kResponseTooLarge)) << path;
        // A reply that is too large comes with an empty body, not with the part that was read.
        EXPECT_EQ(reply.body.size(), fits ? kLimit : 0) << path;
    }
    EXPECT_EQ(WebMessage().maxResponseSize, kDefaultMaxResponseSize);
}

TEST_F(WebRequestTest, AnAnswerThatTricklesInEndsAtTheTimeOut) {
    server.Enqueue({.body = std::string(10'000, 'x'), .fault = Fault::Trickle});
    WebRequest request(server.Url());
    request.SetTimeout(3);
    request.Send();
    // Bytes have arrived by now, yet they do not start the time-out again: it runs over the whole
    // exchange, from sending to the last byte.
    ASSERT_TRUE(PumpUntil([&] { return request.Progress().download > 0; }));
    Clock().Advance(3s);
    EXPECT_FALSE(request.IsDone());
    Clock().Advance(1ms);
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Reply().error, "Request timeout");
}

}  // namespace
}  // namespace engine
