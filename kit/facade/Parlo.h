// Parlo: the one object through which the game reaches the service kit. It builds the container with every module
// that the switches let in, hands out the container's packages and common services, tells them of the app's
// lifecycle, sends two process-wide kinds of failure to the kit's logger, and disposes everything.
//
//     Parlo parlo(settings);
//     parlo.OnAppStarted();
//     parlo.Authentication()->Flow()->Login(true);
//
// The main thread constructs, drives and disposes it.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "base/events/Subscription.h"
#include "kit/facade/ParloSettings.h"
#include "kit/foundation/container/Qdk.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/foundation/values/Snid.h"

namespace Qorva {

class IApplicationLifecycleConsumer;
class IApplicationLifecycleProducer;
class IHeartBeat;
class LogCallbackForwarder;
class NetPackageBase;
class ServicesCommonPackageBase;
class WebClientBase;
namespace Analytics {
class AnalyticsPackageBase;
enum class GamePhase : std::int32_t;
}  // namespace Analytics
namespace Authentication {
class AuthenticationPackageBase;
}
namespace Identity {
class IdentityPackageBase;
}
namespace LeaderboardV2 {
class LeaderboardPackageBase;
}
namespace Messaging {
class MessagingPackageBase;
}
namespace NUV {
class NUVPackageBase;
}
namespace RemoteLog {
class LogPackageBase;
class LogServiceAppender;
}  // namespace RemoteLog
namespace Track {
class TrackPackageBase;
}
namespace UserAcquisition {
class UserAcquisitionPackageBase;
}

/// Of a session that was acquired: the social network or account system that it is of. Nothing raises it.
struct AcquiredSessionEventArgs {
    Snid SessionSnid{};
};

/// What the game reaches the kit through. Parlo is the one implementation.
class ParloBase : public virtual IDisposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Parlo.Core.ParloBase";

    virtual std::shared_ptr<Analytics::AnalyticsPackageBase> Analytics() const = 0;
    virtual void SetGamePhase(Analytics::GamePhase gamePhase) = 0;
    virtual void SetGamePhase(Analytics::GamePhase gamePhase, std::string_view optionalUserData) = 0;
    virtual void SetUserData(std::string_view userData) = 0;
    virtual std::shared_ptr<Authentication::AuthenticationPackageBase> Authentication() const = 0;
    virtual const Qorva::Qdk* Qdk() const = 0;
    virtual std::shared_ptr<IApplicationLifecycleProducer> ApplicationLifecycleProducer() const = 0;
    virtual std::shared_ptr<IApplicationLifecycleConsumer> ApplicationLifecycleConsumer() const = 0;
    virtual std::shared_ptr<PreferencesBase> Preferences() const = 0;
    virtual std::shared_ptr<NetPackageBase> Net() const = 0;
    virtual std::shared_ptr<Qorva::NetSettings> NetSettings() const = 0;
    virtual std::shared_ptr<WebClientBase> WebClient() const = 0;
    virtual std::shared_ptr<ThreadDispatcherBase> ThreadDispatcher() const = 0;
    virtual std::shared_ptr<IHeartBeat> HeartBeatCallback() const = 0;
    virtual std::shared_ptr<Qorva::ServicesSettings> ServicesSettings() const = 0;
    virtual std::shared_ptr<ServicesCommonPackageBase> ServicesCommon() const = 0;
    virtual void OnAppStarted() = 0;
    virtual void Update(float deltaTimeSeconds) = 0;
    /// True when the app goes to the background.
    virtual void Pause(bool paused) = 0;
    virtual void OnAppShutdown() = 0;
    virtual const std::shared_ptr<const ParloSettings>& Settings() const = 0;
    virtual std::shared_ptr<NUV::NUVPackageBase> Nuv() const = 0;
    virtual std::shared_ptr<Identity::IdentityPackageBase> Identity() const = 0;
    virtual std::shared_ptr<LeaderboardV2::LeaderboardPackageBase> Leaderboard() const = 0;
    virtual std::shared_ptr<RemoteLog::LogPackageBase> Log() const = 0;
    virtual std::shared_ptr<RemoteLog::LogServiceAppender> LogServiceAppender() const = 0;
    virtual std::shared_ptr<Messaging::MessagingPackageBase> Messaging() const = 0;
    virtual std::shared_ptr<Track::TrackPackageBase> Track() const = 0;
    virtual std::shared_ptr<UserAcquisition::UserAcquisitionPackageBase> UserAcquisition() const = 0;
};

class Parlo final : public ParloBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Parlo.Core.Parlo";

    // The defaults of the same-named switches of FeaturesEnabledSwitch.
    static constexpr bool AnalyticsEnabled = true;
    static constexpr bool AuthenticationEnabled = true;
    static constexpr bool NuvEnabled = true;
    static constexpr bool IdentityEnabled = true;
    static constexpr bool LeaderboardEnabled = true;
    static constexpr bool LogEnabled = true;
    static constexpr bool MessagingEnabled = true;
    static constexpr bool TrackEnabled = true;
    static constexpr bool UserAcquisitionEnabled = true;

    /// Builds every service of the enabled modules. Null settings, a missing app id or missing common settings fail a
    /// precondition, and a service that cannot be built is logged: no exception leaves, and the facade then has no
    /// container, or one without the common services.
    explicit Parlo(std::shared_ptr<const ParloSettings> settings);
    Parlo(const Parlo&) = delete;
    Parlo& operator=(const Parlo&) = delete;
    /// Disposes.
    ~Parlo() override;

    // Each accessor gives null without a container, which is the case after Dispose(). For a service of a module
    // that was switched off, the container throws.

    /// Null without a container.
    const Qorva::Qdk* Qdk() const override { return _qdk ? &*_qdk : nullptr; }
    const std::shared_ptr<const ParloSettings>& Settings() const override { return _settings; }

    std::shared_ptr<Analytics::AnalyticsPackageBase> Analytics() const override;
    std::shared_ptr<Authentication::AuthenticationPackageBase> Authentication() const override;
    std::shared_ptr<IApplicationLifecycleProducer> ApplicationLifecycleProducer() const override;
    std::shared_ptr<IApplicationLifecycleConsumer> ApplicationLifecycleConsumer() const override;
    std::shared_ptr<PreferencesBase> Preferences() const override;
    std::shared_ptr<NetPackageBase> Net() const override;
    std::shared_ptr<Qorva::NetSettings> NetSettings() const override;
    std::shared_ptr<WebClientBase> WebClient() const override;
    std::shared_ptr<ThreadDispatcherBase> ThreadDispatcher() const override;
    std::shared_ptr<IHeartBeat> HeartBeatCallback() const override;
    std::shared_ptr<Qorva::ServicesSettings> ServicesSettings() const override;
    std::shared_ptr<ServicesCommonPackageBase> ServicesCommon() const override;
    std::shared_ptr<NUV::NUVPackageBase> Nuv() const override;
    std::shared_ptr<Identity::IdentityPackageBase> Identity() const override;
    std::shared_ptr<LeaderboardV2::LeaderboardPackageBase> Leaderboard() const override;
    std::shared_ptr<RemoteLog::LogPackageBase> Log() const override;
    std::shared_ptr<RemoteLog::LogServiceAppender> LogServiceAppender() const override;
    std::shared_ptr<Messaging::MessagingPackageBase> Messaging() const override;
    std::shared_ptr<Track::TrackPackageBase> Track() const override;
    std::shared_ptr<UserAcquisition::UserAcquisitionPackageBase> UserAcquisition() const override;

    // For analytics, when its switch was on at construction. Without a container they do nothing.

    void SetGamePhase(Analytics::GamePhase gamePhase) override;
    void SetGamePhase(Analytics::GamePhase gamePhase, std::string_view optionalUserData) override;
    void SetUserData(std::string_view userData) override;

    // The app's lifecycle, for the kit's services. Without a container they do nothing.

    void OnAppStarted() override;
    void Update(float deltaTimeSeconds) override;
    /// True when the app goes to the background.
    void Pause(bool paused) override;
    void OnAppShutdown() override;

    /// Stops the kit's engine routines, removes the facade's handlers, and disposes the container, which disposes its
    /// services, newest first. Repeating it does nothing.
    void Dispose() override;
    bool IsDisposed() const { return _isDisposed; }

private:
    void RegisterCommon(Qorva::Qdk::Builder& builder);
    void RegisterModules(Qorva::Qdk::Builder& builder);
    void BuildContainer(const Qorva::Qdk::Builder& builder);
    void SubscribeToFailures();

    /// Where the failures of other threads are logged.
    struct FailureDispatcher;

    template <typename T>
    std::shared_ptr<T> Get() const {
        return _qdk ? _qdk->Get<T>() : nullptr;
    }

    std::shared_ptr<const ParloSettings> _settings;
    bool _isDisposed = false;
    std::optional<Qorva::Qdk> _qdk;
    std::shared_ptr<IApplicationLifecycleProducer> _lifecycleProducer;
    std::shared_ptr<LogCallbackForwarder> _logCallbackForwarder;
    base::Subscription _engineLogs;
    bool _analyticsEnabled = false;
    std::shared_ptr<FailureDispatcher> _failureDispatcher;
    base::Subscription _unobservedTaskFaults;
    std::terminate_handler _previousTerminateHandler = nullptr;
    bool _handlesTermination = false;
};

}  // namespace Qorva
