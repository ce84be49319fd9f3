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

class Parlo {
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
    ~Parlo();

    // Each accessor gives null without a container, which is the case after Dispose(). For a service of a module
    // that was switched off, the container throws.

    /// Null without a container.
    const Qorva::Qdk* Qdk() const { return _qdk ? &*_qdk : nullptr; }
    const std::shared_ptr<const ParloSettings>& Settings() const { return _settings; }

    std::shared_ptr<Analytics::AnalyticsPackageBase> Analytics() const;
    std::shared_ptr<Authentication::AuthenticationPackageBase> Authentication() const;
    std::shared_ptr<IApplicationLifecycleProducer> ApplicationLifecycleProducer() const;
    std::shared_ptr<IApplicationLifecycleConsumer> ApplicationLifecycleConsumer() const;
    std::shared_ptr<PreferencesBase> Preferences() const;
    std::shared_ptr<NetPackageBase> Net() const;
    std::shared_ptr<Qorva::NetSettings> NetSettings() const;
    std::shared_ptr<WebClientBase> WebClient() const;
    std::shared_ptr<ThreadDispatcherBase> ThreadDispatcher() const;
    std::shared_ptr<IHeartBeat> HeartBeatCallback() const;
    std::shared_ptr<Qorva::ServicesSettings> ServicesSettings() const;
    std::shared_ptr<ServicesCommonPackageBase> ServicesCommon() const;
    std::shared_ptr<NUV::NUVPackageBase> Nuv() const;
    std::shared_ptr<Identity::IdentityPackageBase> Identity() const;
    std::shared_ptr<LeaderboardV2::LeaderboardPackageBase> Leaderboard() const;
    std::shared_ptr<RemoteLog::LogPackageBase> Log() const;
    std::shared_ptr<RemoteLog::LogServiceAppender> LogServiceAppender() const;
    std::shared_ptr<Messaging::MessagingPackageBase> Messaging() const;
    std::shared_ptr<Track::TrackPackageBase> Track() const;
    std::shared_ptr<UserAcquisition::UserAcquisitionPackageBase> UserAcquisition() const;

    // For analytics, when its switch was on at construction. Without a container they do nothing.

    void SetGamePhase(Analytics::GamePhase gamePhase);
    void SetGamePhase(Analytics::GamePhase gamePhase, std::string_view optionalUserData);
    void SetUserData(std::string_view userData);

    // The app's lifecycle, for the kit's services. Without a container they do nothing.

    void OnAppStarted();
    void Update(float deltaTimeSeconds);
    /// True when the app goes to the background.
    void Pause(bool paused);
    void OnAppShutdown();

    /// Stops the kit's engine routines, removes the facade's handlers, and disposes the container, which disposes its
    /// services, newest first. Repeating it does nothing.
    void Dispose();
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
