/*
 * Checks the messaging service from both ends: the exact HTTP request each call sends, and the
 * result or error its caller gets for a given reply. The fixture registers the messaging module,
 * builds the container and signs in, so a test starts with a session; replies are enqueued on the
 * fake server by a piece of the path before the call that consumes them. Outcome turns a result
 * into text, so that the error's enumerator and message are compared together. Preconditions are
 * checked by the absence of requests.
 */
#include "kit/platform/DeviceInformation.h"
#include "kit/services/messaging/MessagingPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::Messaging {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kOk = R"({"status":0})";

class MessagingServiceTest : public test::ServicesTest {
protected:
    MessagingServiceTest() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesMessaging>();
        Build(builder);
        // The identifier set here comes back as device_credential 31 when a push contact is saved.
        // The ids 70001 and 80002 in the expected paths belong to the signed-in player, since
        // those calls name none.
        SignIn()->SetDeviceIdentifier(31);
    }

    MessagingServiceBase& Messaging() { return *Get<MessagingPackageBase>()->Service(); }

    /// The error's name and message, or "success".
    template <typename TResult>
    static std::string Outcome(const TResult& result) {
        if (result.IsSuccessful()) return "success";
        return base::NameOf(result.ErrorValue()) + ": " + result.GetErrorInfo()->Message();
    }
};

TEST_F(MessagingServiceTest, EveryCallSendsItsRequest) {
    server.Always("messaging/", {.body = kOk});
    PushNotificationParameters::Builder pushBuilder;
    pushBuilder.TemplateId = 7;
    pushBuilder.TemplateParameters = base::Dictionary{{"name", "Ana"}};
    pushBuilder.ExtraData = base::OrderedMap<std::string, std::string>{{"k", "v"}};
    pushBuilder.AmazonOptions = PnOptionsAmazon{"group"};
    pushBuilder.AndroidOptions = PnOptionsAndroid{"fold"};
    // Badge and sound are set and the rest is not; the expected body shows that unset texts are
    // sent as null and unset flags as false.
    pushBuilder.IOSOptions = PnOptionsIOS{.Badge = 2, .Sound = "ping"};
    pushBuilder.Locale = "en_US";
    const PushNotificationParameters push = pushBuilder.Build();
    BasicNotificationParameters::Builder basicBuilder;
    basicBuilder.TemplateId = 8;
    const BasicNotificationParameters basic = basicBuilder.Build();
    const std::string device = DeviceInformation::DeviceUniqueIdentifier();
    const std::string client = std::to_string(base::ToUnderlying(DeviceInformation::GetClientId()));
    // The call is stored as a function, so nothing is sent until the loop runs it and requests
    // line up with cases by index.
    struct Case {
        std::function<bool()> call;
        std::string methodAndPath;
        std::string body;
    };
    const auto succeeds = [this](const auto& task) { return Await(task).IsSuccessful(); };
    const std::string app = "/messaging/v1/app/5000123/channel/";
    const Case cases[] = {
        {[&] {
             return succeeds(
                 Messaging().SavePushNotificationContact(PushNotificationPlatform::ApnsSandbox, "p", "t", "en_US"));
         },
         "PUT " + app + "pn/id/70001",
         R"({"client_id":)" + client + R"(,"device_id":")" + device +
             R"(","platform":"APNS_SANDBOX","product_id":"p","token":"t","locale":"en_US","device_credential":"31"})"},
        {[&] { return succeeds(Messaging().SendPushNotification(Pid(42), push)); }, "POST " + app + "pn/id/42/send",
         R"({"template_id":7,"params":{"name":"Ana"},"locale":"en_US","extra":{"k":"v"},)"
         R"("android":{"collapse_key":"fold"},"ios":{"action_loc_key":null,"badge":2,"category":null,)"
         R"("mutable":false,"silent":false,"sound":"ping"},"amazon":{"consolidation_key":"group"}})"},
        {[&] { return succeeds(Messaging().SaveEmailContact("a@b.c", "de_DE", false, "10.0.0.1")); },
         "PUT " + app + "email/id/70001", R"({"email":"a@b.c","locale":"de_DE","opt_out":1,"player_ip":"10.0.0.1"})"},
        {[&] { return succeeds(Messaging().SaveEmailContact("a@b.c", "de_DE", std::nullopt, std::nullopt)); },
         "PUT " + app + "email/id/70001", R"({"email":"a@b.c","locale":"de_DE"})"},
        {[&] { return succeeds(Messaging().SendEmail(Pid(42), basic)); }, "POST " + app + "email/id/42/send",
         R"({"template_id":8})"},
        {[&] { return succeeds(Messaging().SendA2U(Pid(43), basic)); }, "POST " + app + "a2u/id/43/send",
         R"({"template_id":8})"},
        {[&] { return succeeds(Messaging().SetConsentBackoff("a+b@c.d")); },
         "POST " + app + "email/address/a%2Bb%40c.d/backoff", ""},
        {[&] { return succeeds(Messaging().SetOptInStatus(true, std::nullopt)); },
         "POST " + app + "email/id/80002/optouts",
         R"({"apps":[{"app_id":"5000123","opt_out":0}],"global":{"opt_out":0}})"},
        {[&] { return succeeds(Messaging().SetOptInStatus(false, std::nullopt)); },
         "POST " + app + "email/id/80002/optouts", R"({"apps":[{"app_id":"5000123","opt_out":1}]})"},
    };
    // Request i must belong to case i, so each call has to send exactly one request; a stray one
    // would shift the comparisons after it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(cases[i].call()) << cases[i].methodAndPath;
        const test::HttpRequest request = server.Requests().at(i);
        EXPECT_EQ(request.method + " " + request.path, cases[i].methodAndPath);
        EXPECT_EQ(request.body, cases[i].body) << cases[i].methodAndPath;
        EXPECT_EQ(request.Header("Authorization"), "token the-session-token");
    }
}

TEST_F(MessagingServiceTest, TheServicesCodeNamesTheError) {
    const auto send = [&](std::string body) {
        server.Enqueue("send", {.body = std::move(body)});
        return Outcome(Await(Messaging().SendPushNotification(Pid(42), {})));
    };
    EXPECT_EQ(send(kOk), "success");
    EXPECT_EQ(send(R"({"status":1,"error":{"code":4047,"message":"slow down"}})"), "RequestThrottled: slow down");
    // A code without a name of its own gives Unknown, and the message shows it negated: 12 becomes
    // -12. Code 4047 is known and leaves the message as sent.
    EXPECT_EQ(send(R"({"status":1,"error":{"code":12,"message":"odd"}})"), "Unknown: [Unknown Error Code: -12] odd");
    server.Enqueue("pn/id", {.body = R"({"status":1,"error":{"code":407,"message":"gone"}})"});
    EXPECT_EQ(Outcome(Await(Messaging().SavePushNotificationContact(PushNotificationPlatform::Gcm, "p", "t", "en"))),
              "ResourceNotFound: gone");
    EXPECT_THAT(server.Requests().back().body, HasSubstr(R"("platform":"GCM")"));
}

TEST_F(MessagingServiceTest, ABatchGivesOneResultPerRecipient) {
    // Batch elements report with status_code, where a single reply uses status. One refused
    // recipient does not fail the call: it succeeds and holds one outcome per recipient, in order.
    server.Enqueue("batchsend",
                   {.body = R"({"data":[{"status_code":0},{"status_code":1,"error":{"code":9,"message":"no"}}]})"});
    const auto sent = Await(Messaging().SendBatchEmail(std::vector{Pid(1), Pid(2)}, {.TemplateId = 5}));
    ASSERT_TRUE(sent.IsSuccessful());
    EXPECT_EQ(Outcome(sent.SuccessValue().at(0)), "success");
    EXPECT_EQ(Outcome(sent.SuccessValue().at(1)), "Unknown: [Unknown Error Code: -9] no");
    // The shared parameters are repeated for each recipient, and the qid is added behind them.
    EXPECT_EQ(server.Requests("batchsend").at(0).body, R"([{"template_id":5,"qid":1},{"template_id":5,"qid":2}])");
    EXPECT_EQ(server.Requests("batchsend").at(0).path, "/messaging/v1/app/5000123/channel/email/batchsend");

    // Without data, or with an element that lacks status_code, no outcome can be assigned to a
    // recipient, so the whole call fails with Unknown.
    for (const char* reply : {R"({"status":0})", R"({"data":[{"status":0}]})"}) {
        server.Enqueue("batchsend", {.body = reply});
        EXPECT_EQ(
            Await(Messaging().SendBatchA2U(BatchParameters<BasicNotificationParameters>{{Pid(1), {}}})).ErrorValue(),
            SendBatchA2UError::Unknown)
            << reply;
    }
    // A failing HTTP status is told apart from an unreadable reply: InternalError here, Unknown
    // above.
    server.Enqueue("batchsend", {.status = 500});
    EXPECT_EQ(Await(Messaging().SendBatchPushNotification(std::vector{Pid(1)}, {})).ErrorValue(),
              SendBatchPushNotificationError::InternalError);
}

TEST_F(MessagingServiceTest, TheConsentAndTheOptInAreRead) {
    const auto consent = [&](std::string body) {
        server.Enqueue("consent", {.body = std::move(body)});
        const auto result = Await(Messaging().ShouldShowConsentPrompt("a@b.c", "1.2.3.4"));
        return result.IsSuccessful() ? std::string(result.SuccessValue().ShowConsent ? "ask" : "do not ask")
                                     : Outcome(result);
    };
    EXPECT_EQ(consent(R"({"status":0,"data":{"ask_consent":true}})"), "ask");
    // A missing flag is an error and not a silent no, and the message tells whether ask_consent or
    // the whole data block was absent.
    EXPECT_EQ(consent(R"({"status":0,"data":{}})"), "InternalError: unable to get ask_consent");
    EXPECT_EQ(consent(R"({"status":0})"), "InternalError: unable to parse data");
    EXPECT_EQ(consent(R"({"status":1,"error":{"code":5,"message":"busy"}})"),
              "InternalError: [Unknown Error Code: -5] busy");
    EXPECT_EQ(server.Requests("consent").at(0).body, R"({"email":"a@b.c","player_ip":"1.2.3.4"})");

    const auto optIn = [&](std::string data) {
        server.Enqueue("optouts", {.body = R"({"status":0,"data":)" + data + "}"});
        const auto result = Await(Messaging().GetOptInStatus(std::nullopt));
        return result.IsSuccessful() ? std::string(result.SuccessValue().OptIn ? "in" : "out") : Outcome(result);
    };
    // The global opt-out is read first: when it is 1 the answer is out, even though the first row
    // has no apps. When it is 0 the entry of app 5000123 decides, so the second row is out
    // although app 9 is opted in. A missing member there is an error with its own message; app 9
    // without opt_out is passed over, and that row fails because the own app is absent.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"global":{"opt_out":1}})", "out"},
        {R"({"global":{"opt_out":0},"apps":[{"app_id":"9","opt_out":0},{"app_id":"5000123","opt_out":1}]})", "out"},
        {R"({"global":{"opt_out":0},"apps":[{"app_id":"5000123","opt_out":0}]})", "in"},
        {R"({"global":{"opt_out":0},"apps":[{"app_id":"9"}]})",
         "InternalError: Didn't find app_id : 5000123 in the response."},
        {R"({"global":{"opt_out":0},"apps":[{"opt_out":0}]})", "InternalError: unable to parse  in apps"},
        {R"({"global":{"opt_out":0},"apps":[{"app_id":"5000123"}]})",
         "InternalError: unable to parse opt_out inside app_id : 5000123"},
        {R"({"global":{"opt_out":0}})", "InternalError: unable to parse list of apps"},
        {R"({"global":{}})", "InternalError: unable to parse opt_out inside global"},
        {R"({})", "InternalError: unable to parse global"},
    };
    for (const auto& [data, expected] : cases) EXPECT_EQ(optIn(data), expected) << data;
    EXPECT_EQ(server.Requests("optouts").at(0).method + server.Requests("optouts").at(0).path,
              "GET/messaging/v1/app/5000123/channel/email/id/80002/optouts");
}

TEST_F(MessagingServiceTest, AFailedPreconditionSendsNothing) {
    // The player's own authorisation names no other player.
    EXPECT_THAT(Outcome(Await(Messaging().SavePushNotificationContact(PushNotificationPlatform::Apns, "p", "t", "en",
                                                                      Qid(5), std::nullopt))),
                HasSubstr("PreconditionFailure: Precondition Failed! Nullable struct is not null"));
    EXPECT_THAT(
        Outcome(Await(Messaging().SavePushNotificationContact(PushNotificationPlatform::Unknown, "", "t", "en"))),
        HasSubstr("Unknown push notification platform"));
    EXPECT_THAT(Outcome(Await(Messaging().SaveEmailContact("", "en", std::nullopt, std::nullopt))),
                HasSubstr("emailAddress"));
    // Internal authorisation stands for no particular player, so a call that names none cannot
    // tell whose status is meant. The same authorisation works below once Pid(9) is given.
    Client().SetInternalAuth();
    EXPECT_EQ(Await(Messaging().GetOptInStatus(std::nullopt)).ErrorValue(), OptInStatusError::PreconditionFailure);
    // Covers the four calls above together: each was turned down before a request was made.
    EXPECT_THAT(server.Requests(), IsEmpty());

    server.Enqueue("optouts", {.body = kOk});
    EXPECT_TRUE(Await(Messaging().SetOptInStatus(true, Pid(9))).IsSuccessful());
    EXPECT_EQ(server.Requests().at(0).path, "/messaging/v1/app/5000123/channel/email/id/9/optouts");
}

}  // namespace
}  // namespace Qorva::Messaging
