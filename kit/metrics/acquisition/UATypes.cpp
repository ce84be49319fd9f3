/*
 * Checks and fills the records that the tracker and its strategies exchange. A session's settings
 * are all or nothing: the player id goes through IsValidQID, and one failed check leaves the texts
 * unset.
 */
#include "kit/metrics/acquisition/UATypes.h"

#include "base/values/Guid.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/conversion/StringUtil.h"
#include "kit/logger/Log.h"

namespace Qorva::UserAcquisition {

bool IsValidQID(std::string_view qid) {
    const auto value = StringUtil::TryParseInvariant<std::int64_t>(qid);
    if (!value) {
        Log<SessionStartSettings>::Error("Invalid QID.");
        return false;
    }
    // The leading digits above the ten lowest name the range that the id was handed out from.
    const auto range = static_cast<std::int32_t>(*value / 10'000'000'000);
    // 20000000042 gives 2 and passes, while 50000000000 gives 5 and is refused without a log, as
    // are negative ids. The largest 64-bit value gives 922337203, so the cast above cannot
    // overflow.
    return (range >= 2 && range <= 4) || (range >= 7 && range <= 9999);
}

SessionStartSettings::SessionStartSettings(const std::optional<std::string>& qid,
                                           const std::optional<std::string>& gameId, TrackerEnvironment environment,
                                           const std::optional<std::string>& gameBundleVersion) {
    MultiPreconditions checks;
    checks.NotNull(qid, "qid");
    // The `qid &&` guards the dereference, so an absent id fails both this check and the one
    // before.
    checks.True(qid && IsValidQID(*qid), "IsValidQID(qid)");
    checks.NotNull(gameId, "gameId");
    checks.NotNull(gameBundleVersion, "gameBundleVersion");
    if (!checks.IsSuccessful()) return;
    QID = qid;
    GameID = gameId;
    Environment = environment;
    GameBundleVersion = gameBundleVersion;
}

SessionStartSettings SessionStartSettings::Builder::Build() const {
    SessionStartSettings settings(QID, GameID, Environment, GameBundleVersion);
    // Set after construction because the constructor takes no log level; refused settings carry it
    // too.
    settings.LogLevel = LogLevel;
    return settings;
}

// Only an absent GUID is replaced; an empty one is kept as given.
UATrackEventInfo::UATrackEventInfo(std::optional<std::string> eventName, std::optional<std::string> userData,
                                   std::optional<std::string> guid, bool success,
                                   std::optional<std::string> errorMessage)
    : success(success),
      eventName(std::move(eventName)),
      userData(std::move(userData)),
      guid(guid ? std::move(*guid) : base::Guid::New().ToString()),
      errorMessage(std::move(errorMessage)) {}

}  // namespace Qorva::UserAcquisition
