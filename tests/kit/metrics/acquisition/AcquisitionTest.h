// The fixture of user acquisition's tests: the kit's container with the track service and user acquisition, whose
// client talks to a real server, and the attribution SDK's stand-in, which confirms events a frame later.
#pragma once

#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "tests/kit/services/track/TrackServiceTest.h"

namespace Qorva::UserAcquisition {

using Engine::UATrackerSettings;
using testing::ElementsAre;
using testing::Pair;
using Track::RecordsOf;
using Track::TextAt;

/// A player id of a range that the maker hands out.
inline constexpr std::int64_t kValidQid = 20'000'000'042;

/// The tokens that the game sets, all six characters long.
inline AdjustSettings::Builder GameSettings() {
    AdjustSettings::Builder builder("a1b2c3d4e5f6", 3, 11, 12, 13, 14);
    builder.AppOpenToken("tkopen");
    builder.FTUECompleteToken("tkftue");
    builder.PurchaseToken("tkbuys");
    builder.GameUpdatedToken("tkupdt");
    builder.RegistrationToken("tkregi");
    builder.AdjustDeviceTrackingToken("tkdevi");
    builder.LeveledUpToken("tklevl");
    return builder;
}

inline providers::AttributionSdk& Sdk() {
    return providers::AttributionSdk::Shared();
}

/// The tokens of the events that the SDK was given, in order.
inline std::vector<std::string> TokensSent() {
    std::vector<std::string> tokens;
    for (const auto& event : Sdk().Events()) tokens.push_back(event.eventToken);
    return tokens;
}

class AcquisitionTest : public Track::TrackServiceTest {
protected:
    AcquisitionTest() { BuildAcquisition(); }

    /// `modules` registers further modules first. Without `settings` the game gives no attribution settings.
    void BuildAcquisition(const std::string& appVersion = kAppVersion,
                          std::shared_ptr<AdjustSettings> settings = GameSettings().Build(),
                          UATrackerSettings trackerSettings = {.TrackerEnvironment = TrackerEnvironment::Production},
                          const std::function<void(Qdk::Builder&)>& modules = {}) {
        Qdk::Builder builder = MakeBuilder();
        if (modules) modules(builder);
        builder.AddDecorator<QdkSettings>([appVersion](const Qdk::Initializer&, auto qdkSettings) {
            qdkSettings->appVersion = appVersion;
            return qdkSettings;
        });
        builder.Register<Engine::QdkDependencyMetricsUserAcquisitionEngine>();
        builder.Register<Bridges::QdkDependencyMetricsUserAcquisitionTrackEngine>();
        if (settings) builder.Set<AdjustSettings>(std::move(settings));
        builder.Set<UATrackerSettings>(std::make_shared<UATrackerSettings>(trackerSettings));
        Build(builder);
    }

    /// A game account with a valid player id.
    void SignInPlayer() {
        const auto session = std::make_shared<ServiceSession>(std::nullopt, Qid(kValidQid), Snid::QisGameAccount,
                                                              Snuid("80002"), std::nullopt);
        session->SetPlayerId(Pid(kPlayerId));
        session->SetToken(kToken, Clock().UtcNow() + std::chrono::days(1));
        Client().SetSession(session);
        GoOnline();
    }

    void Pause(bool paused) { Get<IApplicationLifecycleProducer>()->Pause(paused); }
    std::shared_ptr<UATrackerBase> Tracker() { return Get<UATrackerBase>(); }
    std::shared_ptr<AdjustTrackerStrategy> Strategy() { return Get<AdjustTrackerStrategy>(); }
};

}  // namespace Qorva::UserAcquisition
