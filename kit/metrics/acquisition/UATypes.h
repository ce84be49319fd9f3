// The records that pass between the user-acquisition tracker, its strategies and their callers: the tracker's event
// and parameter vocabulary, a tracking session's settings, a purchase's transaction, and the start and end of a
// tracked event.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/types/EnumNames.h"

namespace Qorva::UserAcquisition {

inline constexpr std::string_view kPackageVersion = "2.13.1";

/// A tracker event is sent under its member name.
enum class TrackerEvent : std::int32_t {
    AppOpen = 1,
    Registration = 2,
    FTUEComplete = 3,
    GameUpdated = 4,
    Purchase = 5,
    PurchaseFailed = 6,
    PurchaseUnknown = 7,
    PurchaseNotVerified = 8,
    AdjustDeviceTracking = 9,
    TutorialComplete = -1000,
    LeveledUp = -999,
};

constexpr auto EnumNames(TrackerEvent) {
    using enum TrackerEvent;
    return base::NameTable<TrackerEvent>({{AppOpen, "AppOpen"},
                                          {Registration, "Registration"},
                                          {FTUEComplete, "FTUEComplete"},
                                          {GameUpdated, "GameUpdated"},
                                          {Purchase, "Purchase"},
                                          {PurchaseFailed, "PurchaseFailed"},
                                          {PurchaseUnknown, "PurchaseUnknown"},
                                          {PurchaseNotVerified, "PurchaseNotVerified"},
                                          {AdjustDeviceTracking, "AdjustDeviceTracking"},
                                          {TutorialComplete, "TutorialComplete"},
                                          {LeveledUp, "LeveledUp"}});
}

/// The number of tracker events.
inline constexpr std::size_t kNumEvents = 11;

enum class TrackerEnvironment : std::int32_t { Sandbox = 0, Production = 1 };
enum class TrackerLogLevel : std::int32_t { Verbose = 1, Debug = 2, Info = 3, Warning = 4, Error = 5, Assert = 6 };

constexpr auto EnumNames(TrackerEnvironment) {
    return base::NameTable<TrackerEnvironment>(
        {{TrackerEnvironment::Sandbox, "Sandbox"}, {TrackerEnvironment::Production, "Production"}});
}

namespace TrackerParameterKeys {
inline constexpr std::string_view AdjustDeviceTrackingEventName = "adjust_device_tracking";
inline constexpr std::string_view SDKVersion = "UASDKVersion";
inline constexpr std::string_view RegistrationMethod = "registrar";
inline constexpr std::string_view EventName = "event_name";
inline constexpr std::string_view QID = "QID";
inline constexpr std::string_view AppLoadId = "AppLoadID";
inline constexpr std::string_view NewLevel = "newLevel";
inline constexpr std::string_view TutorialIdentifier = "tutorialIdentifier";
inline constexpr std::string_view ClientDeviceTs = "client_device_ts";
inline constexpr std::string_view TransactionId = "transaction_id";
inline constexpr std::string_view GameId = "game_id";
}  // namespace TrackerParameterKeys

using Parameters = std::vector<std::pair<std::string, std::string>>;

/// Whether the text is a player id of the ranges that the maker hands out. A text that is no integer logs "Invalid
/// QID.".
bool IsValidQID(std::string_view qid);

/// Immutable. With an absent text or an invalid player id, preconditions fail and every field stays unset, so that no
/// tracking session starts with it.
class SessionStartSettings {
public:
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.SessionStartSettings";

    struct Builder {
        Builder(std::optional<std::string> qid, std::optional<std::string> gameId, TrackerEnvironment environment,
                std::optional<std::string> gameBundleVersion)
            : QID(std::move(qid)),
              GameID(std::move(gameId)),
              Environment(environment),
              GameBundleVersion(std::move(gameBundleVersion)) {}

        SessionStartSettings Build() const;

        std::optional<std::string> QID;
        std::optional<std::string> GameID;
        TrackerEnvironment Environment;
        TrackerLogLevel LogLevel = TrackerLogLevel::Info;
        std::optional<std::string> GameBundleVersion;
    };

    SessionStartSettings() = default;
    SessionStartSettings(const std::optional<std::string>& qid, const std::optional<std::string>& gameId,
                         TrackerEnvironment environment, const std::optional<std::string>& gameBundleVersion);

    std::optional<std::string> QID;
    std::optional<std::string> GameID;
    TrackerEnvironment Environment = TrackerEnvironment::Sandbox;
    TrackerLogLevel LogLevel = TrackerLogLevel::Info;
    std::optional<std::string> GameBundleVersion;
};

/// A purchase as the store reported it. An absent signature is kept as "".
struct TransactionInfo {
    TransactionInfo(std::optional<std::string> transactionId, std::optional<std::string> receiptData,
                    std::optional<std::string> receiptSignature, std::optional<std::string> productId = {},
                    std::optional<std::string> itemSku = {}, std::optional<std::string> developerPayload = {},
                    std::optional<std::string> purchaseToken = {})
        : TransactionId(std::move(transactionId)),
          ReceiptData(std::move(receiptData)),
          ReceiptSignature(receiptSignature.value_or("")),
          ProductId(std::move(productId)),
          ItemSku(std::move(itemSku)),
          DeveloperPayload(std::move(developerPayload)),
          PurchaseToken(std::move(purchaseToken)) {}
    /// The item SKU kept as its decimal text.
    TransactionInfo(std::optional<std::string> transactionId, std::optional<std::string> receiptData,
                    std::optional<std::string> receiptSignature, std::optional<std::string> productId,
                    std::int32_t itemSku, std::optional<std::string> developerPayload,
                    std::optional<std::string> purchaseToken)
        : TransactionInfo(std::move(transactionId), std::move(receiptData), std::move(receiptSignature),
                          std::move(productId), std::to_string(itemSku), std::move(developerPayload),
                          std::move(purchaseToken)) {}

    std::optional<std::string> TransactionId;
    std::optional<std::string> ReceiptData;
    std::string ReceiptSignature;
    std::optional<std::string> ProductId;
    std::optional<std::string> ItemSku;
    std::optional<std::string> DeveloperPayload;
    std::optional<std::string> PurchaseToken;
};

/// An event that a strategy keeps until its SDK has started.
struct UAEventParams {
    std::string eventName;
    std::optional<std::string> currencyCode;
    double revenue = 0;
    std::optional<TransactionInfo> transactionInfo;
    Parameters parameters;
};

/// The start or the end of one tracked event. Its GUID pairs the two.
struct UATrackEventInfo {
    /// Without a GUID, a new one is made.
    UATrackEventInfo(std::optional<std::string> eventName, std::optional<std::string> userData,
                     std::optional<std::string> guid, bool success, std::optional<std::string> errorMessage);

    bool success;
    std::optional<std::string> eventName;
    std::optional<std::string> userData;
    std::string guid;
    std::optional<std::string> errorMessage;
};

}  // namespace Qorva::UserAcquisition

namespace Qorva::UserAcquisition::Engine {

/// The game sets Production; a settings record of the container's own is Sandbox at the level Verbose.
struct UATrackerSettings {
    static constexpr std::string_view kTypeName = "Qorva.Metrics.UserAcquisition.Engine.UATrackerSettings";

    struct Builder {
        std::shared_ptr<const UATrackerSettings> Build() const {
            return std::make_shared<const UATrackerSettings>(UATrackerSettings{TrackerEnvironment, TrackerLogLevel});
        }

        UserAcquisition::TrackerEnvironment TrackerEnvironment = UserAcquisition::TrackerEnvironment::Sandbox;
        UserAcquisition::TrackerLogLevel TrackerLogLevel = UserAcquisition::TrackerLogLevel::Verbose;
    };

    UserAcquisition::TrackerEnvironment TrackerEnvironment = UserAcquisition::TrackerEnvironment::Sandbox;
    UserAcquisition::TrackerLogLevel TrackerLogLevel = UserAcquisition::TrackerLogLevel::Verbose;
};

}  // namespace Qorva::UserAcquisition::Engine
