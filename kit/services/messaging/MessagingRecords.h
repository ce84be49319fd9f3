// What the messaging service is told and answers: notification parameters, push platforms, opt-out states and the
// error enumerations of its operations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/types/EnumNames.h"
#include "base/values/Value.h"
#include "kit/services/common/session/PlayerIds.h"

namespace Qorva::Messaging {

enum class PushNotificationPlatform { Unknown = 0, Adm = 1, Apns = 2, ApnsSandbox = 3, Gcm = 4 };

constexpr auto EnumNames(PushNotificationPlatform) {
    using enum PushNotificationPlatform;
    return base::NameTable<PushNotificationPlatform>(
        {{Unknown, "Unknown"}, {Adm, "Adm"}, {Apns, "Apns"}, {ApnsSandbox, "ApnsSandbox"}, {Gcm, "Gcm"}});
}

/// "ADM", "APNS", "APNS_SANDBOX", "GCM".
std::string ToWireText(PushNotificationPlatform platform);

// One error enumeration per operation. Each has these three, and the service's codes, negated, that it names.

template <typename TError>
constexpr auto CommonErrorNames() {
    return base::NameTable<TError>({{TError::Unknown, "Unknown"},
                                    {TError::PreconditionFailure, "PreconditionFailure"},
                                    {TError::InternalError, "InternalError"}});
}

enum class SavePushNotificationContactError {
    Unknown = -1,
    PreconditionFailure = -2,
    InternalError = -3,
    ResourceNotFound = -407,
};

constexpr auto EnumNames(SavePushNotificationContactError) {
    using enum SavePushNotificationContactError;
    return base::NameTable<SavePushNotificationContactError>({{Unknown, "Unknown"},
                                                              {PreconditionFailure, "PreconditionFailure"},
                                                              {InternalError, "InternalError"},
                                                              {ResourceNotFound, "ResourceNotFound"}});
}

enum class SendPushNotificationError {
    Unknown = -1,
    PreconditionFailure = -2,
    InternalError = -3,
    RequestThrottled = -4047,
};

constexpr auto EnumNames(SendPushNotificationError) {
    using enum SendPushNotificationError;
    return base::NameTable<SendPushNotificationError>({{Unknown, "Unknown"},
                                                       {PreconditionFailure, "PreconditionFailure"},
                                                       {InternalError, "InternalError"},
                                                       {RequestThrottled, "RequestThrottled"}});
}

enum class SendBatchPushNotificationError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SaveEmailContactError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SendEmailError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SendBatchEmailError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SendA2UError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SendBatchA2UError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class ShowOptInConsentError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class OptInStatusError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };
enum class SetConsentBackoffError { Unknown = -1, PreconditionFailure = -2, InternalError = -3 };

constexpr auto EnumNames(SendBatchPushNotificationError) {
    return CommonErrorNames<SendBatchPushNotificationError>();
}
constexpr auto EnumNames(SaveEmailContactError) {
    return CommonErrorNames<SaveEmailContactError>();
}
constexpr auto EnumNames(SendEmailError) {
    return CommonErrorNames<SendEmailError>();
}
constexpr auto EnumNames(SendBatchEmailError) {
    return CommonErrorNames<SendBatchEmailError>();
}
constexpr auto EnumNames(SendA2UError) {
    return CommonErrorNames<SendA2UError>();
}
constexpr auto EnumNames(SendBatchA2UError) {
    return CommonErrorNames<SendBatchA2UError>();
}
constexpr auto EnumNames(ShowOptInConsentError) {
    return CommonErrorNames<ShowOptInConsentError>();
}
constexpr auto EnumNames(OptInStatusError) {
    return CommonErrorNames<OptInStatusError>();
}
constexpr auto EnumNames(SetConsentBackoffError) {
    return CommonErrorNames<SetConsentBackoffError>();
}

/// What every message names: its template, the values to fill in, and the language.
struct BasicNotificationParameters {
    struct Builder;

    /// The notification's body; "qid" is there only for an entry of a batch.
    base::Dictionary ToDictionary(std::optional<Pid> recipient = std::nullopt) const;

    std::int32_t TemplateId = 0;
    std::optional<base::Dictionary> TemplateParameters;
    std::optional<std::string> Locale;
};

struct PnOptionsAmazon {
    std::optional<std::string> ConsolidationKey;
};

struct PnOptionsAndroid {
    std::optional<std::string> CollapseKey;
};

struct PnOptionsIOS {
    std::optional<std::string> ActionLocKey;
    std::int32_t Badge = 0;
    std::optional<std::string> Category;
    bool Mutable = false;
    bool Silent = false;
    std::optional<std::string> Sound;
};

struct PushNotificationParameters : BasicNotificationParameters {
    struct Builder;

    /// The basic members, and then those of a push notification.
    base::Dictionary ToDictionary(std::optional<Pid> recipient = std::nullopt) const;

    std::optional<base::OrderedMap<std::string, std::string>> ExtraData;
    std::optional<PnOptionsAmazon> AmazonOptions;
    std::optional<PnOptionsAndroid> AndroidOptions;
    std::optional<PnOptionsIOS> IOSOptions;
};

struct BasicNotificationParameters::Builder : BasicNotificationParameters {
    BasicNotificationParameters Build() const { return *this; }
};

struct PushNotificationParameters::Builder : PushNotificationParameters {
    PushNotificationParameters Build() const { return *this; }
};

/// Whether the player has opted out of an app's e-mails.
struct OptOutStatus {
    std::string AppId;
    /// 1 means opted out.
    std::int32_t OptOut = 0;
};

struct OptOutStatusParams {
    std::vector<OptOutStatus> Apps;
};

struct OptInStatusResult {
    bool OptIn = false;
};

struct ShowOptInConsentResult {
    bool ShowConsent = false;
};

}  // namespace Qorva::Messaging
