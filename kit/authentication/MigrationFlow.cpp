#include "kit/authentication/MigrationFlow.h"

#include "kit/authentication/FlowSupport.h"
#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva::Authentication {

using namespace detail;

namespace {

using MigrationLog = Log<MigrationFlow>;

}  // namespace

struct MigrationFlow::Texts {
    std::string_view migrated;
    std::string_view conflict;
    std::string_view conflictDetail;
    std::string_view challenge;
    std::string_view connection;
    std::string_view unknown;
    std::string_view connectionMessage;
    std::string_view unknownMessage;
    std::string_view conflictMessage;
    /// Only the migration tells an invalid external token apart.
    bool hasInvalidExtToken;
};

namespace {

constexpr MigrationFlow::Texts kMigrate{"Account Migrated: {0}",
                                        "MigrateToQIS Attach conflict",
                                        "MigrateToQIS Attach conflict, error parsing ErrorInfo.Error.Detail",
                                        "MigrateToQIS Received Security Challenge",
                                        "MigrateToQIS Connection Error",
                                        "MigrateToQIS Unknown Error",
                                        "Migrate to QIS failed - no Internet connection.",
                                        "Migrate to QIS failed.",
                                        "Migrate to QIS failed due to Attach conflict",
                                        true};
constexpr MigrationFlow::Texts kRecoverAndMigrate{
    "Account Recovered and Migrated: {0}",
    "RecoverAndMigrateToQIS Attach conflict",
    "RecoverAndMigrateToQIS Attach conflict, error parsing ErrorInfo.Error.Detail",
    "RecoverAndMigrateToQis Received Security Challenge",
    "RecoverAndMigrateToQIS Connection Error",
    "RecoverAndMigrateToQIS Unknown Error",
    "Recover and Migrate to QIS failed - no Internet connection.",
    "Recover and Migrate to QIS failed.",
    "Recover and Migrate to QIS failed due to Attach conflict",
    false};

AttachTask NotImplemented(std::string message) {
    return base::CompletedTask(AttachFailure(LoginError::Unknown, std::nullopt, std::move(message)));
}

/// The result of a V2 operation in the first form's terms.
LoginTask WithoutConflicts(AttachTask attach, MigrationFlow::Texts texts) {
    const auto result = co_await attach;
    if (result.IsSuccessful()) co_return result.SuccessValue();
    const AttachError& error = result.ErrorValue();
    if (const auto* login = error.GetRight()) co_return Failure(*login);
    co_return LoginFailure(LoginError::Unknown, std::nullopt, std::string(texts.conflictMessage),
                           result.GetErrorInfo());
}

/// The conflict's player id from the detail, if it holds one that can be read.
std::optional<Pid> ConflictingPlayer(const IdentityServiceError& error, const MigrationFlow::Texts& texts) {
    try {
        if (const auto details = Identity::AttachConflictDetails::Parse(error.Detail)) return details->RemotePlayerId;
    } catch (...) {
        MigrationLog::Error(std::current_exception(), texts.conflictDetail);
    }
    return std::nullopt;
}

}  // namespace

AttachTask MigrationFlowBase::MigrateV2(std::optional<LoginCredentials>, std::vector<LoginCredentials>, bool) {
    return NotImplemented("MigrateV2 not implemented");
}

AttachTask MigrationFlowBase::RecoverAndMigrateV2(std::optional<LoginCredentials>) {
    return NotImplemented("RecoverAndMigrateV2 not implemented");
}

MigrationFlow::MigrationFlow(std::shared_ptr<AuthenticationFlowSettings> settings,
                             std::shared_ptr<Identity::IdentityServiceBase> identityService,
                             std::shared_ptr<ISecurityChallengeResolver> securityChallengeResolver,
                             std::shared_ptr<IAuthenticationStore> authenticationStore) {
    MultiPreconditions checks;
    checks.NotNull(settings, "settings");
    checks.NotNull(identityService, "identityService");
    checks.NotNull(securityChallengeResolver, "securityChallengeResolver");
    checks.NotNull(authenticationStore, "authenticationStore");
    if (!checks.IsSuccessful()) return;
    _settings = std::move(settings);
    _identityService = std::move(identityService);
    _securityChallengeResolver = std::move(securityChallengeResolver);
    _authenticationStore = std::move(authenticationStore);
}

bool MigrationFlow::CheckCall(const std::optional<LoginCredentials>& loginCredentials) const {
    MultiPreconditions checks;
    checks.False(IsDisposed(), "isDisposed");
    checks.NotNullStruct(loginCredentials, "loginCredentials");
    return checks.IsSuccessful() && _identityService;
}

LoginTask MigrationFlow::Migrate(std::optional<LoginCredentials> loginCredentials,
                                 std::vector<LoginCredentials> externalLogins, bool partialFacebookMigrationEnabled) {
    return WithoutConflicts(
        MigrateV2(std::move(loginCredentials), std::move(externalLogins), partialFacebookMigrationEnabled), kMigrate);
}

LoginTask MigrationFlow::RecoverAndMigrate(std::optional<LoginCredentials> loginCredentials) {
    return WithoutConflicts(RecoverAndMigrateV2(std::move(loginCredentials)), kRecoverAndMigrate);
}

AttachTask MigrationFlow::MigrateV2(std::optional<LoginCredentials> loginCredentials,
                                    std::vector<LoginCredentials> externalLogins,
                                    bool partialFacebookMigrationEnabled) {
    if (!CheckCall(loginCredentials)) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
    return MigrateToQis(std::move(*loginCredentials), std::move(externalLogins), partialFacebookMigrationEnabled);
}

AttachTask MigrationFlow::RecoverAndMigrateV2(std::optional<LoginCredentials> loginCredentials) {
    if (!CheckCall(loginCredentials)) return base::CompletedTask(AttachFailure(LoginError::Preconditions));
    return RecoverAndMigrateToQis(std::move(*loginCredentials));
}

AttachTask MigrationFlow::MigrateToQis(LoginCredentials login, std::vector<LoginCredentials> externalLogins,
                                       bool partialFacebookMigrationEnabled) {
    return Run(login, kMigrate, [=, this](const SecurityCredentials& security) {
        std::string external;
        for (const auto& other : externalLogins)
            external += (external.empty() ? "" : ", ") + DescribeCredentials(other);
        MigrationLog::Trace(
            "MigrateToQIS loginCredentials={0} external_logins={1} partial_facebook_migration_enabled={2}",
            DescribeCredentials(login), external, partialFacebookMigrationEnabled);
        return _identityService->Migrate(login, _settings->Locale, externalLogins, partialFacebookMigrationEnabled,
                                         security, _settings->CustomAttributes);
    });
}

AttachTask MigrationFlow::RecoverAndMigrateToQis(LoginCredentials login) {
    return Run(login, kRecoverAndMigrate, [=, this](const SecurityCredentials& security) {
        MigrationLog::Trace("RecoverAndMigrateToQIS loginCredentials={0}", DescribeCredentials(login));
        return _identityService->RecoverAndMigrate(login, _settings->Locale, security, _settings->CustomAttributes);
    });
}

AttachTask MigrationFlow::Run(LoginCredentials login, Texts texts, Request request) {
    const auto self = shared_from_this();
    SecurityCredentials security;
    // Each resolved challenge starts the request anew, until the service answers something else.
    for (;;) {
        const auto migrated = co_await request(security);
        if (migrated.IsSuccessful()) {
            MigrationLog::Trace(texts.migrated, migrated.SuccessValue());
            const AccountDetails account = AccountDetails::From(migrated.SuccessValue(), std::nullopt);
            try {
                _authenticationStore->SaveAndSetSession(account);
            } catch (const AccountNotStoredException& error) {
                MigrationLog::Error(error.Inner(), "{0}", kNotStored);
                co_return Failure(AttachError(LoginErrorInfo{LoginError::Unknown, std::nullopt}),
                                  std::string(kNotStored), nullptr, error.Inner());
            }
            co_return account;
        }
        const IdentityServiceError& error = migrated.ErrorValue();
        const ErrorInfoPtr<> inner = migrated.GetErrorInfo();
        switch (error.Category) {
            case IdentityServiceErrorCategory::InvalidExtToken:
                if (!texts.hasInvalidExtToken) break;
                MigrationLog::Trace("MigrateToQIS Invalid External Token Error");
                co_return AttachFailure(LoginError::InvalidExtToken, std::nullopt,
                                        "Migrate to QIS failed - invalid ext token", inner);
            case IdentityServiceErrorCategory::ExtLoginAttachedToDifferentAccount:
            case IdentityServiceErrorCategory::LoginAttachedToDifferentUserAccount:
                MigrationLog::Trace(texts.conflict);
                co_return Failure(AttachError(AttachConflict(login, ConflictingPlayer(error, texts))));
            case IdentityServiceErrorCategory::SecurityChallenge: {
                MigrationLog::Trace(texts.challenge);
                const std::optional<Identity::SecurityChallengeInfo> challenge = ChallengeOf(error);
                const auto resolved =
                    co_await _securityChallengeResolver->ResolveSecurityChallenge(challenge, std::nullopt);
                if (!resolved.IsSuccessful())
                    co_return Failure(AttachError(resolved.ErrorValue()),
                                      "Create account failed because of security challenge", resolved.GetErrorInfo());
                security = resolved.SuccessValue();
                continue;
            }
            case IdentityServiceErrorCategory::NoConnection:
                MigrationLog::Trace(texts.connection);
                co_return AttachFailure(LoginError::NoConnection, std::nullopt, std::string(texts.connectionMessage),
                                        inner);
            default: break;
        }
        MigrationLog::Trace(texts.unknown);
        co_return AttachFailure(LoginError::Unknown, std::nullopt, std::string(texts.unknownMessage), inner);
    }
}

Draft5Task MigrationFlow::RollbackQISToDraft5(std::optional<std::string> qisToken,
                                              std::optional<std::string> password) {
    const auto self = shared_from_this();
    MultiPreconditions checks;
    checks.False(IsDisposed(), "isDisposed");
    checks.NotNullStruct(qisToken, "qisToken");
    if (!checks.IsSuccessful() || !_identityService)
        co_return Failure(LoginErrorInfo{LoginError::Preconditions, std::nullopt});
    const auto rolledBack = co_await _identityService->RollbackQISToDraft5(qisToken, password);
    if (rolledBack.IsSuccessful()) co_return rolledBack.SuccessValue();
    if (rolledBack.ErrorValue().Category == IdentityServiceErrorCategory::NoConnection) {
        MigrationLog::Trace("Rollback Connection Error");
        co_return Failure(LoginErrorInfo{LoginError::NoConnection, std::nullopt}, "Rollback - no Internet connection.",
                          rolledBack.GetErrorInfo());
    }
    MigrationLog::Trace("Rollback Error");
    co_return Failure(LoginErrorInfo{LoginError::Unknown, std::nullopt}, "Rollback Failed", rolledBack.GetErrorInfo());
}

}  // namespace Qorva::Authentication
