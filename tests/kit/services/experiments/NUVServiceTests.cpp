#include "kit/platform/DeviceInformation.h"
#include "kit/services/experiments/NUVPackage.h"
#include "tests/support/services/ServicesTest.h"

namespace Qorva::NUV {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

/// Stands for the user-acquisition module, which needs a bridge to the experiments when both are there.
class QdkDependencyMetricsUserAcquisitionEngine final : public Qdk::Dependency<> {
    void Init(Qdk::Builder&) override {}
};

class NUVServiceTest : public test::ServicesTest {
protected:
    NUVServiceTest() {
        Qdk::Builder builder = MakeBuilder();
        builder.Register<QdkDependencyServicesNuv>();
        Build(builder);
        SignIn();
    }

    NUVServiceBase& Nuv() { return *Get<NUVPackageBase>()->Service(); }

    static std::string ClientId() { return std::to_string(base::ToUnderlying(DeviceInformation::GetClientId())); }

    template <typename TResult>
    static std::string Outcome(const TResult& result) {
        if (result.IsSuccessful()) return "success";
        return base::NameOf(result.ErrorValue()) + ": " + result.GetErrorInfo()->Message();
    }

    AssignmentsResult Assign(std::string reply) {
        server.Enqueue("assignments", {.body = std::move(reply)});
        return Await(Nuv().Assignments({"a"}, std::nullopt, std::nullopt, std::nullopt));
    }
};

TEST_F(NUVServiceTest, AssignmentsAreAskedForByName) {
    server.Always("optimize/", {.body = R"({"data":[]})"});
    EXPECT_TRUE(Await(Nuv().Assignments({"onboarding", ""}, Attributes{{"level", "3"}}, std::nullopt,
                                        NUVEnvironment::Staging, true, "10.1.1.1"))
                    .IsSuccessful());
    EXPECT_EQ(server.Requests().at(0).path, "/optimize/v3/assignments");
    EXPECT_EQ(server.Requests().at(0).body,
              R"({"appId":"5000123","clientId":)" + ClientId() +
                  R"(,"debug":false,"qid":"70001","assignments":[{"experiment":"onboarding"}],)"
                  R"("environment":"staging","includeGamewideExperiments":true,"attributes":{"level":"3"},)"
                  R"("client-ip":"10.1.1.1"})");
    EXPECT_THAT(Problems(), Contains(HasSubstr("!string.IsNullOrEmpty(experiment)")));

    Await(Nuv().Assignments({"a"}, std::nullopt, std::nullopt, static_cast<NUVEnvironment>(9), false, ""));
    EXPECT_THAT(server.Requests().at(1).body, HasSubstr(R"("environment":null,"includeGamewideExperiments":false,)"
                                                        R"("attributes":null})"));

    EXPECT_TRUE(Await(Nuv().LogEvents({NUVEvent("onboarding", NUVEventType::Result, "p1", std::nullopt),
                                       NUVEvent("", NUVEventType::View, "p2", std::nullopt)},
                                      std::nullopt, std::nullopt))
                    .IsSuccessful());
    EXPECT_EQ(server.Requests().at(2).path, "/optimize/v3/events");
    EXPECT_EQ(server.Requests().at(2).body,
              R"({"appId":"5000123","clientId":)" + ClientId() +
                  R"(,"debug":false,"qid":"70001","environment":"production",)"
                  R"("events":[{"experiment":"onboarding","type":"result","eventPayload":"p1","attributes":null}]})");
}

TEST_F(NUVServiceTest, EachExperimentHasItsOwnOutcome) {
    const AssignmentsResult assigned =
        Assign(R"({"data":[{"experiment":"a","variant":"v1","eventPayload":"p","variables":{"x":"1","y":null}},)"
               R"({"experiment":"b","error":{"code":"VARIANT_NOT_FOUND","message":"none"}},)"
               R"({"experiment":"c","error":{"code":"NOT_A_CODE","message":"?"}},7,)"
               R"({"experiment":"e","error":{"code":"12","message":"numbered"}},)"
               R"({"experiment":"d","variant":"old"},{"experiment":"d","variant":"new"}]})");
    ASSERT_TRUE(assigned.IsSuccessful());
    const NUVAssignmentResult& a = assigned.Assignments.At("a");
    EXPECT_TRUE(a.IsSuccessful());
    EXPECT_EQ(a.Variant, "v1");
    EXPECT_EQ(a.Payload, "p");
    EXPECT_EQ(a.Variables, (Attributes{{"x", "1"}}));
    EXPECT_EQ(Outcome(assigned.Assignments.At("b")), "VariantNotFound: none");
    EXPECT_EQ(Outcome(assigned.Assignments.At("c")), "Unknown: Exception parsing error code.");
    EXPECT_EQ(assigned.Assignments.At("d").Variant, "new");
    EXPECT_EQ(Outcome(assigned.Assignments.At("e")), "12: numbered") << "digits are the value, named or not";
    EXPECT_EQ(assigned.Assignments.size(), 5u);

    server.Enqueue("events", {.body = R"({"data":[{"experiment":"a","success":true},)"
                                      R"({"experiment":"b","success":false,"error":"MISSING_EVENT_PAYLOAD"}]})"});
    const LogEventsResult logged = Await(Nuv().LogEvents({}, std::nullopt, std::nullopt));
    EXPECT_TRUE(logged.LoggedEvents.At("a").IsSuccessful());
    EXPECT_EQ(logged.LoggedEvents.At("b").ErrorValue(), LogEventError::MissingEventPayload);
}

TEST_F(NUVServiceTest, AFailureOfTheWholeCallIsNamedByTheReply) {
    EXPECT_EQ(Outcome(Assign(R"({"error":{"code":"CLIENT_TIMEOUT","message":"slow"}})")), "ClientTimeout: slow");
    EXPECT_EQ(Outcome(Assign(R"({"status":0})")), "Unknown: Unexpected response.");
    EXPECT_EQ(Outcome(Assign(R"({"data":[{"variant":"v"}]})")), "Unknown: Unexpected response.");

    server.Enqueue("assignments",
                   {.status = 400, .headers = {{"ERROR-CATEGORY", "nuv"}, {"ERROR-MESSAGE", "QID_NOT_FOUND"}}});
    EXPECT_EQ(Outcome(Await(Nuv().Assignments({"a"}, std::nullopt, std::nullopt, std::nullopt))),
              "QidNotFound: QID_NOT_FOUND");
}

TEST_F(NUVServiceTest, TheUserGoesOnlyWithTheAppsOwnAuthorisation) {
    EXPECT_EQ(Await(Nuv().Assignments({"a"}, std::nullopt, Qid(5), std::nullopt)).ErrorValue(),
              NUVServiceError::InternalError);
    Client().SetInternalAuth();
    EXPECT_EQ(Await(Nuv().LogEvents({}, std::nullopt, std::nullopt)).ErrorValue(), NUVServiceError::InternalError);
    EXPECT_THAT(server.Requests(), IsEmpty());

    server.Enqueue("events", {.body = R"({"data":[]})"});
    EXPECT_TRUE(Await(Nuv().LogEvents({}, Qid(5), std::nullopt)).IsSuccessful());
    EXPECT_THAT(server.Requests().at(0).body, HasSubstr(R"("qid":"5")"));
}

TEST_F(NUVServiceTest, UserAcquisitionNeedsItsBridgeToTheExperiments) {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<QdkDependencyServicesNuv>();
    builder.Register<QdkDependencyMetricsUserAcquisitionEngine>();
    EXPECT_THROW(
        {
            try {
                builder.Build();
            } catch (const base::Exception& breach) {
                EXPECT_THAT(breach.Message(), HasSubstr("requires QdkDependencyMetricsUserAcquisitionNuvEngine"));
                throw;
            }
        },
        base::Exception);
}

}  // namespace
}  // namespace Qorva::NUV
