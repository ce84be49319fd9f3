#include "kit/services/identity/IdentityService.h"

#include "base/text/Secrets.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/collections/CollectionsUtil.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/services/identity/IdentityJson.h"
#include "kit/services/identity/IdentityServiceUtils.h"

namespace Qorva::Identity {
namespace {

using enum IdentityServiceErrorCategory;
using detail::IdentityLog;

/// An error that the client makes itself.
ErrorInfoPtr<IdentityServiceError> Fail(std::int32_t code, IdentityServiceErrorCategory category, std::string message,
                                        std::exception_ptr exception = {}) {
    return Failure(IdentityServiceError{.Code = code, .Category = category, .Message = std::move(message)},
                   std::nullopt, nullptr, std::move(exception));
}

template <typename TResult>
base::Task<TResult> Refused(const MultiPreconditions& checks) {
    return base::CompletedTask(TResult(Fail(1, PreconditionFailure, checks.ErrorMessage())));
}

/// What a reply must hold for the account to be signed in with.
void RequireSession(const std::optional<GameAccount>& gameAccount, const std::optional<QisToken>& token) {
    if (!gameAccount || gameAccount->PlayerId.Value() <= 0) throw base::FormatException("The reply has no player id.");
    if (!token || IsNullOrEmpty(token->Token)) throw base::FormatException("The reply has no session token.");
}

// The bodies. Each member is written only when its value is there.

/// The body of most calls.
struct GeneralBody {
    std::string ToString() const {
        JsonFragment body;
        body.ObjectBegin();
        if (login) body.Put("login", login->ToJson());
        if (securityLogin) body.Put("security_challenge_login", securityLogin->ToJson());
        if (locale) body.Put("locale", *locale);
        if (marketingOptIn) body.Put("marketing_opt_in", *marketingOptIn);
        if (advertisementIdentifiers) {
            body.ObjectKey("adv_metadata");
            body.ArrayBegin();
            for (const auto& [type, id] : *advertisementIdentifiers) {
                body.ObjectBegin();
                body.Put("type", IdentityServiceUtils::ToServiceString(type));
                body.Put("id", id);
                body.ObjectEnd();
            }
            body.ArrayEnd();
        }
        if (installCredentials) body.Put("install_credentials", installCredentials->ToJson());
        if (context) body.Put("context", IdentityServiceUtils::AuthContextToString(*context));
        if (ssoToken) body.Put("sso_token", *ssoToken);
        PutAttributes(body, customAttributes);
        body.ObjectEnd();
        return body.ToString();
    }

    static void PutAttributes(IJsonWriter& body, const std::optional<CustomAttributes>& attributes) {
        if (!attributes) return;
        body.ObjectKey("custom_attributes");
        body.ObjectBegin();
        for (const auto& [name, value] : *attributes) body.Put(name, value);
        body.ObjectEnd();
    }

    std::optional<LoginCredentials> login;
    std::optional<SecurityLoginCredentials> securityLogin;
    std::optional<std::string> locale;
    std::optional<bool> marketingOptIn;
    std::optional<AdvertisementIdentifiers> advertisementIdentifiers;
    std::optional<InstallCredentials> installCredentials;
    std::optional<AuthContext> context;
    std::optional<std::string> ssoToken;
    std::optional<CustomAttributes> customAttributes;
};

/// Each login as its type and one more member.
void PutLogins(IJsonWriter& body, std::string_view key, const std::vector<LoginCredentials>& logins,
               std::string_view member, std::optional<std::string> LoginCredentials::*value) {
    body.ObjectKey(key);
    body.ArrayBegin();
    for (const LoginCredentials& login : logins) {
        body.ObjectBegin();
        body.Put("type", IdentityServiceUtils::ToServiceString(login.Type));
        body.Put(member, login.*value);
        body.ObjectEnd();
    }
    body.ArrayEnd();
}

std::string GameAccountsJson(const std::vector<LoginCredentials>& logins) {
    JsonFragment body;
    body.ObjectBegin();
    PutLogins(body, "logins", logins, "id", &LoginCredentials::Identifier);
    body.ObjectEnd();
    return body.ToString();
}

// The readers of "data". Each is given null when the reply has none, and gives nothing or throws for what it cannot
// read.

template <typename TRecord>
auto RecordReader() {
    return [](JsonReader* data) { return data ? TRecord::Parse(*data) : std::nullopt; };
}

/// Only an account that can be signed in with, as the player it is. A plain reading would take any account. One
/// without a session token gives a session that every authenticated call refuses, and is stored so that each later
/// start fails to refresh it, as a refresh needs the token. One with a token but without a positive player id gives a
/// working session as player 0: its calls are answered, but the game shows and reports a player that does not exist, a
/// wrong result that nothing would notice. One without install credentials, where the caller has none to keep, could
/// never be signed in with again, and the next start would make another. Such a reply is one that cannot be read. A
/// recovery with install credentials may leave them out: the caller keeps its own.
auto AccountCreatedReader(bool needsInstallCredentials = true) {
    return [needsInstallCredentials](JsonReader* data) {
        auto account = data ? AccountCreated::Parse(*data) : std::nullopt;
        if (!account) return account;
        if (needsInstallCredentials && !account->InstallCredentials)
            throw base::FormatException("The reply has no install credentials.");
        RequireSession(account->GameAccount, account->QisToken);
        return account;
    };
}

auto AccountUpdatedReader() {
    return [](JsonReader* data) {
        auto account = data ? AccountUpdated::Parse(*data) : std::nullopt;
        if (account) RequireSession(account->GameAccount, account->QisToken);
        return account;
    };
}

/// Reads the members of an object that `readMember(key)` knows, and skips and logs the others.
template <typename T>
auto ObjectReader(std::string_view recordName, T nullValue, auto readMember) {
    return [=](JsonReader* data) -> std::optional<T> {
        if (!data) return std::nullopt;
        if (!data->ReadObjectStart()) return nullValue;
        T value = nullValue;
        while (const auto key = data->ReadKey())
            if (!readMember(*data, *key, value)) detail::SkipUnknownMember(*data, *key, recordName);
        return value;
    };
}

auto VerificationReader() {
    return ObjectReader("RequestAuthCode response", IdentityServiceUtils::kDefaultVerificationMethod,
                        [](JsonReader& reader, const JsonString& key, VerificationMethod& method) {
                            if (key != "method") return false;
                            method = IdentityServiceUtils::StringToVerificationMethod(reader.ReadText());
                            return true;
                        });
}

auto ExistenceReader(std::string_view recordName, std::string_view member) {
    return ObjectReader(recordName, false, [member](JsonReader& reader, const JsonString& key, bool& exists) {
        if (key != member) return false;
        exists = reader.ReadBool().value_or(false);
        return true;
    });
}

auto GameAccountsReader(std::vector<LoginCredentials> logins) {
    return [logins = std::move(logins)](JsonReader* data) -> std::optional<GameAccountsByLogin> {
        if (!data || !data->ReadArrayStart()) return std::nullopt;
        GameAccountsByLogin accounts;
        std::size_t index = 0;
        for (bool more = data->ReadArrayInitial(); more; more = data->ReadArrayNext(), ++index) {
            if (index >= logins.size()) throw base::FormatException("The reply has more accounts than logins.");
            if (auto account = GameAccount::Parse(*data)) accounts.Set(logins[index], std::move(*account));
        }
        return accounts;
    };
}

std::optional<AccountImpersonated> ReadImpersonated(JsonReader* data) {
    const auto reply = data ? data->ReadDictionary() : std::nullopt;
    if (!reply) return std::nullopt;
    const base::Dictionary& account = CollectionsUtil::GetDictionaryOrDefault(*reply, "account");
    const base::Dictionary& token = CollectionsUtil::GetDictionaryOrDefault(*reply, "token");

    GameAccount gameAccount{.AppId = CollectionsUtil::GetInt(account, "app_id", 0), .Active = true, .Logins = {{}}};
    const auto playerId = StringUtil::TryParseInvariant<std::int64_t>(CollectionsUtil::GetString(account, "id", "0"));
    if (playerId && *playerId > 0) gameAccount.PlayerId = Pid(*playerId);

    const base::DateTime expiresAt =
        TimeUtil::TimestampToDateTime(static_cast<double>(CollectionsUtil::GetLong(token, "expires_at", 0)));
    QisToken qisToken{.Token = CollectionsUtil::GetString(token, "token", ""),
                      .IssuedAt = expiresAt - std::chrono::hours(2),
                      .ExpiresAt = expiresAt,
                      .AuthenticationContexts = AuthenticationMethodSet()};
    return AccountImpersonated{.GameAccount = std::move(gameAccount), .Token = std::move(qisToken)};
}

/// Turns the outcome of a request into the call's result. The reply's envelope is read also when the request failed,
/// so that an HTTP error carries the service's own error record.
template <typename T, typename TReplyReader>
IdentityTask<T> ParseIdentityServiceResponse(const base::Task<ServiceTextResult>& request, TReplyReader replyReader) {
    return QTaskExtensions::Callback(request, [replyReader](const base::Task<ServiceTextResult>& ended) {
        if (ended.IsCanceled()) return IdentityResult<T>(Fail(0, Unknown, "Task was canceled."));
        if (ended.IsFaulted()) return IdentityResult<T>(Fail(0, Unknown, "Task was faulted.", ended.Error()));
        const ServiceTextResult& result = ended.Result();
        if (!result.Response || IsNullOrEmpty(result.Response->Text()))
            return IdentityResult<T>(Fail(0, NoConnection, "No Internet connection."));
        try {
            const auto response = ServiceUtils::ParseQsr(result, replyReader, [](JsonReader* errorData) {
                return errorData ? IdentityServiceError::Parse(*errorData) : std::nullopt;
            });
            if (response) {
                if (const auto* value = response->Result.GetLeft(); value && *value) return IdentityResult<T>(**value);
                if (const auto* error = response->Result.GetRight(); error && *error)
                    return IdentityResult<T>(Failure(**error));
            }
            return IdentityResult<T>(Fail(0, Unknown, "Failed to parse result."));
        } catch (...) {
            return IdentityResult<T>(Fail(0, Unknown, "Failed to parse result.", std::current_exception()));
        }
    });
}

}  // namespace

struct IdentityService::Call {
    enum class Kind { Simple, Session };

    std::string path;
    WebMethod method;
    Kind kind;
    std::string body;
    /// Lets the web request go as soon as its reply has come.
    bool releaseRequest = false;
};

IdentityService::IdentityService(std::shared_ptr<ServiceClientBase> serviceClient) {
    if (Preconditions::NotNull(serviceClient, "serviceClient")) _serviceClient = std::move(serviceClient);
}

std::string IdentityService::AppPath(std::string_view version, std::string_view rest) const {
    const ServicesSettingsPtr settings = _serviceClient->Settings();
    const std::string appId = settings ? settings->QorvaAppId.value_or("") : "";
    return base::Format("{0}/{1}/app/{2}/{3}", kBaseEndpointPath, version, appId, rest);
}

template <typename T>
IdentityTask<T> IdentityService::Send(const Call& call, auto replyReader) const {
    IdentityLog::Trace("Service Call Url : {0}, Method : {1}, Payload : {2}", call.path, call.method,
                       [&] { return base::MaskSecrets(call.body); });
    base::Task<ServiceTextResult> request = call.kind == Call::Kind::Simple
                                                ? _serviceClient->SimpleRequestString(call.path, call.method, call.body)
                                                : _serviceClient->RequestString(call.path, call.method, call.body);
    if (call.releaseRequest) request = ServiceUtils::CallbackDisposeRequestOnSuccess(request);
    return ParseIdentityServiceResponse<T>(request, std::move(replyReader));
}

namespace {

/// Every call needs the service client.
MultiPreconditions Checks(const std::shared_ptr<ServiceClientBase>& serviceClient) {
    MultiPreconditions checks;
    checks.NotNull(serviceClient, "serviceClient");
    return checks;
}

}  // namespace

IdentityTask<AccountCreated> IdentityService::Create(
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    std::optional<bool> marketingOptIn, const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
    const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    const MultiPreconditions checks = Checks(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountCreated>>(checks);
    const GeneralBody body{.login = loginCredentials,
                           .securityLogin = securityLoginCredentials,
                           .locale = locale,
                           .marketingOptIn = marketingOptIn,
                           .advertisementIdentifiers = advertisementIdentifiers,
                           .customAttributes = customAttributes};
    return Send<AccountCreated>(
        {AppPath("v2", "account/create"), WebMethod::Post, Call::Kind::Simple, body.ToString(), true},
        AccountCreatedReader());
}

IdentityTask<AccountCreated> IdentityService::Recover(
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    std::optional<bool> marketingOptIn, const std::optional<AdvertisementIdentifiers>& advertisementIdentifiers,
    const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountCreated>>(checks);
    const GeneralBody body{.login = loginCredentials,
                           .securityLogin = securityLoginCredentials,
                           .locale = locale,
                           .marketingOptIn = marketingOptIn,
                           .advertisementIdentifiers = advertisementIdentifiers,
                           .customAttributes = customAttributes};
    return Send<AccountCreated>(
        {AppPath("v2", "account/recover"), WebMethod::Post, Call::Kind::Simple, body.ToString()},
        AccountCreatedReader());
}

IdentityTask<AccountUpdated> IdentityService::Attach(
    const std::optional<InstallCredentials>& installCredentials,
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    std::optional<bool> marketingOptIn, const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.HasUserAuth(_serviceClient);
    checks.NotNull(installCredentials, "installCredentials");
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountUpdated>>(checks);
    const GeneralBody body{.login = loginCredentials,
                           .securityLogin = securityLoginCredentials,
                           .locale = locale,
                           .marketingOptIn = marketingOptIn,
                           .installCredentials = installCredentials,
                           .customAttributes = customAttributes};
    return Send<AccountUpdated>({AppPath("v2", "account/attach"), WebMethod::Put, Call::Kind::Session, body.ToString()},
                                AccountUpdatedReader());
}

IdentityTask<AccountUpdated> IdentityService::RefreshToken(
    const std::optional<InstallCredentials>& credentials, const std::optional<std::string>& tokenValue,
    const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<std::string>& ssoTokenValue, const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(credentials, "credentials");
    checks.NotNull(tokenValue, "tokenValue");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountUpdated>>(checks);
    JsonFragment body;
    body.ObjectBegin();
    body.Put("install_credentials", credentials->ToJson());
    if (securityLoginCredentials) body.Put("security_challenge_login", securityLoginCredentials->ToJson());
    if (ssoTokenValue) body.Put("sso_token", *ssoTokenValue);
    body.Put("token", *tokenValue);
    GeneralBody::PutAttributes(body, customAttributes);
    body.ObjectEnd();
    return Send<AccountUpdated>({AppPath("v2", "token/refresh"), WebMethod::Post, Call::Kind::Simple, body.ToString()},
                                AccountUpdatedReader());
}

IdentityTask<AccountImpersonated> IdentityService::Impersonate(Pid playerId) {
    const MultiPreconditions checks = Checks(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountImpersonated>>(checks);
    const ServicesSettingsPtr settings = _serviceClient->Settings();
    JsonFragment body;
    body.ObjectBegin();
    body.Put("app_id", settings ? settings->QorvaAppId : std::nullopt);
    body.Put("qid", playerId.ToString());
    body.ObjectEnd();
    return Send<AccountImpersonated>({base::Format("{0}/v1/token/impersonate", kBaseEndpointPath), WebMethod::Post,
                                      Call::Kind::Session, body.ToString()},
                                     ReadImpersonated);
}

IdentityTask<VerificationMethod> IdentityService::RequestAuthCode(
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    std::optional<AuthContext> authContext, const std::optional<std::string>& ssoTokenValue) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<VerificationMethod>>(checks);
    const GeneralBody body{
        .login = loginCredentials, .locale = locale, .context = authContext, .ssoToken = ssoTokenValue};
    return Send<VerificationMethod>(
        {AppPath("v3", "auth_code/request"), WebMethod::Post, Call::Kind::Simple, body.ToString()},
        VerificationReader());
}

IdentityTask<AccountInfo> IdentityService::Info(const std::optional<LoginCredentials>& loginCredentials,
                                                const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountInfo>>(checks);
    const GeneralBody body{.login = loginCredentials, .customAttributes = customAttributes};
    return Send<AccountInfo>({AppPath("v2", "account/info"), WebMethod::Put, Call::Kind::Simple, body.ToString()},
                             RecordReader<AccountInfo>());
}

IdentityTask<bool> IdentityService::UserAccountExists(const std::optional<LoginCredentials>& loginCredentials) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<bool>>(checks);
    const GeneralBody body{.login = loginCredentials};
    return Send<bool>({AppPath("v2", "user_account/exists"), WebMethod::Put, Call::Kind::Simple, body.ToString()},
                      ExistenceReader("UserAccountExists", "user_account_exists"));
}

IdentityTask<bool> IdentityService::GameAccountExists(const std::optional<LoginCredentials>& loginCredentials) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<bool>>(checks);
    const GeneralBody body{.login = loginCredentials};
    return Send<bool>(
        {AppPath("v2", "account/game_account/exists"), WebMethod::Put, Call::Kind::Simple, body.ToString()},
        ExistenceReader("GameAccountExists response", "game_account_exists"));
}

IdentityTask<GameAccountsByLogin> IdentityService::GameAccountsFromLoginCredentials(
    const std::optional<std::vector<LoginCredentials>>& loginCredentials) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.HasUserOrInternalAuth(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    checks.True(loginCredentials && !loginCredentials->empty(), "loginCredentials is not empty");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<GameAccountsByLogin>>(checks);
    return Send<GameAccountsByLogin>(
        {AppPath("v2", "accounts"), WebMethod::Post, Call::Kind::Session, GameAccountsJson(*loginCredentials)},
        GameAccountsReader(*loginCredentials));
}

base::Task<Result<IdentityServiceError>> IdentityService::UpdateEmail(
    const std::optional<LoginCredentials>& loginCredentials,
    const std::optional<InstallCredentials>& installCredentials) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.HasUserAuth(_serviceClient);
    checks.NotNull(installCredentials, "installCredentials");
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<Result<IdentityServiceError>>(checks);
    const GeneralBody body{.login = loginCredentials, .installCredentials = installCredentials};
    // The reply's "data" must be null; anything else there fails the reading.
    const auto update =
        Send<bool>({AppPath("v2", "user_account/email/update"), WebMethod::Put, Call::Kind::Session, body.ToString()},
                   [](JsonReader* data) -> std::optional<bool> {
                       if (!data) return std::nullopt;
                       data->ReadNull();
                       return true;
                   });
    return QTaskExtensions::CallbackOrForwardErrors(update, [](const IdentityTask<bool>& ended) {
        return Result<IdentityServiceError>(ended.Result());  // NOLINT(cppcoreguidelines-slicing): drops the value.
    });
}

IdentityTask<AccountUpdated> IdentityService::ConfirmUpdateEmail(
    const std::optional<LoginCredentials>& loginCredentials,
    const std::optional<InstallCredentials>& installCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.HasUserAuth(_serviceClient);
    checks.NotNull(installCredentials, "installCredentials");
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountUpdated>>(checks);
    const GeneralBody body{
        .login = loginCredentials, .installCredentials = installCredentials, .customAttributes = customAttributes};
    return Send<AccountUpdated>(
        {AppPath("v2", "user_account/email/confirm_update"), WebMethod::Post, Call::Kind::Session, body.ToString()},
        AccountUpdatedReader());
}

IdentityTask<AccountCreated> IdentityService::Migrate(
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    const std::optional<std::vector<LoginCredentials>>& externalLogins, bool partialFacebookMigrationEnabled,
    const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountCreated>>(checks);
    JsonFragment body;
    body.ObjectBegin();
    body.Put("auth_login", loginCredentials->ToJson());
    if (locale) body.Put("locale", *locale);
    if (externalLogins) PutLogins(body, "external_logins", *externalLogins, "secret", &LoginCredentials::Secret);
    body.Put("partial_facebook_migration_enabled", partialFacebookMigrationEnabled);
    if (securityLoginCredentials) body.Put("security_challenge_login", securityLoginCredentials->ToJson());
    GeneralBody::PutAttributes(body, customAttributes);
    body.ObjectEnd();
    return Send<AccountCreated>({AppPath("v2", "migrate"), WebMethod::Post, Call::Kind::Session, body.ToString()},
                                AccountCreatedReader());
}

IdentityTask<Draft5Account> IdentityService::RollbackQISToDraft5(const std::optional<std::string>& qisToken,
                                                                 const std::optional<std::string>& password) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(qisToken, "qisToken");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<Draft5Account>>(checks);
    JsonFragment body;
    body.ObjectBegin();
    body.Put("token", qisToken);
    body.Put("password", password);
    body.ObjectEnd();
    return Send<Draft5Account>({AppPath("v2", "rollback"), WebMethod::Post, Call::Kind::Session, body.ToString()},
                               RecordReader<Draft5Account>());
}

IdentityTask<AccountCreated> IdentityService::RecoverAndMigrate(
    const std::optional<LoginCredentials>& loginCredentials, const std::optional<std::string>& locale,
    const std::optional<SecurityLoginCredentials>& securityLoginCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    MultiPreconditions checks = Checks(_serviceClient);
    checks.NotNull(loginCredentials, "loginCredentials");
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountCreated>>(checks);
    JsonFragment body;
    body.ObjectBegin();
    body.Put("login", loginCredentials->ToJson());
    if (locale) body.Put("locale", *locale);
    if (securityLoginCredentials) body.Put("security_challenge_login", securityLoginCredentials->ToJson());
    GeneralBody::PutAttributes(body, customAttributes);
    body.ObjectEnd();
    return Send<AccountCreated>(
        {AppPath("v2", "recoverAndMigrate"), WebMethod::Post, Call::Kind::Session, body.ToString()},
        AccountCreatedReader());
}

IdentityTask<AccountCreated> IdentityService::RecoverWithCredentials(
    const std::optional<InstallCredentials>& installCredentials,
    const std::optional<CustomAttributes>& customAttributes) {
    const MultiPreconditions checks = Checks(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<IdentityResult<AccountCreated>>(checks);
    const GeneralBody body{.installCredentials = installCredentials, .customAttributes = customAttributes};
    return Send<AccountCreated>(
        {AppPath("v2", "account/recover_with_credentials"), WebMethod::Post, Call::Kind::Simple, body.ToString()},
        AccountCreatedReader(false));
}

}  // namespace Qorva::Identity
