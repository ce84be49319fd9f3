/*
 * Checks the bridge that wraps an authentication flow and reports successful attachments to the
 * acquisition tracker as registrations. The fixture puts a strict mock flow into the container,
 * and the tests call the bridge that the container hands out in its place. A call travels from the
 * bridge to the mock, and the result travels back unchanged while the tokens sent to the SDK are
 * counted. Failures, faults, other calls and disposal have to pass through without adding a
 * registration.
 */
#include <gmock/gmock.h>

#include "kit/authentication/FlowSupport.h"
#include "kit/metrics/acquisition/AuthenticationFlowUserAcquisitionBridge.h"
#include "tests/kit/metrics/acquisition/AcquisitionTest.h"

namespace Qorva::UserAcquisition::Bridges {

namespace {

using namespace Authentication;
using Identity::AuthenticationMethod;
using testing::Return;

class MockFlow : public AuthenticationFlowBase {
public:
    MOCK_METHOD(LoginTask, Login, (bool), (override));
    MOCK_METHOD(LoginTask, Login, (std::optional<AccountDetails>), (override));
    MOCK_METHOD(LoginTask, Login, (AuthenticationMethod, bool), (override));
    MOCK_METHOD(LoginTask, Login, (std::optional<Identity::SsoToken>, bool), (override));
    MOCK_METHOD(LoginTask, Login, (std::optional<LoginCredentials>, bool), (override));
    MOCK_METHOD(LoginTask, LoginNew, (bool), (override));
    MOCK_METHOD(LoginTask, LoginExisting, (), (override));
    MOCK_METHOD(AttachTask, Attach, (AuthenticationMethod), (override));
    MOCK_METHOD(AttachTask, Attach, (std::optional<Identity::SsoToken>), (override));
    MOCK_METHOD(ImpersonateTask, Impersonate, (std::optional<Identity::AccountImpersonated>), (override));
    MOCK_METHOD(LoginTask, RecoverWithCredentials, (std::optional<Identity::InstallCredentials>), (override));
    MOCK_METHOD(AttachTask, UpdateEmail, (), (override));
    MOCK_METHOD(VerifyTask, VerifyAccount, (), (override));
    MOCK_METHOD(LogoutTask, Logout, (), (override));
    MOCK_METHOD(std::vector<LoginChannelPtr>, LoginChannels, (), (const, override));
    MOCK_METHOD(std::optional<AccountDetails>, Account, (), (const, override));

    // Disposal is counted by hand instead of being mocked, because a StrictMock would fail the
    // test on a mocked call that nobody expected.
    void OnDispose() override { ++disposals; }
    int disposals = 0;
};

// Successful details with just the install id filled in, which is what InstallId() reads back in
// the tests.
AccountDetails Attached() {
    AccountDetails details;
    details.InstallCredentials = Identity::InstallCredentials();
    details.InstallCredentials->Identifier = kValidQid;
    return details;
}

// Counts over everything sent so far. Tests take a count first and compare differences, so
// registrations caused by the sign-in do not matter. The cast is needed because the standard count
// is signed.
std::size_t Registrations() {
    const auto tokens = TokensSent();
    return static_cast<std::size_t>(std::ranges::count(tokens, "tkregi"));
}

class AuthenticationBridgeTest : public AcquisitionTest {
protected:
    AuthenticationBridgeTest() {
        // The lambda reads the member flow. That works because member initializers run before the
        // constructor's body, so the mock already exists here.
        BuildAcquisition(kAppVersion, GameSettings().Build(), {}, [this](Qdk::Builder& builder) {
            builder.Register<QdkDependencyMetricsUserAcquisitionAuthenticationEngine>();
            builder.Set<AuthenticationFlowBase>(flow);
        });
        SignInPlayer();
    }

    std::shared_ptr<testing::StrictMock<MockFlow>> flow = std::make_shared<testing::StrictMock<MockFlow>>();
};

}  // namespace

TEST_F(AuthenticationBridgeTest, ASuccessfulAttachmentIsARegistrationOfEachOfItsMethods) {
    const auto bridge = Get<AuthenticationPackageBase>()->Flow();
    // The container has to hand out the wrapper; with the bare mock the calls below would succeed
    // and report nothing.
    ASSERT_NE(bridge, flow);
    const std::size_t before = Registrations();

    // This source keeps the attachment pending, so the test can look at the registrations both
    // before and after the flow ends.
    const base::TaskCompletionSource<AttachResult> attached;
    EXPECT_CALL(*flow, Attach(AuthenticationMethod::Facebook)).WillOnce(Return(attached.GetTask()));
    const auto task = bridge->Attach(AuthenticationMethod::Facebook);
    EXPECT_EQ(Registrations(), before);  // not before the flow has ended
    attached.TrySetResult(AttachResult::Success(Attached()));
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result().PeekSuccessful());
    // The bridge has to peek at the result as the test does. If it marked the error as checked,
    // the caller's own duty to check it would be hidden.
    EXPECT_FALSE(task.Result().IsErrorChecked());
    EXPECT_EQ(Registrations(), before + 1);

    // Two methods of one network are two registrations.
    Identity::SsoToken token;
    // One context with two methods adds two registrations to the one above, which gives before +
    // 3.
    token.AuthenticationContexts = {{AuthenticationMethod::QorvaSso, AuthenticationMethod::QorvaEmailPassword}};
    EXPECT_CALL(*flow, Attach(std::optional(token)))
        .WillOnce(Return(base::CompletedTask(AttachResult::Success(Attached()))));
    EXPECT_TRUE(bridge->Attach(token).Result().PeekSuccessful());
    EXPECT_EQ(Registrations(), before + 3);
}

TEST_F(AuthenticationBridgeTest, AFailedOrFaultedAttachmentIsPassedOnWithoutARegistration) {
    const auto bridge = Get<AuthenticationFlowBase>();
    const std::size_t before = Registrations();

    // The first call gets a completed task that holds a failure, the second a faulted task. The
    // bridge has to keep the two apart: a refusal stays a result, an exception stays a fault.
    EXPECT_CALL(*flow, Attach(AuthenticationMethod::Line))
        .WillOnce(
            Return(base::CompletedTask(Authentication::detail::AttachFailure(LoginError{}, std::nullopt, "refused"))))
        .WillOnce(Return(base::FaultedTask<AttachResult>(std::make_exception_ptr(base::Exception("lost")))));
    const auto failed = bridge->Attach(AuthenticationMethod::Line);
    ASSERT_TRUE(failed.IsSucceeded());
    EXPECT_FALSE(failed.Result().PeekSuccessful());
    EXPECT_EQ(failed.Result().GetErrorInfo()->Message(), "refused");
    EXPECT_TRUE(bridge->Attach(AuthenticationMethod::Line).IsFaulted());

    // A token without contexts secures nothing that could be reported.
    EXPECT_CALL(*flow, Attach(std::optional<Identity::SsoToken>()))
        .WillOnce(Return(base::CompletedTask(AttachResult::Success(Attached()))));
    // std::nullopt can only select the token overload, since an AuthenticationMethod cannot be
    // made from it.
    EXPECT_TRUE(bridge->Attach(std::nullopt).Result().PeekSuccessful());
    EXPECT_EQ(Registrations(), before);
}

TEST_F(AuthenticationBridgeTest, OtherCallsPassThroughAndDisposalReachesTheFlow) {
    const auto bridge = Get<AuthenticationFlowBase>();
    EXPECT_CALL(*flow, Account()).WillOnce(Return(Attached()));
    EXPECT_CALL(*flow, LoginExisting()).WillOnce(Return(base::CompletedTask(LoginResult::Success(Attached()))));
    EXPECT_EQ(bridge->Account()->InstallId(), kValidQid);
    EXPECT_TRUE(bridge->LoginExisting().Result().PeekSuccessful());

    // The flow must be disposed exactly once, even though the container knows both the bridge and
    // the flow.
    DisposeContainer();
    EXPECT_EQ(flow->disposals, 1);
}

TEST(AuthenticationBridge, AMissingTrackerLeavesAttachmentsAlone) {
    const auto flow = std::make_shared<testing::StrictMock<MockFlow>>();
    // A null tracker is a valid argument: the attachment still reaches the flow and its result
    // still comes back.
    AuthenticationFlowUserAcquisitionBridge bridge(flow, nullptr);
    EXPECT_CALL(*flow, Attach(AuthenticationMethod::Facebook))
        .WillOnce(Return(base::CompletedTask(AttachResult::Success(Attached()))));
    EXPECT_TRUE(bridge.Attach(AuthenticationMethod::Facebook).Result().PeekSuccessful());
    bridge.Dispose();
    // Disposing the bridge again must not dispose the flow again, so the count stays at 1.
    bridge.Dispose();
    EXPECT_EQ(flow->disposals, 1);
}

}  // namespace Qorva::UserAcquisition::Bridges
