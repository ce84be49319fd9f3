// ParloManager: the game's side of the bridge to the service kit. It builds the kit's settings and facade, starts the
// player's login, and announces the session once the kit's service client has one. It passes the app's pause and
// resume to the facade, and disposes the facade when its object is destroyed.
#pragma once

#include <memory>
#include <string>

#include "framework/services/IParloBridge.h"
#include "kit/facade/Parlo.h"
#include "platform/engine/scene/Component.h"

namespace Brindlewick {

class ParloManager final : public engine::Component, public VeskEngineCore::IParloBridge {
public:
    /// What the kit is told, whatever the app's configuration holds.
    static constexpr char kAppVersion[] = "0.2";

    /// The kit's services lie under `serviceUrl`, which ends in "/".
    explicit ParloManager(std::string serviceUrl);
    ~ParloManager() override;

    /// The app version is not used: the kit always has kAppVersion. Returns before the login has ended.
    void Initialize(const std::string& appId, const std::string& appVersion,
                    const VeskEngineCore::AdjustConfigData& adjustConfigData) override;
    /// Raised once, on the thread that gives the service client its session.
    const SessionEvent& SessionAcquired() const override;
    /// Dropped before Initialize().
    void LogCount(const VeskEngineCore::TrackedCount& count) override;
    std::string OperatingSystem() const override;
    std::string DeviceModel() const override;

    /// Null before Initialize() and after the object's destruction began. It and SessionAcquired() belong to this
    /// component rather than to the process, so that a restarted start-up scene begins with no kit and no listeners.
    Qorva::Parlo* Qdk() const { return _qdk.get(); }

    /// Switches on every module that the game uses, and builds the settings with the kit's app version and the
    /// attribution record's token, secret and event tokens.
    static std::shared_ptr<const Qorva::ParloSettings> CreateSettings(
        const std::string& appId, const std::string& appVersion,
        const VeskEngineCore::AdjustConfigData& adjustConfigData, const std::string& serviceUrl);
    /// Answers a security challenge with an e-mailed code, and takes over any account found on the device.
    static std::shared_ptr<Qorva::Authentication::AuthenticationFlowSettings> GetAuthSettings();

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    /// Shared with the continuation that announces the session, which may run after this object is gone.
    struct Session;

    std::string _serviceUrl;
    std::shared_ptr<Session> _session;
    std::unique_ptr<Qorva::Parlo> _qdk;
};

}  // namespace Brindlewick
