// MessagingService: the messaging client over the common service client.
#pragma once

#include "kit/services/common/client/ServiceClientBase.h"
#include "kit/services/messaging/MessagingServiceBase.h"

namespace Qorva::Messaging {

/// Keeps nothing but the service client. Every call is one session request under "messaging/v1/app/<app id>/"; the
/// web request is let go once its reply has been read.
class MessagingService final : public MessagingServiceBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Messaging.MessagingService";

    // Shares ownership of the client with the caller. Explicit, so that a shared pointer does not
    // turn into a messaging service by implicit conversion.
    explicit MessagingService(std::shared_ptr<ServiceClientBase> serviceClient);

    // The arguments are taken by value because the call returns its task at once, and the caller's
    // strings may be gone before the request has finished.
    base::Task<Result<SavePushNotificationContactError>> SavePushNotificationContact(PushNotificationPlatform platform,
                                                                                     std::string productId,
                                                                                     std::string token,
                                                                                     std::string locale) override;
    // The overloads are told apart by argument count, four or six. An empty appAuthTarget means
    // the player's own authorisation; a Qid there means the app's.
    base::Task<Result<SavePushNotificationContactError>> SavePushNotificationContact(
        PushNotificationPlatform platform, std::string productId, std::string token, std::string locale,
        std::optional<Qid> appAuthTarget, std::optional<std::string> deviceCredential) override;
    base::Task<Result<SendPushNotificationError>> SendPushNotification(Pid recipient,
                                                                       PushNotificationParameters parameters) override;
    // Failure has two levels: the outer result fails for the batch as a whole, and otherwise holds
    // one result per recipient. For recipients {A, B, C}, a refusal of B alone is an outer success
    // whose element 1 is a failure.
    base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>> SendBatchPushNotification(
        std::vector<Pid> recipients, PushNotificationParameters parameters) override;
    // Keyed by Pid, so a player has one set of parameters, which may differ from the next
    // player's; the overload above uses one set for the whole list.
    base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>> SendBatchPushNotification(
        BatchParameters<PushNotificationParameters> batchParameters) override;
    base::Task<Result<SaveEmailContactError>> SaveEmailContact(std::string emailAddress, std::string locale,
                                                               std::optional<bool> optedIn,
                                                               std::optional<std::string> ipAddress) override;
    // Five arguments pick this overload and four the one above. The target comes third, so the
    // later arguments move by one place.
    base::Task<Result<SaveEmailContactError>> SaveEmailContact(std::string emailAddress, std::string locale,
                                                               std::optional<Qid> appAuthTarget,
                                                               std::optional<bool> optedIn,
                                                               std::optional<std::string> ipAddress) override;
    base::Task<Result<SendEmailError>> SendEmail(Pid recipient, BasicNotificationParameters parameters) override;
    base::Task<BatchResult<SendEmailError, SendBatchEmailError>> SendBatchEmail(
        std::vector<Pid> recipients, BasicNotificationParameters parameters) override;
    base::Task<BatchResult<SendEmailError, SendBatchEmailError>> SendBatchEmail(
        BatchParameters<BasicNotificationParameters> batchParameters) override;
    base::Task<Result<SendA2UError>> SendA2U(Pid recipient, BasicNotificationParameters parameters) override;
    base::Task<BatchResult<SendA2UError, SendBatchA2UError>> SendBatchA2U(
        std::vector<Pid> recipients, BasicNotificationParameters parameters) override;
    base::Task<BatchResult<SendA2UError, SendBatchA2UError>> SendBatchA2U(
        BatchParameters<BasicNotificationParameters> batchParameters) override;
    base::Task<Result<ShowOptInConsentResult, ShowOptInConsentError>> ShouldShowConsentPrompt(
        std::string emailAddress, std::optional<std::string> ipAddress) override;
    base::Task<Result<SetConsentBackoffError>> SetConsentBackoff(std::string emailAddress) override;
    base::Task<Result<OptInStatusError>> SetOptInStatus(bool optIn, std::optional<Pid> appAuthPid) override;
    base::Task<Result<OptInStatusResult, OptInStatusError>> GetOptInStatus(std::optional<Pid> appAuthPid) override;

private:
    std::string AppId() const;
    /// "messaging/v1/app/<app id>/channel/<channel>/" and the rest.
    std::string ChannelPath(std::string_view channel, std::string_view rest) const;
    // TError stands only in the return type and cannot be deduced, so a caller has to name it, as
    // in Send<SendEmailError>(...). The channel text and the notification are borrowed: what is
    // needed after the task has been returned must be copied first.
    template <typename TError>
    base::Task<Result<TError>> Send(std::string_view channel, Pid recipient, const base::Dictionary& notification);
    // The two error types have to be named, while TParameters is deduced from the map. The map is
    // borrowed, like the notification of Send().
    template <typename TError, typename TBatchError, typename TParameters>
    base::Task<BatchResult<TError, TBatchError>> SendBatch(std::string_view channel,
                                                           const BatchParameters<TParameters>& batchParameters);

    std::shared_ptr<ServiceClientBase> _serviceClient;
};

}  // namespace Qorva::Messaging
