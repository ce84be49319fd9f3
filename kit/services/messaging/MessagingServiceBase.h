// MessagingServiceBase: registers the player's push and e-mail addresses with the messaging service, sends push
// notifications, e-mails and in-app messages through it, and keeps the player's e-mail consent and opt-outs.
//
//     const auto sent = co_await messaging->SendEmail(Pid(42), {.TemplateId = 7, .Locale = "en_US"});
#pragma once

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/services/messaging/MessagingRecords.h"

namespace Qorva::Messaging {

/// One result per recipient, in the order sent; or the failure of the whole batch.
template <typename TError, typename TBatchError>
using BatchResult = Result<std::vector<Result<TError>>, TBatchError>;
template <typename TParameters>
using BatchParameters = base::OrderedMap<Pid, TParameters>;

/// Usable from any thread. Every call returns at once with a task that always succeeds; a failed precondition sends
/// nothing and gives PreconditionFailure with the reasons, a failed request InternalError, and an error that the
/// service reports its own value, or Unknown when the enumeration lacks it.
///
/// The calls that name an address of the player go under the player's authorisation without a target, or under the
/// app's with one.
class MessagingServiceBase {
public:
    static constexpr std::string_view kPushNotificationChannel = "pn";
    static constexpr std::string_view kEmailChannel = "email";
    static constexpr std::string_view kAppToUserChannel = "a2u";

    virtual ~MessagingServiceBase() = default;

    /// For the signed-in player, with this install as the device credential.
    virtual base::Task<Result<SavePushNotificationContactError>> SavePushNotificationContact(
        PushNotificationPlatform platform, std::string productId, std::string token, std::string locale) = 0;
    virtual base::Task<Result<SavePushNotificationContactError>> SavePushNotificationContact(
        PushNotificationPlatform platform, std::string productId, std::string token, std::string locale,
        std::optional<Qid> appAuthTarget, std::optional<std::string> deviceCredential) = 0;
    virtual base::Task<Result<SendPushNotificationError>> SendPushNotification(
        Pid recipient, PushNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>>
    SendBatchPushNotification(std::vector<Pid> recipients, PushNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendPushNotificationError, SendBatchPushNotificationError>>
    SendBatchPushNotification(BatchParameters<PushNotificationParameters> batchParameters) = 0;

    /// `optedIn` absent leaves the opt-out as it is.
    virtual base::Task<Result<SaveEmailContactError>> SaveEmailContact(std::string emailAddress, std::string locale,
                                                                       std::optional<bool> optedIn,
                                                                       std::optional<std::string> ipAddress) = 0;
    virtual base::Task<Result<SaveEmailContactError>> SaveEmailContact(std::string emailAddress, std::string locale,
                                                                       std::optional<Qid> appAuthTarget,
                                                                       std::optional<bool> optedIn,
                                                                       std::optional<std::string> ipAddress) = 0;
    virtual base::Task<Result<SendEmailError>> SendEmail(Pid recipient, BasicNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendEmailError, SendBatchEmailError>> SendBatchEmail(
        std::vector<Pid> recipients, BasicNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendEmailError, SendBatchEmailError>> SendBatchEmail(
        BatchParameters<BasicNotificationParameters> batchParameters) = 0;

    virtual base::Task<Result<SendA2UError>> SendA2U(Pid recipient, BasicNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendA2UError, SendBatchA2UError>> SendBatchA2U(
        std::vector<Pid> recipients, BasicNotificationParameters parameters) = 0;
    virtual base::Task<BatchResult<SendA2UError, SendBatchA2UError>> SendBatchA2U(
        BatchParameters<BasicNotificationParameters> batchParameters) = 0;

    virtual base::Task<Result<ShowOptInConsentResult, ShowOptInConsentError>> ShouldShowConsentPrompt(
        std::string emailAddress, std::optional<std::string> ipAddress) = 0;
    /// Asks the service not to ask again for a while.
    virtual base::Task<Result<SetConsentBackoffError>> SetConsentBackoff(std::string emailAddress) = 0;
    /// For this app. Opting in also lifts an opt-out of all the maker's apps.
    virtual base::Task<Result<OptInStatusError>> SetOptInStatus(bool optIn, std::optional<Pid> appAuthPid) = 0;
    virtual base::Task<Result<OptInStatusResult, OptInStatusError>> GetOptInStatus(std::optional<Pid> appAuthPid) = 0;
};

}  // namespace Qorva::Messaging
