/*
 * Tests the networking layer from a raw socket up to the online status, with one layer at a time
 * replaced by a double that the test steers. Manual requests stand below the queue and the status,
 * canned or steered proxies below the engine's requests, and held sockets below the transport. The
 * doubles end an operation when told to, while StepFor moves time on, so time-outs, retries and
 * pauses can be checked without waiting for them. A few tests use a real loopback server or a
 * closed port instead. The fixtures call Build in their constructors, before they ask for a
 * service with Get.
 */
#include <mutex>

#include "kit/net/NetPackage.h"
#include "kit/net/clients/QueuedWebClient.h"
#include "kit/net/clients/WebClientNoOp.h"
#include "kit/net/clients/WebRequestManual.h"
#include "kit/net/engine/EngineWebClient.h"
#include "kit/net/engine/EngineWebRequest.h"
#include "kit/net/profiling/NetworkProfiling.h"
#include "kit/net/status/NetStatus.h"
#include "kit/net/status/NetUtils.h"
#include "kit/net/status/ReachabilityNetStatus.h"
#include "kit/net/transport/TcpTransport.h"
#include "tests/support/Pinned.h"
#include "tests/support/http/HttpServer.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva {
namespace {

using namespace std::chrono_literals;

// The error info is dereferenced without a check, so a failed result passed here must carry one.
// That a success has a text too lets one EXPECT_EQ report what came instead of the expected error.
std::string MessageOf(const Result<>& result) {
    return result.IsSuccessful() ? "success" : result.GetErrorInfo()->Message();
}

// A result and a request under way hold their request as a shared_ptr, so none may be made outside one.
static_assert(!std::is_constructible_v<WebRequestManual, WebMethod, std::string, WebBody>);
static_assert(!std::is_constructible_v<EngineWebRequest, WebRewriteHook, const NetSettings&,
                                       std::shared_ptr<ThreadDispatcherBase>, EngineWebRequestProxyFactory>);
static_assert(!std::is_constructible_v<EngineWebRequestWrapper, std::string, WebMethod, const WebHeaders&,
                                       const WebBody&, const EngineWebRequestProxyFactory&>);
// Nor copied: a copy would belong to no shared_ptr. The same holds for what forwards their events, weakly.
static_assert(test::Pinned<WebRequestManual> && test::Pinned<EngineWebRequest> &&
              test::Pinned<EngineWebRequestWrapper> && test::Pinned<QueuedWebClient> && test::Pinned<EngineWebClient>);
static_assert(test::Pinned<NetStatus> && test::Pinned<ReachabilityNetStatus> && test::Pinned<TcpTransport>);

/// Makes manual requests whose outcome the test sets after they were sent.
class ManualClient final : public WebClientBase {
public:
    // The test's list and the caller share the request, so the test can still set an outcome after
    // the code under test has let go of its own pointer. Events are forwarded before the request
    // is handed out, so none raised by its sender is missed.
    WebRequestPtr CreateRequest(WebMethod method, const std::string& url, WebBody payload) override {
        auto request = WebRequestManual::Create(method, url, std::move(payload));
        ForwardEvents(*request);
        return made.emplace_back(std::move(request));
    }
    // The form fields are dropped and the request becomes a POST without a payload, so a test
    // cannot check a form's content through this client.
    WebRequestPtr CreateRequest(const std::string& url, const std::optional<FormFields>&) override {
        return CreateRequest(WebMethod::Post, url, std::nullopt);
    }

    // Counts over the whole history: a request that has finished still counts as sent, one that
    // was created but not sent does not. The number of requests in flight is therefore this count
    // less those the test has ended.
    std::size_t SentCount() const {
        return std::ranges::count_if(made, [](const auto& request) { return request->HasSent(); });
    }

    // In order of creation and not pruned, so made[i] stays the same request for the whole test.
    std::vector<std::shared_ptr<WebRequestManual>> made;
};

class QueuedWebClientTest : public test::ServicesTest {
protected:
    // MakeClient reads the status and the dispatcher with Get, which needs the services built
    // first.
    QueuedWebClientTest() { Build(); }

    // A wait of zero makes the client fail requests at once while offline; a longer one lets them
    // queue for that time.
    std::shared_ptr<QueuedWebClient> MakeClient(base::TimeSpan wait = 5s) {
        NetSettings::Builder settings;
        settings.WebQueueWaitForInternetTimeoutTimeSpan = wait;
        return QueuedWebClient::Create(wrapped, Get<NetStatusBase>(), std::make_shared<NetSettings>(settings.Build()),
                                       Get<ThreadDispatcherBase>());
    }

    std::vector<base::Task<WebResult>> SendMany(QueuedWebClient& client, int count) {
        std::vector<base::Task<WebResult>> sent;
        for (int i = 0; i < count; ++i)
            sent.push_back(
                client.CreateRequest(WebMethod::Get, "https://example.com/" + std::to_string(i), {})->Send());
        return sent;
    }

    const std::shared_ptr<ManualClient> wrapped = std::make_shared<ManualClient>();
};

// Runs the same steps with a wait of 5 seconds, where requests queue up first, and with none,
// where the first request fails on the spot.
TEST_F(QueuedWebClientTest, OfflineTheQueueHoldsAtMost256AndIsPurgedWhenNoConnectionComes) {
    for (const auto& [wait, reason] : {std::pair{5s, "No Internet connection after 00:00:05"},
                                       {0s, "No Internet connection, failing immediately."}}) {
        const auto client = MakeClient(wait);
        // With 257 requests, numbers 0 to 255 fill the 256 places and number 256 finds none.
        // Without a wait nothing is queued, so one request is enough.
        const auto sent = SendMany(*client, wait == 0s ? 1 : 257);
        int delayedCalls = 0;
        // The outcome depends on the round: a full queue has no place for the callback, so it is
        // not called even by the purge, while without a wait it is called at once.
        client->QueueDelayedRequest([&](bool) { ++delayedCalls; });
        if (wait > 0s) {
            // The overflow is reported straight away and to the newest request; the older ones
            // keep their places.
            EXPECT_EQ(MessageOf(sent.back().Result()), "QueuedRequest is overflown");
            // 4 seconds are short of the 5 allowed, and 2 more make 6, which is past them.
            StepFor(4s);
            EXPECT_FALSE(sent.front().IsDone());
            StepFor(2s);
        }
        ASSERT_TRUE(sent.front().IsDone());
        EXPECT_EQ(MessageOf(sent.front().Result()), std::string("Purging all web requests: ") + reason);
        // A purged request was not sent, so its caller may try it again.
        EXPECT_TRUE(sent.front().Result().IsRetryable);
        EXPECT_EQ(delayedCalls, wait > 0s ? 0 : 1) << "the full queue drops the callback";
        EXPECT_EQ(wrapped->SentCount(), 0u);
        client->Dispose();
    }
}

// No wait is allowed, so the request is scheduled and marked as failed within Send, and both log
// lines are there to check. The last check covers the whole log, so the secret must not turn up in
// another line either.
TEST_F(QueuedWebClientTest, LogsTheAddressesOfItsRequestsWithoutTheirSecrets) {
    const auto client = MakeClient(0s);
    const auto sent = client->CreateRequest(WebMethod::Get, "https://example.com/call?token=hush", {})->Send();
    ASSERT_TRUE(sent.IsDone());
    EXPECT_THAT(Log(),
                testing::Contains(testing::HasSubstr("Scheduling request to: https://example.com/call?token=***")));
    EXPECT_THAT(Log(), testing::Contains(testing::HasSubstr("Marking request to https://example.com/call?token=***")));
    EXPECT_THAT(Log(), testing::Not(testing::Contains(testing::HasSubstr("hush"))));
}

// Follows 13 requests through the queue: 12 that are to be sent and one that is disposed while it
// waits. The client is offline at first, so they are all queued before the first is sent.
TEST_F(QueuedWebClientTest, OnlineItKeepsTenInFlightAndADisposedRequestGivesUpItsPlace) {
    const auto client = MakeClient();
    std::vector<WebRequestEventArgs> seen;
    const auto subscription = client->OnSuccess.Subscribe([&](const auto& args) { seen.push_back(args); });
    const auto sent = SendMany(*client, 12);
    // This request is queued last. Were it still counted after its disposal, the sent count at the
    // end would go past 12.
    const WebRequestPtr waiting = client->CreateRequest(WebMethod::Get, "https://example.com/disposed", {});
    const auto disposedTask = waiting->Send();
    waiting->Dispose();
    EXPECT_EQ(MessageOf(disposedTask.Result()), "QueuedRequest is disposed");

    GoOnline();
    client->QueueDelayedRequest([](bool) {});  // Wakes the queue up.
    // Ten of the twelve go out together; the other two wait for a place.
    EXPECT_EQ(wrapped->SentCount(), 10u);
    // One end frees one place, so the eleventh request goes out within this call: 10 + 1 = 11.
    // That sent[0] ends with made[0] also shows that the queue keeps the order of sending.
    wrapped->made[0]->SetSuccess(std::make_shared<BasicWebResponse>(200, "ok"));
    ASSERT_TRUE(sent[0].IsDone());
    EXPECT_TRUE(sent[0].Result().IsSuccessful());
    // A listener on the queue and the holder of the result must see the same request object, the
    // one the queue handed out, and not the wrapped client's.
    EXPECT_EQ(sent[0].Result().Request.get(), seen.at(0).Request.get()) << "the queued request stands for the other";
    EXPECT_EQ(wrapped->SentCount(), 11u);
    // Ends requests 1 to 10, the ten now in flight. made[10] exists because the success above let
    // it out, and the first failure here lets out made[11], so the count reaches 12 and stays
    // there.
    for (int i = 1; i < 11; ++i) wrapped->made[i]->SetError(false, WebError::Status, "no");
    EXPECT_EQ(wrapped->SentCount(), 12u);
    EXPECT_EQ(MessageOf(sent[3].Result()), "no");
    // Disposing the wrapped request ends the queued one as canceled, so its task does not stay
    // open.
    wrapped->made[11]->Dispose();
    EXPECT_EQ(sent[11].Result().ErrorValue().ErrorType, WebError::Canceled);
}

TEST_F(QueuedWebClientTest, TheNoOpClientFailsEveryRequestAndTheStatusStaysOffline) {
    const auto noOp = std::make_shared<WebClientNoOp>();
    // The status follows the client's events, so it has to be created before the request is sent.
    const auto status = NetStatus::Create(noOp, Get<ThreadDispatcherBase>(), NetSettings());
    std::vector<std::string> events;
    const auto started = noOp->OnRequestStarted.Subscribe([&](const auto&) { events.push_back("started"); });
    const auto failed = noOp->OnError.Subscribe(
        [&](const auto& args) { events.push_back(base::ToText(args.Result->ErrorValue().ErrorType)); });
    const WebResult result = noOp->CreateRequest(WebMethod::Post, "https://example.com", "{}")->Send().Result();
    EXPECT_EQ(MessageOf(result), "WebClientNoOp always returning WebError.NoInternet");
    EXPECT_FALSE(result.IsRetryable);
    // The start is announced although nothing goes out, so listeners that pair a start with an end
    // stay balanced.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "NoInternet"}));
    EXPECT_FALSE(status->IsOnline());
    // Being offline is a finding too: code that waits for the first check is released although the
    // status did not go online.
    EXPECT_TRUE(status->WaitForFirstCheck().IsDone());

    // With one service missing the package gives out none: the client and the transport factory
    // are null although both were passed in.
    const NetContainerPackage incomplete(noOp, nullptr, status, std::make_shared<TcpTransportFactory>());
    EXPECT_EQ(incomplete.WebClient(), nullptr);
    EXPECT_EQ(incomplete.TransportFactory(), nullptr);

    // Drops what was logged up to here, so that the check below sees just the problems of the next
    // line.
    ClearLog();
    // Creating a status without its services does not throw. It logs one problem for each missing
    // argument, in the order of the parameters.
    const auto unfollowed = NetStatus::Create(nullptr, nullptr, NetSettings());
    EXPECT_THAT(Problems(),
                testing::ElementsAre(testing::HasSubstr("webClient"), testing::HasSubstr("threadDispatcher")));
}

// The status under test learns about the network from the events of `client`. The tests raise
// these events themselves, so no request has to be sent.
class NetStatusTest : public test::ServicesTest {
protected:
    NetStatusTest() {
        Build();
        status = NetStatus::Create(client, Get<ThreadDispatcherBase>(), NetSettings());
    }

    // Takes the event as a pointer to member, so one helper serves success and error. The request
    // in the event is the one in the result, as it is for a request that really ended.
    void Finish(WebRequestEvent WebRequestEvents::*outcome, const WebResult& result) {
        ((*client).*outcome).Raise({result, result.Request});
    }

    // Initialized before the constructor's body runs, which hands it to the status.
    const std::shared_ptr<ManualClient> client = std::make_shared<ManualClient>();
    std::shared_ptr<NetStatus> status;
};

// Takes one call from its start through lagging to an answer and then to a lost connection. The
// answer is a 500 on purpose: a server that reports an error has been reached all the same.
TEST_F(NetStatusTest, AnAnswerMeansOnlineAndALateOneMeansLagging) {
    std::vector<std::string> events;
    // The name is copied into the callback because the argument is gone by the time an event is
    // raised; `events` is captured by reference and must outlive the subscriptions.
    const auto record = [&](std::string name) { return [&events, name] { events.push_back(name); }; };
    const base::Subscription subscriptions[] = {status->ConnectionUpdated.Subscribe(record("updated")),
                                                status->FirstCheckPerformed.Subscribe(record("first")),
                                                status->WentOnline.Subscribe(record("online"))};
    const auto online = status->WaitUntilOnline();
    const WebRequestPtr file = client->CreateRequest(WebMethod::Get, "file:///tmp/x", {});
    const WebRequestPtr call = client->CreateRequest(WebMethod::Get, "https://example.com", {});
    // The point where a call counts as late lies near half of its time-out: of 15 seconds half is
    // 7.5, so 7.4 seconds is not lagging yet and 7.6 is.
    call->SetTimeoutTimeSpan(15s);

    client->OnRequestStarted.Raise({std::nullopt, call});
    StepFor(7400ms);
    EXPECT_FALSE(status->IsLagging());
    StepFor(200ms);
    EXPECT_TRUE(status->IsLagging());
    Finish(&WebRequestEvents::OnSuccess, WebResult(file, nullptr));
    EXPECT_FALSE(online.IsDone()) << "a file proves nothing about the network";
    EXPECT_TRUE(status->IsLagging());

    const auto answered = std::make_shared<BasicWebResponse>(500, "");
    // The first answer raises three events, in this order: updated, first, online. The success
    // after it finds the status online already and adds just another updated, which makes four.
    Finish(&WebRequestEvents::OnError, WebResult(call, answered, false, WebError::Status, "HTTP 500"));
    Finish(&WebRequestEvents::OnSuccess, WebResult(call, answered));
    EXPECT_TRUE(online.IsDone());
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "first", "online", "updated"}));

    // Offline replaces lagging; the two are not reported together.
    Finish(&WebRequestEvents::OnError, WebResult::Retryable(call, WebError::NoInternet, "offline"));
    EXPECT_FALSE(status->IsOnline());
    EXPECT_FALSE(status->IsLagging());
}

TEST_F(NetStatusTest, DisposalGoesOfflineAndSaysSo) {
    // Disposal must have something to change: a status that is offline already would have no
    // reason to announce it.
    status->SetIsOnline(true);
    int wentOffline = 0;
    const base::Subscription subscription = status->WentOffline.Subscribe([&] { ++wentOffline; });
    // Removes the line about going online, so that the log can be compared as exactly one entry.
    ClearLog();

    status->Dispose();
    EXPECT_EQ(wentOffline, 1);
    EXPECT_THAT(Log(), testing::ElementsAre(testing::EndsWith("Went offline.")));
}

TEST_F(NetStatusTest, AnErrorWithoutAResponseWithAStatusIsNoAnswerSoItCannotSetTheStatusOnline) {
    const WebRequestPtr call = client->CreateRequest(WebMethod::Get, "https://example.com", {});
    using enum WebError;
    // None of these errors shows whether the network is there: a request can be canceled or
    // malformed on a perfect connection. So they must leave even the first check open.
    for (const WebError error : {NetworkingError, Canceled, UnknownError, BadRequest})
        Finish(&WebRequestEvents::OnError, WebResult::Retryable(call, error, "no answer"));
    WebRequestEventArgs withoutResult{WebResult(call, nullptr), call};
    withoutResult.Result.reset();  // What the result leaves behind is not to be read.
    client->OnError.Raise(withoutResult);
    EXPECT_FALSE(status->IsOnline());
    EXPECT_FALSE(status->WaitForFirstCheck().IsDone());
    EXPECT_THAT(Problems(), testing::IsEmpty());

    // What counts is the response with its status, not the kind of error: the same UnknownError
    // that proved nothing above takes the status online once a 404 comes with it.
    Finish(&WebRequestEvents::OnError,
           WebResult(call, std::make_shared<BasicWebResponse>(404, ""), false, UnknownError, "odd"));
    EXPECT_TRUE(status->IsOnline());
    // The rule holds the other way round as well: without an answer an online status stays as it
    // is.
    Finish(&WebRequestEvents::OnError, WebResult::Retryable(call, Canceled, "no answer"));
    client->OnError.Raise({std::nullopt, call});
    EXPECT_TRUE(status->IsOnline()) << "nor offline";
}

/// Resolves every name to 127.0.0.1, and counts the look-ups. While `holding`, the answers wait for Release().
struct LoopbackResolver final : IDnsResolver {
    using Addresses = std::vector<base::IpAddress>;

    // Counts the look-up even if its answer is held back, so a test can tell how many checks have
    // begun before one of them ends.
    base::Task<Addresses> GetHostAddressesAsync(const std::string&) override {
        ++lookups;
        const std::lock_guard lock(mutex);
        if (!holding) return base::CompletedTask(Addresses{{.text = "127.0.0.1"}});
        return held.emplace_back().GetTask();
    }

    // Turns `holding` off and takes the waiting answers under one lock, so a look-up that comes in
    // meanwhile is either among them or answered directly. The answers are given after the lock is
    // released: code that continues from one may look up another name, and that would wait forever
    // on a mutex this thread still holds.
    void Release() {
        std::vector<base::TaskCompletionSource<Addresses>> answers;
        {
            const std::lock_guard lock(mutex);
            holding = false;
            answers.swap(held);
        }
        for (const auto& answer : answers) answer.TrySetResult(Addresses{{.text = "127.0.0.1"}});
    }

    // Atomic because it is raised before the lock is taken and read by the tests without it.
    std::atomic<int> lookups = 0;
    std::mutex mutex;
    bool holding = false;
    std::vector<base::TaskCompletionSource<Addresses>> held;
};

TEST_F(NetStatusTest, AnActiveCheckConnectsToTheCheckHostAndAnotherCheckEndsItOffline) {
    const test::ClosedPort closed;
    const auto resolver = std::make_shared<LoopbackResolver>();
    const auto probing = [&](int port) {
        NetSettings::Builder settings;
        settings.ActiveCheckUrl = "probe.example";
        settings.ActiveCheckPort = port;
        return NetStatus::Create(client, Get<ThreadDispatcherBase>(), settings.Build(), resolver);
    };

    const auto reachable = probing(server.Port());
    resolver->holding = true;  // So that the first check is still under way when the second begins.
    // Stays under way because its look-up is held. The next call must end it with false instead of
    // leaving two checks to race for the status.
    const auto overtaken = reachable->ActiveCheck();
    const auto latest = reachable->ActiveCheck();
    ASSERT_TRUE(overtaken.IsDone());
    EXPECT_FALSE(overtaken.Result()) << "the earlier check ends offline at once";
    resolver->Release();
    EXPECT_TRUE(Await(latest));
    EXPECT_TRUE(reachable->IsOnline());

    // The server is still reachable, so the failure can come from this switch alone.
    reachable->ForceFailPeriodicCheck = true;
    EXPECT_FALSE(Await(reachable->ActiveCheck()));
    EXPECT_FALSE(reachable->IsOnline());

    const auto refused = probing(closed.Port());
    // Set online first, so that being offline below is the work of the refused connection and not
    // the state it began in.
    refused->SetIsOnline(true);
    EXPECT_FALSE(Await(refused->ActiveCheck()));
    EXPECT_FALSE(refused->IsOnline());
}

TEST_F(NetStatusTest, ThePeriodicCheckRunsAtOnceAndThenAfterEachPauseUntilStopped) {
    const auto resolver = std::make_shared<LoopbackResolver>();
    NetSettings::Builder settings;
    settings.ActiveCheckUrl = "probe.example";
    settings.ActiveCheckPort = server.Port();
    const auto probing = NetStatus::Create(client, Get<ThreadDispatcherBase>(), settings.Build(), resolver);
    bool ranInTime = false;
    // The callback's argument tells whether the connection came within the 5 seconds. `ranInTime`
    // starts as false, so just a call with true can satisfy the check.
    const auto waiting = probing->RunWhenOnline([&](bool inTime) { ranInTime = inTime; }, 5s);

    probing->StartPeriodicCheck();
    // A second start while the check runs must not begin another round: one look-up, not two.
    probing->StartPeriodicCheck();
    EXPECT_EQ(resolver->lookups, 1);
    ASSERT_TRUE(PumpUntil([&] { return probing->IsOnline(); }));
    Await(waiting);
    EXPECT_TRUE(ranInTime);

    // Nothing happens in 9 seconds and one more check has run after 11, so the default pause ends
    // in between.
    StepFor(9s);
    EXPECT_EQ(resolver->lookups, 1);
    StepFor(2s);
    EXPECT_EQ(resolver->lookups, 2);
    probing->StopPeriodicCheck();
    // Long enough for two more rounds, had the stop not taken effect.
    StepFor(30s);
    EXPECT_EQ(resolver->lookups, 2);

    // Starts as true, the opposite of what is expected, so that a callback that is not called
    // fails the test.
    bool ranLate = true;
    probing->SetIsOnline(false);
    const auto timedOut = probing->RunWhenOnline([&](bool inTime) { ranLate = inTime; }, 5s);
    StepFor(6s);
    EXPECT_TRUE(timedOut.IsDone());
    EXPECT_FALSE(ranLate);
}

TEST(ReachabilityNetStatus, RaisesOneEventForEachKindOfChange) {
    using enum engine::NetworkReachability;
    auto reachability = NotReachable;
    // The status asks the function at each check, and the function reads the variable by
    // reference, so assigning to it is how the test changes the network.
    const auto status = std::make_shared<ReachabilityNetStatus>([&] { return reachability; }, NetSettings(), nullptr);
    std::vector<std::string> events;
    const base::Subscription subscriptions[] = {
        status->LostReachability.Subscribe([&] { events.push_back("lost"); }),
        status->GainedCarrierDataNet.Subscribe([&] { events.push_back("carrier"); }),
        status->GainedLocalAreaNet.Subscribe([&] { events.push_back("local"); })};
    // Events mark changes, not states. From unreachable the steps give local, carrier and lost,
    // and the repeated NotReachable gives nothing: four checks, three events. Going from local to
    // carrier is announced although the status stays online throughout.
    for (const auto next : {ReachableViaLocalAreaNetwork, ReachableViaCarrierDataNetwork, NotReachable, NotReachable}) {
        reachability = next;
        status->ActiveCheck();
        EXPECT_EQ(status->IsOnline(), next != NotReachable);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"local", "carrier", "lost"}));
}

/// Answers every attempt at once with the same reply.
class CannedProxy final : public IEngineWebRequestProxy {
public:
    // `onSend` runs inside Send, which lets a test make time pass during the exchange.
    explicit CannedProxy(engine::WebReply reply, std::function<void()> onSend = {})
        : _reply(std::move(reply)), _onSend(std::move(onSend)) {}

    void InitializeEngineWebRequestProxy(const std::string&, const std::string&) override {}
    void SetUploadedBytes(const std::string&) override {}
    void SetRequestHeader(const std::string&, const std::string&) override {}
    int Timeout() const override { return 0; }
    void SetTimeout(int) override {}
    void Send() override {
        if (_onSend) _onSend();
    }
    engine::WebProgress Progress() const override { return {}; }
    // Done from the beginning, so the request can read the reply as soon as it looks; no test has
    // to finish the exchange.
    bool IsDone() override { return true; }
    bool IsTimedOut() override { return false; }
    engine::WebReply Reply() const override { return _reply; }

private:
    const engine::WebReply _reply;
    const std::function<void()> _onSend;
};

class EngineWebRequestTest : public test::ServicesTest {
protected:
    EngineWebRequestTest() { Build(); }

    // What one exchange showed, from three sides: the result given to the caller, the request's
    // own reports of an error, and the client's error event.
    struct Outcome {
        WebResult result;
        // Proxies made, which equals the number of tries, as a retry gets a new proxy.
        int attempts = 0;
        // One entry for each low-level error the request reported, in order, telling whether it
        // meant to try again.
        std::vector<bool> willRetry;
        int errorEvents = 0;
    };

    // Sends one request to a client whose proxies all give `reply`, waits for the end and gathers
    // what was seen. The counts are read after Await, when the retries are over.
    Outcome Exchange(const engine::WebReply& reply, const std::string& url = "https://example.com/call",
                     const std::function<void()>& onSend = {}) {
        const auto client = std::make_shared<EngineWebClient>(NetSettings(), Get<ThreadDispatcherBase>());
        // Owned by the factory as well, so counting stays valid however long the factory is kept.
        auto attempts = std::make_shared<int>(0);
        client->CreateEngineWebRequestProxy = [reply, attempts, onSend] {
            ++*attempts;
            return std::make_unique<CannedProxy>(reply, onSend);
        };
        int errorEvents = 0;
        const auto counting = client->OnError.Subscribe([&](const auto&) { ++errorEvents; });
        // The cast gives access to OnInternalWebError, which the general request type does not
        // offer here. The address is set afterwards, so that an empty one can be tried too.
        const auto request = std::static_pointer_cast<EngineWebRequest>(client->CreateRequest(WebMethod::Get, "x", {}));
        request->SetUrl(url);
        std::vector<bool> willRetry;
        const auto subscription =
            request->OnInternalWebError.Subscribe([&](const auto& args) { willRetry.push_back(args.WillRetry); });
        const WebResult result = Await(request->Send());
        return {result, *attempts, willRetry, errorEvents};
    }
};

TEST_F(EngineWebRequestTest, ClassifiesWhatTheEngineReports) {
    using enum WebError;
    struct Case {
        engine::WebReply reply;
        WebError error;
        bool retryable;
        int status;
        std::optional<std::string> body;
    };
    // The status comes from responseCode or, where none is given, from the "STATUS" header (503)
    // or the number that begins the error text (404). A body is kept for a success and for a
    // Status error, where it is "" if nothing came; for the other errors it is absent, even if the
    // reply had one, as in the second case.
    const Case cases[] = {
        {{.responseCode = 200, .headers = {{"A", "b"}}, .body = "ok"}, None, false, 200, "ok"},
        {{.error = "odd", .responseCode = 200, .body = "ok"}, UnknownError, false, 200, std::nullopt},
        {{.error = "-1001,timed out"}, Timeout, true, 0, std::nullopt},
        {{.error = "x", .headers = {{"STATUS", "HTTP/1.1 503 Service Unavailable"}}}, Status, true, 503, ""},
        {{.error = "404: Not Found", .body = "gone"}, Status, false, 404, "gone"},
        {{.error = "Could not resolve host: example.com"}, NoDns, true, 0, std::nullopt},
        {{.error = "Network is unreachable"}, NoInternet, true, 0, std::nullopt},
        {{.error = "HTTP 500", .responseCode = 500, .body = "{}"}, Status, false, 500, "{}"},
        {{.error = std::string(engine::WebErrors::kResponseTooLarge), .responseCode = 200},
         NetworkingError,
         true,
         200,
         std::nullopt},
    };
    for (const auto& [reply, error, retryable, status, body] : cases) {
        const Outcome outcome = Exchange(reply);
        const std::string label = reply.error.value_or("no error");
        // IsRetryable is advice to the caller. The request itself repeats none of these, not even
        // those marked as worth retrying.
        EXPECT_EQ(outcome.attempts, 1) << label;
        EXPECT_EQ(outcome.result.PeekSuccessful() ? None : outcome.result.ErrorValue().ErrorType, error) << label;
        EXPECT_EQ(outcome.result.IsRetryable, retryable) << label;
        // A response is there even if no server answered; its status is then 0.
        ASSERT_TRUE(outcome.result.Response) << label;
        EXPECT_EQ(outcome.result.Response->Status(), status) << label;
        EXPECT_EQ(outcome.result.Response->Text(), body) << label;
    }
    // The header is stored as "A" and found as "a": names are compared without regard to case.
    EXPECT_EQ(Exchange({.responseCode = 200, .headers = {{"A", "b"}}}).result.Response->GetHeader("a"), "b");
}

TEST_F(EngineWebRequestTest, TheLimitOfAnAnswerIsASettingAndAnAnswerPastItStillProvesTheNetwork) {
    server.Always("/call", {.body = "hello"});
    // "hello" has 5 bytes: a limit of 5 lets it through, so the limit itself is still allowed, and
    // 4 turns it into a NetworkingError.
    for (const std::size_t limit : {5, 4}) {
        NetSettings::Builder settings;
        settings.MaxResponseSize = limit;
        const auto client = std::make_shared<EngineWebClient>(settings.Build(), Get<ThreadDispatcherBase>());
        const auto status = NetStatus::Create(client, Get<ThreadDispatcherBase>(), NetSettings());
        const WebResult result = Await(client->CreateRequest(WebMethod::Get, server.Url("/call"), {})->Send());
        EXPECT_EQ(result.PeekSuccessful() ? WebError::None : result.ErrorValue().ErrorType,
                  limit == 5 ? WebError::None : WebError::NetworkingError);
        // A NetworkingError without a response would leave the status offline. Here the error
        // carries the server's status, which is proof enough.
        EXPECT_TRUE(status->IsOnline()) << limit;
    }
    // One request for each limit: an answer that is too large is not fetched again.
    EXPECT_EQ(server.Requests("/call").size(), 2u);
}

TEST_F(EngineWebRequestTest, ATransferThatRanOutOfTimeIsATimeoutWorthRetryingBeforeTheRequestsOwnTimeOut) {
    // The clock does not move here, so the time-out comes from the transfer's error text alone.
    // Unlike the low-level errors that are repeated, it ends the request after one attempt.
    const Outcome outcome = Exchange({.error = std::string(engine::WebErrors::kTimeout)});
    EXPECT_EQ(outcome.result.ErrorValue().ErrorType, WebError::Timeout);
    EXPECT_TRUE(outcome.result.IsRetryable);
    EXPECT_EQ(outcome.attempts, 1);
}

TEST_F(EngineWebRequestTest, ASecureConnectionThatFailsIsAnSslErrorSoThatItTakesTheStatusOffline) {
    for (const std::string& error :
         {std::string(engine::WebErrors::kSsl), std::string("javax.net.ssl.SSLHandshakeException: no"),
          std::string("javax.net.ssl.SSLException: SSL handshake aborted")}) {
        const auto client = std::make_shared<EngineWebClient>(NetSettings(), Get<ThreadDispatcherBase>());
        client->CreateEngineWebRequestProxy = [error] {
            return std::make_unique<CannedProxy>(engine::WebReply{.error = error});
        };
        const auto status = NetStatus::Create(client, Get<ThreadDispatcherBase>(), NetSettings());
        // Online beforehand, so that the check at the end shows the error taking the status down.
        status->SetIsOnline(true);
        const WebResult result = Await(client->CreateRequest(WebMethod::Get, "https://example.com/call", {})->Send());
        EXPECT_EQ(result.ErrorValue().ErrorType, WebError::SslError) << error;
        EXPECT_TRUE(result.IsRetryable) << error;
        EXPECT_FALSE(status->IsOnline()) << error;
    }
}

TEST_F(EngineWebRequestTest, RetriesALowLevelErrorThreeTimesAndRefusesWhatCannotBeSent) {
    for (const std::string& error :
         {std::string("-1009,The Internet connection appears to be offline."), std::string(engine::WebErrors::kSsl)}) {
        const Outcome outcome = Exchange({.error = error});
        // One first attempt and three retries make four. Each reports its error, and the last one
        // says that no other follows. Listeners on the client hear just the final failure, once.
        EXPECT_EQ(outcome.attempts, 4) << error;
        EXPECT_EQ(outcome.willRetry, (std::vector{true, true, true, false})) << error;
        EXPECT_EQ(MessageOf(outcome.result), "Gave up retrying after low-level network error: " + error);
        EXPECT_TRUE(outcome.result.IsRetryable);
        EXPECT_EQ(outcome.errorEvents, 1) << error;
    }
    // The exchange takes longer than the request's whole time-out, so no retry goes out.
    const Outcome late = Exchange({.error = std::string(engine::WebErrors::kSsl)}, "https://example.com/call",
                                  [this] { Clock().Advance(16s); });
    // Sending moves the clock on by 16 seconds, past the 15 the request has. The time-out wins
    // over the SSL error in the result, and the client's error event is not raised.
    EXPECT_EQ(late.attempts, 1);
    EXPECT_EQ(late.result.ErrorValue().ErrorType, WebError::Timeout);
    EXPECT_EQ(MessageOf(late.result), "Request timed out after 15 seconds.");
    EXPECT_EQ(late.errorEvents, 0);
    const Outcome noUrl = Exchange({}, "");
    // Without an address the request fails before a proxy is made.
    EXPECT_EQ(noUrl.attempts, 0);
    EXPECT_EQ(noUrl.result.ErrorValue().ErrorType, WebError::UnknownError);
    EXPECT_TRUE(noUrl.result.IsRetryable);
}

/// An exchange that finishes, and makes progress, when the test says so.
class SteeredProxy final : public IEngineWebRequestProxy {
public:
    // Shared by the test and the proxies, since a proxy belongs to the code under test and is out
    // of the test's reach. Proxies made from one State overwrite each other's address, so a test
    // has to read it before it sends the next request.
    struct State {
        std::string url;
        WebHeaders headers;
        bool done = false;
        float progress = 0;
    };

    explicit SteeredProxy(std::shared_ptr<State> state) : _state(std::move(state)) {}

    void InitializeEngineWebRequestProxy(const std::string& url, const std::string&) override { _state->url = url; }
    void SetUploadedBytes(const std::string&) override {}
    void SetRequestHeader(const std::string& name, const std::string& value) override {
        _state->headers.Set(name, value);
    }
    int Timeout() const override { return 0; }
    void SetTimeout(int) override {}
    void Send() override {}
    engine::WebProgress Progress() const override { return {.download = _state->progress}; }
    bool IsDone() override { return _state->done; }
    bool IsTimedOut() override { return false; }
    engine::WebReply Reply() const override { return {.responseCode = 200, .body = "ok"}; }

private:
    const std::shared_ptr<State> _state;
};

TEST_F(EngineWebRequestTest, HoldsAFinishedExchangeAndGivesUpOnOneThatMakesNoProgress) {
    const auto state = std::make_shared<SteeredProxy::State>();
    const auto client = std::make_shared<EngineWebClient>(NetSettings(), Get<ThreadDispatcherBase>());
    client->CreateEngineWebRequestProxy = [state] { return std::make_unique<SteeredProxy>(state); };
    // The hook changes the request itself. The proxy must be given the new address and header,
    // which shows that the hook runs before the exchange is set up.
    client->SetRewriteHook([](WebRequestBase& request) {
        request.SetUrl(request.Url() + "?rewritten");
        request.Headers()["X-Rewritten"] = "yes";
    });

    // Set before the request is created, which takes the setting over from its client; later it is
    // lifted on the request alone.
    client->SetHoldCompletion(true);
    const WebRequestPtr held = client->CreateRequest(WebMethod::Get, "https://example.com/held", {});
    const auto heldResult = held->Send();
    // A request can be sent once. The second Send fails at once and leaves the first one running,
    // as its success below shows.
    const WebResult again = held->Send().Result();
    EXPECT_EQ(again.ErrorValue().ErrorType, WebError::UnknownError);
    EXPECT_THAT(MessageOf(again), testing::HasSubstr("sent"));
    state->done = true;
    // The exchange is finished, so the hold is all that keeps the result back.
    StepFor(2s);
    EXPECT_FALSE(heldResult.IsDone());
    held->SetHoldCompletion(false);
    Step(2);
    ASSERT_TRUE(heldResult.IsDone());
    EXPECT_TRUE(heldResult.Result().IsSuccessful());
    EXPECT_EQ(state->url, "https://example.com/held?rewritten");
    ASSERT_TRUE(state->headers.Find("X-Rewritten"));
    EXPECT_EQ(*state->headers.Find("X-Rewritten"), "yes");

    // The client's own hold is still on and would keep back the next request as well.
    client->SetHoldCompletion(false);
    // The next proxy shares this State and would otherwise be finished from the start.
    state->done = false;
    const WebRequestPtr stalled = client->CreateRequest(WebMethod::Get, "https://example.com/stalled", {});
    stalled->SetProgressTimeoutTimeSpan(2s);
    const auto stalledResult = stalled->Send();
    // The limit counts from the last progress. After 1.5 seconds progress moves from 0 to 0.5, and
    // 1.5 seconds later the request is 3 seconds old but has been idle for 1.5, so it goes on. One
    // more second makes 2.5 idle seconds, more than the 2 allowed.
    StepFor(1500ms);
    state->progress = 0.5f;
    StepFor(1500ms);
    EXPECT_FALSE(stalledResult.IsDone()) << "progress puts the time-out off";
    StepFor(1s);
    ASSERT_TRUE(stalledResult.IsDone());
    EXPECT_EQ(stalledResult.Result().ErrorValue().ErrorType, WebError::ProgressTimeout);
    EXPECT_EQ(MessageOf(stalledResult.Result()), "Request made no progress for 2 seconds and timed out.");
    EXPECT_TRUE(stalledResult.Result().IsRetryable);
}

/// A socket whose operations end when the test says so.
class HeldTcpClient final : public TcpWrapperBase {
public:
    // Copies of a completion source share one outcome, so a result set on the factory's copy ends
    // the operations of this client.
    explicit HeldTcpClient(base::TaskCompletionSource<> pending) : _pending(std::move(pending)) {}
    bool Connected() const override { return true; }
    // Connecting and writing wait for the same source, so one call ends both. Reading does not
    // wait and would deliver "late", which a disposed transport must not pass on.
    base::Task<> BeginConnect(const std::string&, int) override { return _pending.GetTask(); }
    base::Task<std::string> BeginRead(std::size_t) override { return base::CompletedTask(std::string("late")); }
    base::Task<> BeginWrite(std::string) override { return _pending.GetTask(); }
    void Close() override {}

private:
    base::TaskCompletionSource<> _pending;
};

struct HeldTcpClientFactory final : TcpWrapperFactoryBase {
    std::unique_ptr<TcpWrapperBase> CreateNewTcpClient() const override {
        return std::make_unique<HeldTcpClient>(pending);
    }
    // Passed to each client made here; the test ends the clients' operations through it.
    base::TaskCompletionSource<> pending;
};

TEST(TcpTransportTest, WhatEndsAfterDisposalOrFailsToConnectIsNoSuccess) {
    const HeldTcpClientFactory factory;
    const auto transport = TcpTransportFactory::CreateTransport(factory);
    const auto connecting = transport->Connect("127.0.0.1", 1);
    const auto writing = transport->Write("bytes");
    // Both operations are still open. The socket reports success after this, and the transport
    // must answer with its disposal instead.
    transport->Dispose();
    factory.pending.TrySetResult();
    EXPECT_EQ(MessageOf(connecting.Result()), "TcpTransport is disposed");
    EXPECT_EQ(MessageOf(writing.Result()), "TcpTransport is disposed");
    // A read that begins after disposal is refused as well, although the socket would have had
    // data at once.
    EXPECT_EQ(MessageOf(transport->Read(std::make_shared<std::string>(4, ' '), 0, 4).Result()),
              "TcpTransport is disposed");

    const test::ClosedPort closed;
    // From here on a real socket is used, which is why the test waits in real time, for at most 10
    // seconds.
    const auto live = TcpTransportFactory().CreateTransport();
    const auto refused = live->Connect("127.0.0.1", closed.Port());
    ASSERT_TRUE(refused.Wait(10s));
    EXPECT_EQ(MessageOf(refused.Result()), base::Format("Error connecting to 127.0.0.1:{0}", closed.Port()));
}

TEST(TcpTransportTest, WritesATextWholeAndReadsTheAnswerIntoItsPlaceInTheBuffer) {
    test::HttpServer server;
    server.Enqueue("/greeting", {.body = "hello"});
    const auto transport = TcpTransportFactory().CreateTransport();
    EXPECT_FALSE(transport->Connected());
    const auto connected = transport->Connect("127.0.0.1", server.Port());
    ASSERT_TRUE(connected.Wait(10s));
    ASSERT_TRUE(connected.Result().IsSuccessful()) << MessageOf(connected.Result());
    EXPECT_TRUE(transport->Connected());

    // Written out by hand, as the transport knows nothing of HTTP. The empty line at the end
    // completes the request; without it the server would go on waiting for headers.
    const auto written = transport->Write("GET /greeting HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_TRUE(written.Wait(10s));
    EXPECT_TRUE(written.Result().IsSuccessful()) << MessageOf(written.Result());

    // 12 characters: the brackets mark the ends, at 0 and 11. A read of up to 8 bytes from offset
    // 1 may touch positions 1 to 8 and must leave both brackets alone.
    const auto buffer = std::make_shared<std::string>("[..........]");
    const auto read = transport->Read(buffer, 1, 8);
    ASSERT_TRUE(read.Wait(10s));
    ASSERT_TRUE(read.Result().IsSuccessful()) << MessageOf(read.Result());
    ASSERT_GT(read.Result().BytesRead, 0);
    // A socket may deliver fewer bytes than asked for, so just as many are compared as came in.
    EXPECT_EQ(buffer->substr(1, read.Result().BytesRead), std::string("HTTP/1.1").substr(0, read.Result().BytesRead));
    EXPECT_EQ(buffer->front(), '[');
    EXPECT_EQ(buffer->back(), ']');
    EXPECT_EQ(server.Requests("/greeting").size(), 1u) << "the answer comes after the whole request";
    // Offset 8 and length 8 would need 16 characters where the buffer has 12, so the read fails
    // instead of writing past the end.
    EXPECT_EQ(MessageOf(transport->Read(buffer, 8, 8).Result()), "Exception occured attempting to read.");
}

// The exact sums need a manager that has counted nothing before this test, as it is one instance
// for the whole process.
TEST(NetworkProfiling, CountsEachTransferInTotalPerAddressAndInTheScopeOfItsThread) {
    const auto manager = Profiling::NetworkScopeManager::NetworkScopeManagerInstance();
    ASSERT_TRUE(manager);
    manager->RegisterNetworkOutgoingTransfer("https://a.example/x?token=1", 10);
    manager->RegisterNetworkOutgoingTransfer("?only=query", 1);
    manager->RegisterNetworkIncomingTransfer(std::nullopt, 2);
    manager->RegisterNetworkIncomingTransfer("", 3);
    {
        const Profiling::NetworkScope scope("Leaderboards", "lb-1");
        manager->RegisterNetworkIncomingTransfer("https://a.example/x", 30);
        // Joined while the scope is still open, so the transfer falls into its lifetime and is
        // left out of it for its thread alone.
        std::thread([&] { manager->RegisterNetworkIncomingTransfer("https://b.example", 5); }).join();
    }
    manager->RegisterNetworkIncomingTransfer("https://a.example/x", 7);

    const auto result = manager->GetNetworkProfilingResult();
    // 2 + 3 + 30 + 5 + 7 = 47: the total takes in transfers with no address, from another thread
    // and outside the scope.
    EXPECT_EQ(result.TotalTrafficInfo.IncomingTransferredBytes, 47u);
    EXPECT_EQ(result.TotalTrafficInfo.OutgoingTransfers, 2u);
    std::vector<std::string> keys;
    for (const auto& url : result.UrlTrafficInfos) keys.push_back(url.Url);
    // Addresses are listed in the order they first appeared. The query is cut off, so both
    // directions of a.example share one entry, but an address that is nothing but a query stays
    // whole. A missing address is kept apart from an empty one, as "null".
    EXPECT_EQ(keys, (std::vector<std::string>{"https://a.example/x", "?only=query", "null", "", "https://b.example"}));
    const auto* scope = result.GetNetworkScopeInfo("Leaderboards");
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->NumberOfCalls, 1u);
    EXPECT_EQ(scope->TrafficInfo.IncomingTransferredBytes, 30u) << "not what another thread or a later call moved";
    // GoogleTest builds the name of the test's class from the suite and the test, so this caller
    // is the test itself; renaming the test changes the expected text.
    EXPECT_THAT(scope->TrafficInfo.TransferCallers().at(0), testing::StartsWith("NetworkProfiling_Counts"));
    EXPECT_EQ(Profiling::NetworkTrafficInfo().ToString(),
              "outgoing=0 bytes (0 transfers), incoming=0 bytes (0 transfers), outgoing_average=0 bytes, "
              "incoming_average=0 bytes");
    EXPECT_THAT(result.ToString(), testing::HasSubstr("Place: \"Leaderboards\" outgoing=0 bytes (0 transfers), "
                                                      "incoming=30 bytes (1 transfers)"));

    const auto summary = [&](bool concise) {
        return result.SummaryPayload(concise).At("networkProfiling").Get<base::Dictionary>();
    };
    EXPECT_EQ(summary(true).At("totalIncomingBytes"), base::Value(47));
    // The concise form has the totals but no list of addresses.
    EXPECT_FALSE(summary(true).Find("urls"));
    // Kept in a variable because `urls` refers into it; taken from a temporary, the reference
    // would be left dangling.
    const base::Dictionary full = summary(false);
    const base::List& urls = full.At("urls").Get<base::List>();
    ASSERT_EQ(urls.size(), 5u);
    // 30 inside the scope and 7 after it: the entry of an address counts both.
    EXPECT_EQ(urls[0].Get<base::Dictionary>().At("incomingBytes"), base::Value(37));
    EXPECT_TRUE(urls[0].Get<base::Dictionary>().Find("urlCallers"));

    manager->Dispose();
    EXPECT_EQ(Profiling::NetworkScopeManager::NetworkScopeManagerInstance(), nullptr);
    // With the manager gone, opening a scope is still allowed but has no effect: even while this
    // one lives, no scope counts as open.
    const Profiling::NetworkScope ignored("Later", "later-1");
    EXPECT_FALSE(Profiling::NetworkScope::IsNetworkScope());
}

// Despite its name, IsIPv4Address also accepts IPv6 texts such as "::1"; it refuses host names and
// incomplete addresses such as "1.2.3". The family follows suit and is IPv4 even for "::1".
TEST(NetUtils, AnAddressOfEitherFamilyIsReachedByIPv4) {
    for (const auto& [text, isAddress] :
         {std::pair{"10.0.0.1", true}, {"::1", true}, {"fe80::1", true}, {"example.com", false}, {"1.2.3", false}})
        EXPECT_EQ(NetUtils::IsIPv4Address(text), isAddress) << text;
    EXPECT_EQ(NetUtils::GetAddressFamilyFromHost("::1"), base::AddressFamily::IPv4);
}

}  // namespace
}  // namespace Qorva
