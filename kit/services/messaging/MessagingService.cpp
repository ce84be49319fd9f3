#include "kit/services/messaging/MessagingService.h"

#include "base/net/Url.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/json/Json.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::Messaging {
namespace {

template <typename TResult>
base::Task<TResult> Refused(const MultiPreconditions& checks) {
    using TError = typename TResult::ErrorType;
    return base::CompletedTask(TResult(Failure(TError::PreconditionFailure, checks.ErrorMessage())));
}

/// One segment of a path, whatever it holds: "." and ".." too stay what they are.
std::string PathSegment(std::string_view text) {
    if (text == "." || text == "..") return base::ReplaceAll(std::string(text), ".", "%2E");
    return base::PercentEncode(text);
}

/// "status" 0 is a success; else the body's error, with its code negated, names the error.
template <typename TError>
base::Task<Result<TError>> Checked(const base::Task<ServiceJsonResult>& request) {
    return ServiceUtils::CheckIfResponseSuccessful(ServiceUtils::CallbackDisposeRequestOnSuccess(request),
                                                   TError::Unknown, TError::InternalError);
}

/// The "data" of a reply that Checked() found successful.
template <typename TValue, typename TError>
base::Task<Result<TValue, TError>> ReadData(const base::Task<ServiceJsonResult>& request,
                                            std::function<Result<TValue, TError>(const base::Dictionary&)> read) {
    return QTaskExtensions::CallbackOrForwardErrors(
        Checked<TError>(request), [request, read](const base::Task<Result<TError>>& ended) -> Result<TValue, TError> {
            const Result<TError>& checked = ended.Result();
            if (!checked.IsSuccessful()) return Failure(TError::InternalError, checked.GetErrorInfo()->Message());
            const base::Dictionary* data = CollectionsUtil::GetDictionary(request.Result().ResponseValue, "data");
            if (!data) return Failure(TError::InternalError, "unable to parse data");
            return read(*data);
        });
}

/// The results of the entries of a batch, in order.
template <typename TError>
std::vector<Result<TError>> ReadBatch(const base::Dictionary& body) {
    std::vector<Result<TError>> results;
    for (const base::Value& entry : CollectionsUtil::GetObjectOrThrow<base::List>(body, "data")) {
        const auto& message = entry.Get<base::Dictionary>();
        const auto status = CollectionsUtil::GetNullableInt(message, "status_code");
        if (!status) throw base::FormatException("A batch entry has no status_code.");
        if (*status == 0) {
            results.emplace_back();
            continue;
        }
        try {
            results.emplace_back(ServiceUtils::GetErrorInfo(message, TError::Unknown));
        } catch (const base::Exception&) {
            results.emplace_back(Failure(TError::Unknown, base::Format("status_code {0}", *status)));
        }
    }
    return results;
}

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

MessagingService::MessagingService(std::shared_ptr<ServiceClientBase> serviceClient) {
    if (Preconditions::NotNull(serviceClient, "serviceClient")) _serviceClient = std::move(serviceClient);
}

std::string MessagingService::AppId() const {
    const ServicesSettingsPtr settings = _serviceClient ? _serviceClient->Settings() : nullptr;
    return settings ? settings->QorvaAppId.value_or("") : "";
}

std::string MessagingService::ChannelPath(std::string_view channel, std::string_view rest) const {
    return base::Format("messaging/v1/app/{0}/channel/{1}/{2}", AppId(), channel, rest);
}

base::Task<Result<SavePushNotificationContactError>> MessagingService::SavePushNotificationContact(
    PushNotificationPlatform platform, std::string productId, std::string token, std::string locale) {
    const ServiceSessionPtr session = _serviceClient ? _serviceClient->Session() : nullptr;
    const auto device = session ? session->DeviceIdentifier() : std::nullopt;
    return SavePushNotificationContact(platform, std::move(productId), std::move(token), std::move(locale),
                                       std::nullopt, device ? std::optional(Decimal(*device)) : std::nullopt);
}

base::Task<Result<SavePushNotificationContactError>> MessagingService::SavePushNotificationContact(
    PushNotificationPlatform platform, std::string productId, std::string token, std::string locale,
    std::optional<Qid> appAuthTarget, std::optional<std::string> deviceCredential) {
    MultiPreconditions checks;
    checks.True(platform != PushNotificationPlatform::Unknown, "Unknown push notification platform");
    checks.NotNullOrEmpty(productId, "productId");
    checks.NotNullOrEmpty(token, "token");
    checks.NotNullOrEmpty(locale, "locale");
    if (checks.IsSuccessful()) checks.HasUserOrInternalAuth(_serviceClient, appAuthTarget);
    if (!checks.IsSuccessful()) return Refused<Result<SavePushNotificationContactError>>(checks);

    const Qid target = appAuthTarget ? *appAuthTarget : _serviceClient->Session()->Qid();
    base::Dictionary contact{{"client_id", base::ToUnderlying(DeviceInformation::GetClientId())},
                             {"device_id", DeviceInformation::DeviceUniqueIdentifier()},
                             {"platform", ToWireText(platform)},
                             {"product_id", productId},
                             {"token", token},
                             {"locale", locale}};
    if (!IsNullOrEmpty(deviceCredential)) contact.Set("device_credential", *deviceCredential);
    return Checked<SavePushNotificationContactError>(_serviceClient->RequestJson(
        ChannelPath(kPushNotificationChannel, "id/" + target.ToString()), WebMethod::Put, contact));
}

template <typename TError>
base::Task<Result<TError>> MessagingService::Send(std::string_view channel, Pid recipient,
                                                  const base::Dictionary& notification) {
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<Result<TError>>(checks);
    return Checked<TError>(_serviceClient->RequestJson(ChannelPath(channel, "id/" + recipient.ToString() + "/send"),
                                                       WebMethod::Post, notification));
}

template <typename TError, typename TBatchError, typename TParameters>
base::Task<BatchResult<TError, TBatchError>> MessagingService::SendBatch(
    std::string_view channel, const BatchParameters<TParameters>& batchParameters) {
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<BatchResult<TError, TBatchError>>(checks);
    base::List entries;
    for (const auto& [recipient, parameters] : batchParameters)
        entries.emplace_back(parameters.ToDictionary(recipient));
    const auto request = ServiceUtils::CallbackDisposeRequestOnSuccess(_serviceClient->RequestJsonWithString(
        ChannelPath(channel, "batchsend"), WebMethod::Post, Json::Serialize(entries)));
    return ServiceUtils::ExtractResponse(request, TBatchError::Unknown, TBatchError::InternalError, ReadBatch<TError>);
}

namespace {

template <typename TParameters>
BatchParameters<TParameters> SameForAll(const std::vector<Pid>& recipients, const TParameters& parameters) {
    BatchParameters<TParameters> batch;
    for (const Pid recipient : recipients) batch.Set(recipient, parameters);
    return batch;
}

}  // namespace

base::Task<Result<SendPushNotificationError>> MessagingService::SendPushNotification(
    Pid recipient, PushNotificationParameters parameters) {
    return Send<SendPushNotificationError>(kPushNotificationChannel, recipient, parameters.ToDictionary());
}

base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>>
MessagingService::SendBatchPushNotification(std::vector<Pid> recipients, PushNotificationParameters parameters) {
    return SendBatchPushNotification(SameForAll(recipients, parameters));
}

base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>>
MessagingService::SendBatchPushNotification(BatchParameters<PushNotificationParameters> batchParameters) {
    return SendBatch<SendPushNotificationError, SendBatchPushNotificationError>(kPushNotificationChannel,
                                                                                batchParameters);
}

base::Task<Result<SaveEmailContactError>> MessagingService::SaveEmailContact(std::string emailAddress,
                                                                             std::string locale,
                                                                             std::optional<bool> optedIn,
                                                                             std::optional<std::string> ipAddress) {
    return SaveEmailContact(std::move(emailAddress), std::move(locale), std::nullopt, optedIn, std::move(ipAddress));
}

base::Task<Result<SaveEmailContactError>> MessagingService::SaveEmailContact(std::string emailAddress,
                                                                             std::string locale,
                                                                             std::optional<Qid> appAuthTarget,
                                                                             std::optional<bool> optedIn,
                                                                             std::optional<std::string> ipAddress) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(emailAddress, "emailAddress");
    checks.NotNullOrEmpty(locale, "locale");
    if (checks.IsSuccessful()) checks.HasUserOrInternalAuth(_serviceClient, appAuthTarget);
    if (!checks.IsSuccessful()) return Refused<Result<SaveEmailContactError>>(checks);

    const Qid target = appAuthTarget ? *appAuthTarget : _serviceClient->Session()->Qid();
    base::Dictionary contact{{"email", emailAddress}, {"locale", locale}};
    if (optedIn) contact.Set("opt_out", *optedIn ? 0 : 1);
    if (ipAddress) contact.Set("player_ip", *ipAddress);
    return Checked<SaveEmailContactError>(
        _serviceClient->RequestJson(ChannelPath(kEmailChannel, "id/" + target.ToString()), WebMethod::Put, contact));
}

base::Task<Result<SendEmailError>> MessagingService::SendEmail(Pid recipient, BasicNotificationParameters parameters) {
    return Send<SendEmailError>(kEmailChannel, recipient, parameters.ToDictionary());
}

base::Task<BatchResult<SendEmailError, SendBatchEmailError>> MessagingService::SendBatchEmail(
    std::vector<Pid> recipients, BasicNotificationParameters parameters) {
    return SendBatchEmail(SameForAll(recipients, parameters));
}

base::Task<BatchResult<SendEmailError, SendBatchEmailError>> MessagingService::SendBatchEmail(
    BatchParameters<BasicNotificationParameters> batchParameters) {
    return SendBatch<SendEmailError, SendBatchEmailError>(kEmailChannel, batchParameters);
}

base::Task<Result<SendA2UError>> MessagingService::SendA2U(Pid recipient, BasicNotificationParameters parameters) {
    return Send<SendA2UError>(kAppToUserChannel, recipient, parameters.ToDictionary());
}

base::Task<BatchResult<SendA2UError, SendBatchA2UError>> MessagingService::SendBatchA2U(
    std::vector<Pid> recipients, BasicNotificationParameters parameters) {
    return SendBatchA2U(SameForAll(recipients, parameters));
}

base::Task<BatchResult<SendA2UError, SendBatchA2UError>> MessagingService::SendBatchA2U(
    BatchParameters<BasicNotificationParameters> batchParameters) {
    return SendBatch<SendA2UError, SendBatchA2UError>(kAppToUserChannel, batchParameters);
}

base::Task<Result<ShowOptInConsentResult, ShowOptInConsentError>> MessagingService::ShouldShowConsentPrompt(
    std::string emailAddress, std::optional<std::string> ipAddress) {
    using Outcome = Result<ShowOptInConsentResult, ShowOptInConsentError>;
    MultiPreconditions checks;
    checks.NotNullOrEmpty(emailAddress, "emailAddress");
    checks.HasUserOrInternalAuth(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<Outcome>(checks);
    base::Dictionary consent{{"email", emailAddress}};
    if (ipAddress) consent.Set("player_ip", *ipAddress);
    return ReadData<ShowOptInConsentResult, ShowOptInConsentError>(
        _serviceClient->RequestJson(ChannelPath(kEmailChannel, "consent"), WebMethod::Post, consent),
        [](const base::Dictionary& data) -> Outcome {
            const auto askConsent = CollectionsUtil::GetNullableBool(data, "ask_consent");
            if (!askConsent) return Failure(ShowOptInConsentError::InternalError, "unable to get ask_consent");
            return ShowOptInConsentResult{*askConsent};
        });
}

base::Task<Result<SetConsentBackoffError>> MessagingService::SetConsentBackoff(std::string emailAddress) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(emailAddress, "emailAddress");
    checks.HasUserOrInternalAuth(_serviceClient);
    if (!checks.IsSuccessful()) return Refused<Result<SetConsentBackoffError>>(checks);
    return Checked<SetConsentBackoffError>(_serviceClient->RequestJson(
        ChannelPath(kEmailChannel, "address/" + PathSegment(emailAddress) + "/backoff"), WebMethod::Post));
}

base::Task<Result<OptInStatusError>> MessagingService::SetOptInStatus(bool optIn, std::optional<Pid> appAuthPid) {
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient, appAuthPid);
    if (!checks.IsSuccessful()) return Refused<Result<OptInStatusError>>(checks);
    const Pid target = appAuthPid ? *appAuthPid : _serviceClient->Session()->PlayerId();
    const OptOutStatusParams status{{{AppId(), optIn ? 0 : 1}}};
    base::List apps;
    for (const OptOutStatus& app : status.Apps)
        apps.emplace_back(base::Dictionary{{"app_id", app.AppId}, {"opt_out", app.OptOut}});
    base::Dictionary optOuts{{"apps", std::move(apps)}};
    if (optIn) optOuts.Set("global", base::Dictionary{{"opt_out", 0}});
    return Checked<OptInStatusError>(_serviceClient->RequestJson(
        ChannelPath(kEmailChannel, "id/" + target.ToString() + "/optouts"), WebMethod::Post, optOuts));
}

base::Task<Result<OptInStatusResult, OptInStatusError>> MessagingService::GetOptInStatus(
    std::optional<Pid> appAuthPid) {
    using Outcome = Result<OptInStatusResult, OptInStatusError>;
    constexpr auto kInternal = OptInStatusError::InternalError;
    MultiPreconditions checks;
    checks.HasUserOrInternalAuth(_serviceClient, appAuthPid);
    if (!checks.IsSuccessful()) return base::CompletedTask(Outcome(Failure(OptInStatusError::PreconditionFailure)));
    const Pid target = appAuthPid ? *appAuthPid : _serviceClient->Session()->PlayerId();
    return ReadData<OptInStatusResult, OptInStatusError>(
        _serviceClient->RequestJson(ChannelPath(kEmailChannel, "id/" + target.ToString() + "/optouts"), WebMethod::Get),
        [appId = AppId()](const base::Dictionary& data) -> Outcome {
            const base::Dictionary* global = CollectionsUtil::GetDictionary(data, "global");
            if (!global) return Failure(kInternal, "unable to parse global");
            const auto globalOptOut = CollectionsUtil::GetNullableInt(*global, "opt_out");
            if (!globalOptOut) return Failure(kInternal, "unable to parse opt_out inside global");
            if (*globalOptOut == 1) return OptInStatusResult{false};

            const auto apps = CollectionsUtil::GetList<base::Dictionary>(data, "apps");
            if (!apps) return Failure(kInternal, "unable to parse list of apps");
            for (const base::Dictionary& app : *apps) {
                const auto id = CollectionsUtil::GetString(app, "app_id");
                if (!id) return Failure(kInternal, "unable to parse  in apps");
                if (*id != appId) continue;
                const auto optOut = CollectionsUtil::GetNullableInt(app, "opt_out");
                if (!optOut) return Failure(kInternal, "unable to parse opt_out inside app_id : " + appId);
                return OptInStatusResult{*optOut != 1};
            }
            return Failure(kInternal, base::Format("Didn't find app_id : {0} in the response.", appId));
        });
}

}  // namespace Qorva::Messaging
