#include "tests/kit/authentication/AuthenticationTest.h"
#include "tests/support/Pinned.h"

namespace Qorva::Authentication::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class ModuleTest : public AuthenticationTest {};

// Their operations hold the flow while they run, so none may be made outside a shared_ptr.
static_assert(!std::is_constructible_v<
              AuthenticationFlow, std::shared_ptr<AuthenticationFlowSettings>, std::shared_ptr<AccountStoreBase>,
              std::shared_ptr<SingularSsoTokenStoreBase>, std::shared_ptr<AuthenticationFlowTrackingBase>,
              std::shared_ptr<Identity::IdentityServiceBase>, std::shared_ptr<Messaging::MessagingServiceBase>,
              std::shared_ptr<ServiceClientBase>, const std::optional<LoginChannels>&>);
static_assert(
    !std::is_constructible_v<MigrationFlow, std::shared_ptr<AuthenticationFlowSettings>,
                             std::shared_ptr<Identity::IdentityServiceBase>,
                             std::shared_ptr<ISecurityChallengeResolver>, std::shared_ptr<IAuthenticationStore>>);
// Nor copied, since a copy would belong to no shared_ptr.
static_assert(::test::Pinned<AuthenticationFlow> && ::test::Pinned<MigrationFlow>);

TEST_F(ModuleTest, TheContainerHandsOutOneFlowOverItsStoresForTheAppsKey) {
    const auto package = Get<AuthenticationPackageBase>();
    EXPECT_EQ(package->Flow(), Get<AuthenticationFlowBase>());
    EXPECT_EQ(package->Settings(), Get<AuthenticationFlowSettings>());
    EXPECT_EQ(package->Settings()->AuthFlowCallbacks, callbacks);
    EXPECT_EQ(std::dynamic_pointer_cast<AccountStorePreferences>(package->AccountStore())->PreferencesKey(),
              "qorva_accounts_v2_5000123");
    EXPECT_NE(package->MigrationFlow(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SsoTokenStoreAndroid>(Get<SsoTokenStoreBase>()), nullptr);
}

TEST_F(ModuleTest, WithSignOnSwitchedOffTheStoreOverTheNoOpStoreKeepsNothing) {
    Qdk::Builder builder = MakeAuthenticationBuilder();
    builder.AddDecorator<AuthenticationFlowSettings>([](const Qdk::Initializer&, auto settings) {
        settings->DisableSso = true;
        return settings;
    });
    Build(builder);
    EXPECT_NE(std::dynamic_pointer_cast<SsoTokenStoreNoOp>(Get<SsoTokenStoreBase>()), nullptr);
    SsoStore().Save(SsoTokenInfo(Identity::UserAccount{.Id = Qid(1)}, Identity::SsoToken{.Token = "t"}));
    EXPECT_EQ(SsoStore().Get(), std::nullopt);
}

TEST_F(ModuleTest, WithoutTheGamesCallbacksASecurityChallengeIsCancelledAfterAWarning) {
    Qdk::Builder builder = MakeBuilder();
    builder.Register<QdkDependencyAuthentication>();
    builder.Set<Track::TrackServiceBase>(track);
    Build(builder);
    server.Enqueue("account/create", ErrorReply("qis.auth.securityChallenge",
                                                R"({"security_challenge_options":{"email_authcode":{"id":"a@b.c"}}})"));
    const auto login = Flow().Login(true);
    ASSERT_TRUE(PumpUntil([&] { return login.IsDone(); }));
    EXPECT_TRUE(login.IsCanceled());
    EXPECT_THAT(
        Problems(),
        Contains(HasSubstr("Implement AuthenticationFlowCallbacksBase and pass to AuthenticationFlowSettings")));
}

TEST_F(ModuleTest, APackageBuiltByHandOwnsAndDisposesItsParts) {
    AuthenticationPackage package(Get<AuthenticationFlowSettings>(), Get<Identity::IdentityPackageBase>(),
                                  Get<Messaging::MessagingPackageBase>(), Get<Track::TrackPackageBase>(),
                                  Get<ServicesCommonPackageBase>(), Get<PreferencesBase>(), LoginChannels{});
    ExpectCreate();
    EXPECT_TRUE(Await(package.Flow()->Login(true)).IsSuccessful());
    EXPECT_EQ(package.AccountStore()->GetAccounts()->size(), 1u);
    package.Dispose();
    EXPECT_EQ(Await(package.Flow()->Login(true)).ErrorValue().LoginError, LoginError::Preconditions);
    EXPECT_EQ(package.AccountStore()->GetAccounts(), std::nullopt);
}

TEST_F(ModuleTest, APackageOverGivenPartsOwnsThemWithoutAMigrationFlowAndKeepsNoneWhenOneIsMissing) {
    const auto accountStore = std::make_shared<AccountStorePreferences>(Get<PreferencesBase>(), "5000123");
    const auto ssoStore = Get<SingularSsoTokenStoreBase>();
    const auto tracking = Get<AuthenticationFlowTrackingBase>();
    const auto flow = Get<AuthenticationFlowBase>();
    AuthenticationPackage withSettings(Get<AuthenticationFlowSettings>(), accountStore, ssoStore, tracking, flow);
    EXPECT_EQ(withSettings.Settings(), Get<AuthenticationFlowSettings>());
    EXPECT_EQ(withSettings.Flow(), flow);
    EXPECT_EQ(withSettings.MigrationFlow(), nullptr);
    withSettings.Dispose();
    EXPECT_TRUE(accountStore->IsDisposed());
    EXPECT_TRUE(flow->IsDisposed());

    const AuthenticationPackage withoutSettings(accountStore, ssoStore, tracking, flow);
    EXPECT_EQ(withoutSettings.Settings(), nullptr);
    EXPECT_EQ(withoutSettings.AccountStore(), accountStore);

    const AuthenticationPackage missing(Get<AuthenticationFlowSettings>(), accountStore, nullptr, tracking, flow);
    EXPECT_EQ(missing.Settings(), nullptr);
    EXPECT_EQ(missing.AccountStore(), nullptr);
    EXPECT_THAT(Problems(), Contains(HasSubstr("ssoTokenStore")));
}

TEST_F(ModuleTest, AContainerPackageKeepsNoneWithoutItsSettingsOrItsMigrationFlow) {
    const auto settings = Get<AuthenticationFlowSettings>();
    const auto accountStore = Get<AccountStoreBase>();
    const auto ssoStore = Get<SingularSsoTokenStoreBase>();
    const auto tracking = Get<AuthenticationFlowTrackingBase>();
    const auto flow = Get<AuthenticationFlowBase>();
    const auto migration = Get<MigrationFlowBase>();
    const AuthenticationContainerPackage withoutSettings(nullptr, accountStore, ssoStore, tracking, flow, migration);
    EXPECT_EQ(withoutSettings.AccountStore(), nullptr);
    EXPECT_EQ(withoutSettings.MigrationFlow(), nullptr);
    const AuthenticationContainerPackage withoutMigration(settings, accountStore, ssoStore, tracking, flow, nullptr);
    EXPECT_EQ(withoutMigration.Settings(), nullptr);
    EXPECT_EQ(withoutMigration.Flow(), nullptr);
    EXPECT_THAT(Problems(), ElementsAre(EndsWith("not null. settings"), EndsWith("not null. migrationFlow")));
}

}  // namespace
}  // namespace Qorva::Authentication::test
