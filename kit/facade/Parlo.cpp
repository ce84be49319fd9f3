/*
 * Puts the kit's services together behind one object. The constructor registers the common
 * modules, then the modules whose switches are on, and builds the container last, since factories
 * given earlier ask it for other services. The accessors fetch services through Get(), and the
 * host's start, update, pause and shutdown calls go to the lifecycle producer taken from the
 * container. Failure handling is hooked up before the container exists and learns its dispatcher
 * afterwards. Dispose() unhooks the process-wide handlers first and takes the container down last.
 */
#include "kit/facade/Parlo.h"

#include <atomic>
#include <mutex>

#include "base/process/Global.h"
#include "kit/authentication/AuthenticationPackage.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/foundation/engine/LogCallbackForwarder.h"
#include "kit/foundation/lifecycle/ApplicationLifecycle.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/logger/Config.h"
#include "kit/logger/Log.h"
#include "kit/logger/appenders/EngineConsoleAppender.h"
#include "kit/metrics/acquisition/AuthenticationFlowUserAcquisitionBridge.h"
#include "kit/metrics/acquisition/ConversionValueAdapter.h"
#include "kit/metrics/acquisition/UserAcquisitionAdapter.h"
#include "kit/metrics/acquisition/UserAcquisitionPackage.h"
#include "kit/metrics/analytics/AnalyticsPackage.h"
#include "kit/net/status/ReachabilityNetStatus.h"
#include "kit/services/experiments/NUVPackage.h"
#include "kit/services/leaderboard/LeaderboardPackage.h"
#include "kit/services/log/LogPackage.h"
#include "kit/services/log/appender/LogServiceAppender.h"
#include "kit/tasks/TaskUtil.h"
#include "platform/engine/web/Reachability.h"

namespace Qorva {
namespace {

// Evaluated at compile time, so a default changed on one side alone breaks the build. A new
// constant is held to its switch only once it is added to this comparison.
constexpr bool DefaultsAgree() {
    constexpr FeaturesEnabledSwitch defaults;
    return defaults.AnalyticsEnabled == Parlo::AnalyticsEnabled &&
           defaults.AuthenticationEnabled == Parlo::AuthenticationEnabled && defaults.NuvEnabled == Parlo::NuvEnabled &&
           defaults.IdentityEnabled == Parlo::IdentityEnabled &&
           defaults.LeaderboardEnabled == Parlo::LeaderboardEnabled && defaults.LogEnabled == Parlo::LogEnabled &&
           defaults.MessagingEnabled == Parlo::MessagingEnabled && defaults.TrackEnabled == Parlo::TrackEnabled &&
           defaults.UserAcquisitionEnabled == Parlo::UserAcquisitionEnabled;
}
static_assert(DefaultsAgree(), "the facade's constants are the switches' defaults");

using ParloLog = Log<Parlo>;

// Kept outside the facade because a terminate handler is a plain function without an object to
// ask. Atomic, as the handler may run on one thread while another is making a facade.
std::atomic<std::terminate_handler> previousTerminateHandler = nullptr;

/// Runs where the exception escaped, and at once: the process ends right after it, so a later frame never comes, and
/// the console's lines that wait for one are written here.
[[noreturn]] void LogUnhandledException() {
    // Null when the process is terminated without an exception in flight, for example by
    // destroying a std::thread that is still joinable. Nothing is logged then, but the previous
    // handler still gets its turn.
    if (const std::exception_ptr exception = std::current_exception()) {
        ParloLog::Error(exception, "Unhandled exception");
        for (const auto& appender : Config::CompileAppenders())
            if (auto* console = dynamic_cast<EngineConsoleAppender*>(appender.get())) console->WriteWaitingLines();
    }
    // A terminate handler must not return. The abort covers both the case of no previous handler
    // and that of one which comes back.
    if (const std::terminate_handler previous = previousTerminateHandler.load()) previous();
    std::abort();
}

/// The bridges between user acquisition and the other modules, which the facade looks up by name, as a build may
/// lack any of them. The one to the other tracking service is not part of this kit.
struct UserAcquisitionBridgeTypes {
    // Run by the construction of the process-wide instance in RegisterModules(), so several
    // facades share one registration. It fills the type table by which the bridges are later found
    // under their names.
    UserAcquisitionBridgeTypes() {
        using namespace UserAcquisition;
        using namespace UserAcquisition::Bridges;
        auto& types = ReflectionHelper::Types();
        types.Register<QdkDependencyMetricsUserAcquisitionAnalyticsEngine, Qdk::Module>();
        types.Register<NUVEngine::QdkDependencyMetricsUserAcquisitionNuvEngine, Qdk::Module>();
        types.Register<QdkDependencyMetricsUserAcquisitionTrackEngine, Qdk::Module>();
        types.Register<QdkDependencyMetricsUserAcquisitionAuthenticationEngine, Qdk::Module>();
    }
};

constexpr std::string_view kQTrackBridge =
    "Qorva.Metrics.UserAcquisition.QTrack.Engine.QdkDependencyMetricsUserAcquisitionQTrackEngine";

// Gives the container a mutable object of its own, so that changes to it do not reach the caller's
// const settings. The copy is shallow: shared pointers inside still point to the same objects. The
// argument must not be null, which the callers test first.
template <typename T>
std::shared_ptr<T> Copy(const std::shared_ptr<const T>& settings) {
    return std::make_shared<T>(*settings);
}

}  // namespace

// The meeting point of the facade and the fault subscription. The subscription is made before
// there is a container and holds this object by shared pointer; BuildContainer() fills in the
// dispatcher later. Until then Get() gives null and faults are handled on the thread that raises
// them.
struct Parlo::FailureDispatcher {
    std::shared_ptr<ThreadDispatcherBase> Get() {
        const std::lock_guard lock(mutex);
        // The lock covers the weak pointer itself: Set() may replace it while a fault on another
        // thread reads it, and a std::weak_ptr does not allow that unguarded.
        return dispatcher.lock();
    }
    void Set(const std::shared_ptr<ThreadDispatcherBase>& value) {
        const std::lock_guard lock(mutex);
        dispatcher = value;
    }

    std::mutex mutex;
    std::weak_ptr<ThreadDispatcherBase> dispatcher;
};

Parlo::Parlo(std::shared_ptr<const ParloSettings> settings)
    : _failureDispatcher(std::make_shared<FailureDispatcher>()) {
    // Without settings the facade is left with no container and no hooks, and Dispose() then finds
    // none of them to undo.
    if (!Preconditions::NotNull(settings, "settings")) return;
    _settings = std::move(settings);

    // A missing app id is not caught here but by the checks in RegisterCommon(), which report it.
    Qorva::Qdk::Builder builder(
        {.appId = _settings->AppId.value_or(""), .appVersion = _settings->AppVersion.value_or("")});
    RegisterCommon(builder);
    RegisterModules(builder);
    BuildContainer(builder);
}

Parlo::~Parlo() {
    Dispose();
}

void Parlo::RegisterCommon(Qorva::Qdk::Builder& builder) {
    MultiPreconditions checks;
    // Both settings are checked before the result is asked for, so one attempt covers both. When
    // either is missing, the method returns before it has subscribed to or registered anything.
    checks.NotNull(_settings->AppId, "parloId");
    checks.NotNull(_settings->CommonSettings, "commonSettings");
    if (!checks.IsSuccessful()) return;
    const CommonSettings& common = *_settings->CommonSettings;

    // Comes before the registrations, so that task faults raised while the container is being
    // built are handled too.
    SubscribeToFailures();
    if (common.ForwardEngineLogs) {
        _logCallbackForwarder = std::make_shared<LogCallbackForwarder>();
        // The subscription shares ownership of the forwarder, so the handler does not reach into
        // the facade. Dispose() ends the subscription before it disposes the forwarder.
        _engineLogs = engine::Console::MessageReceived().Subscribe(
            [forwarder = _logCallbackForwarder](const engine::LogMessage& message) { forwarder->Handler(message); });
    }
    // Needs a pattern, and is left out in unit tests whatever the pattern. The new Config holds
    // this single rule.
    if (common.ConsoleLoggingMatchPattern && common.RuntimeEnvironment != RuntimeEnvironment::UnitTest) {
        const auto rule = Config::MakeRule({.level = common.ConsoleLoggingLevel,
                                            .pattern = *common.ConsoleLoggingMatchPattern,
                                            .appenders = {std::string(Config::kConsoleAppenderName)}});
        Config::SetCurrent(std::make_shared<Config>(std::vector{rule}));
    }

    builder.Register<QdkDependencyCoreUtil>();
    builder.TryRegister(QdkDependencyCoreUtilEngine::kTypeName);
    builder.Register<QdkDependencyCorePlatform>();
    builder.Register<QdkDependencyCoreNet>();
    // The engine's web requests are always part of this kit, so their module needs no lookup by name.
    builder.Register<QdkDependencyCoreNetEngine>();
    builder.Register<QdkDependencyServicesCommon>();

    // The facade's app id and the container's dispatcher win over whatever the given settings hold.
    builder.SetFactory<Qorva::ServicesSettings>(
        [common = _settings->CommonSettings, appId = _settings->AppId](const Qorva::Qdk::Initializer& qdk) {
            Qorva::ServicesSettings::Builder services;
            // Complete settings take precedence over the single address: when both are given,
            // QorvaServiceUrl is not read. With neither, the builder's own defaults stand.
            if (common->ServicesSettings)
                services = Qorva::ServicesSettings::Builder(*common->ServicesSettings);
            else if (common->QorvaServiceUrl)
                services.QorvaServiceUrl = *common->QorvaServiceUrl;
            services.ThreadDispatcher = qdk.Get<ThreadDispatcherBase>();
            services.QorvaAppId = appId;
            return std::const_pointer_cast<Qorva::ServicesSettings>(services.Build());
        });

    // The two overrides go in as the caller's own objects and stay shared with the caller, whereas
    // the net settings are copied.
    if (common.OverridePreferences) builder.Set<PreferencesBase>(common.OverridePreferences);
    if (common.OverrideThreadDispatcher) builder.Set<ThreadDispatcherBase>(common.OverrideThreadDispatcher);
    if (common.NetSettings) builder.Set<Qorva::NetSettings>(Copy(common.NetSettings));
    if (common.UseReachabilityNetStatus)
        builder.SetFactory<NetStatusBase>([](const Qorva::Qdk::Initializer& qdk) {
            // Both arguments taken from the container are resolved when the factory runs, so it
            // sees the net settings set above if there are any.
            return std::make_shared<ReachabilityNetStatus>(engine::InternetReachability, *qdk.Get<Qorva::NetSettings>(),
                                                           qdk.Get<ThreadDispatcherBase>());
        });
}

void Parlo::RegisterModules(Qorva::Qdk::Builder& builder) {
    // The switches are read while the facade is being made; flipping one later does not add or
    // remove a module of this facade.
    const FeaturesEnabledSwitch& switches = FeaturesEnabledSwitch::Current();
    const ParloSettings& settings = *_settings;

    if (switches.LogEnabled) {
        builder.Register<RemoteLog::QdkDependencyServicesLog>();
        if (settings.LogSettings) builder.Set<RemoteLog::LogSettings>(Copy(settings.LogSettings));
    } else {
        ParloLog::Info("ParloLog disabled");
    }

    if (switches.TrackEnabled) {
        builder.Register<Track::QdkDependencyServicesTrack>();
        if (settings.TrackSettings) builder.Set<Track::TrackSettings>(Copy(settings.TrackSettings));
    } else {
        ParloLog::Info("ParloTrack disabled");
    }

    // Remembered so that SetGamePhase() and SetUserData() go by the state in which this container
    // was built, and not by what the switch says at the time of the call.
    _analyticsEnabled = switches.AnalyticsEnabled;
    if (switches.AnalyticsEnabled) {
        builder.Register<Analytics::QdkDependencyMetricsAnalytics>();
        builder.SetFactory<Analytics::AnalyticsSettings>(
            [given = settings.AnalyticsSettings](const Qorva::Qdk::Initializer&) {
                Analytics::AnalyticsSettings::Builder analytics(given);
                analytics.userAcquisitionAdapter = nullptr;
                return std::const_pointer_cast<Analytics::AnalyticsSettings>(analytics.Build());
            });
        // Connects two modules, so it is registered only when both are on.
        if (switches.LogEnabled) builder.Register<Analytics::QdkDependencyMetricsAnalyticsServicesLog>();
        if (settings.AnalyticsSettings)
            builder.Set<Analytics::AnalyticsSettings>(
                std::const_pointer_cast<Analytics::AnalyticsSettings>(settings.AnalyticsSettings));
    } else {
        ParloLog::Info("ParloAnalytics disabled");
    }

    if (switches.NuvEnabled)
        builder.Register<NUV::QdkDependencyServicesNuv>();
    else
        ParloLog::Info("Parlo NUV disabled");

    // Has to come before the TryRegister() calls below, for user acquisition as well as for
    // authentication, since they look the bridges up by name in the table that this fills.
    base::Global<UserAcquisitionBridgeTypes>();
    if (switches.UserAcquisitionEnabled) {
        using namespace UserAcquisition;
        using namespace UserAcquisition::Bridges;
        builder.Register<Engine::QdkDependencyMetricsUserAcquisitionEngine>();
        // With user acquisition and NUV on but analytics and QTrackEnabled off, the bridges asked
        // for in this block are the NUV one and the track one.
        if (switches.AnalyticsEnabled)
            builder.TryRegister(QdkDependencyMetricsUserAcquisitionAnalyticsEngine::kTypeName);
        if (switches.NuvEnabled)
            builder.TryRegister(NUVEngine::QdkDependencyMetricsUserAcquisitionNuvEngine::kTypeName);
        // Each bridge of user acquisition to another module is registered only when that module's switch is on, and
        // this one would be too, behind TrackEnabled. But user acquisition brings the track service with it even when
        // TrackEnabled is off, and the track module requires this bridge beside user acquisition: without it the
        // container refuses to build, and the facade would be left with no services at all. So it is registered
        // whatever TrackEnabled says.
        builder.TryRegister(QdkDependencyMetricsUserAcquisitionTrackEngine::kTypeName);
        if (switches.QTrackEnabled) builder.TryRegister(kQTrackBridge);
        // The wrapper override is a service of its own in the container, although it arrives as a
        // field of these settings; it is therefore set separately, and only when the settings
        // themselves are given.
        if (settings.AdjustSettings) {
            builder.Set<AdjustSettings>(Copy(settings.AdjustSettings));
            if (settings.AdjustSettings->AdjustWrapperOverride)
                builder.Set<AdjustWrapperBase>(settings.AdjustSettings->AdjustWrapperOverride);
        }
        if (settings.UATrackerSettings) builder.Set<Engine::UATrackerSettings>(Copy(settings.UATrackerSettings));
        // Shared with the caller as it is, not copied like the settings around it.
        if (settings.AdConversionValueAdapter)
            builder.Set<SKAdConversionValueAdapterBase>(settings.AdConversionValueAdapter);
    } else {
        ParloLog::Info("ParloUserAcquisition disabled");
    }

    if (switches.IdentityEnabled)
        builder.Register<Identity::Impl::QdkDependencyServicesIdentity>();
    else
        ParloLog::Info("ParloIdentity disabled");

    if (switches.MessagingEnabled)
        builder.Register<Messaging::QdkDependencyServicesMessaging>();
    else
        ParloLog::Info("ParloMessaging disabled");

    if (switches.AuthenticationEnabled) {
        builder.Register<Authentication::QdkDependencyAuthentication>();
        // This bridge stands here and not with the others because it needs both switches: with
        // either one off, it is not asked for.
        if (switches.UserAcquisitionEnabled)
            builder.TryRegister(
                UserAcquisition::Bridges::QdkDependencyMetricsUserAcquisitionAuthenticationEngine::kTypeName);
        // The flow settings stay the caller's object, so the caller and the container share one
        // instance; the login channels below are copied.
        if (settings.AuthenticationFlowSettings)
            builder.Set<Authentication::AuthenticationFlowSettings>(settings.AuthenticationFlowSettings);
        if (settings.InitialLoginChannels)
            builder.Set<Authentication::LoginChannels>(Copy(settings.InitialLoginChannels));
    } else {
        ParloLog::Info("ParloAuthentication disabled");
    }

    if (switches.LeaderboardEnabled)
        builder.Register<LeaderboardV2::QdkDependencyServicesLeaderboards>();
    else
        ParloLog::Info("ParloLeaderboard disabled");
}

// A failure does not leave the constructor. It is logged and the container dropped, so the
// application keeps a facade without services instead of an exception.
void Parlo::BuildContainer(const Qorva::Qdk::Builder& builder) {
    try {
        _qdk.emplace(builder.Build(true));
        // Fetched once and kept, so that Update(), which the host calls repeatedly, needs no
        // lookup in the container.
        _lifecycleProducer = _qdk->Get<IApplicationLifecycleProducer>();
        // From here on the fault handler can move its work to the dispatcher.
        _failureDispatcher->Set(_qdk->Get<ThreadDispatcherBase>());
    } catch (...) {
        ParloLog::Error(std::current_exception(), "The kit's services could not be built.");
        _qdk.reset();
    }
}

void Parlo::SubscribeToFailures() {
    _previousTerminateHandler = std::set_terminate(LogUnhandledException);
    // For a second facade, std::set_terminate() returns LogUnhandledException itself. Stored here,
    // it would make the handler call itself without end. So the first facade stores the handler H
    // that it found, and the second leaves H in place.
    if (_previousTerminateHandler != LogUnhandledException) previousTerminateHandler = _previousTerminateHandler;
    // RegisterCommon() may return before it gets here. The flag tells Dispose() that there is a
    // saved handler to put back, which a null pointer could not, as null may be the handler that
    // was found.
    _handlesTermination = true;

    // The handler may run on any thread, also while the container is disposed, so it holds the dispatcher weakly.
    _unobservedTaskFaults = base::UnobservedTaskFault().Subscribe(
        [target = _failureDispatcher,
         delegate = _settings->CommonSettings->TaskExceptionDelegate](const std::exception_ptr& fault) {
            // Asked anew for each fault, since the dispatcher appears only after the build and may
            // be gone again by the time of a later fault. The shared pointer keeps it alive for
            // the rest of the call.
            const auto dispatcher = target->Get();
            // A delegate replaces the log entry altogether. It usually runs through the
            // dispatcher, but before the build and after disposal it runs on the thread that
            // raised the fault, so it has to cope with either.
            if (delegate) {
                if (dispatcher && !dispatcher->IsDisposed())
                    dispatcher->Invoke([delegate, fault] { delegate(fault); });
                else
                    delegate(fault);
                return;
            }
            const auto log = [fault] { ParloLog::Error(fault, "Encountered unobserved task exception."); };
            if (dispatcher && !dispatcher->IsDisposed())
                dispatcher->Invoke(log);
            else
                log();
        });
}

std::shared_ptr<Analytics::AnalyticsPackageBase> Parlo::Analytics() const {
    return Get<Analytics::AnalyticsPackageBase>();
}
std::shared_ptr<Authentication::AuthenticationPackageBase> Parlo::Authentication() const {
    return Get<Authentication::AuthenticationPackageBase>();
}
std::shared_ptr<IApplicationLifecycleProducer> Parlo::ApplicationLifecycleProducer() const {
    return Get<IApplicationLifecycleProducer>();
}
std::shared_ptr<IApplicationLifecycleConsumer> Parlo::ApplicationLifecycleConsumer() const {
    return Get<IApplicationLifecycleConsumer>();
}
std::shared_ptr<PreferencesBase> Parlo::Preferences() const {
    return Get<PreferencesBase>();
}
std::shared_ptr<NetPackageBase> Parlo::Net() const {
    return Get<NetPackageBase>();
}
std::shared_ptr<NetSettings> Parlo::NetSettings() const {
    // The type has to be qualified: inside the class, the plain name means this method. The return
    // type above is looked up before the class scope begins and needs no prefix.
    // ServicesSettings() is the same case.
    return Get<Qorva::NetSettings>();
}
std::shared_ptr<WebClientBase> Parlo::WebClient() const {
    return Get<WebClientBase>();
}
std::shared_ptr<ThreadDispatcherBase> Parlo::ThreadDispatcher() const {
    return Get<ThreadDispatcherBase>();
}
std::shared_ptr<IHeartBeat> Parlo::HeartBeatCallback() const {
    return Get<IHeartBeat>();
}
std::shared_ptr<ServicesSettings> Parlo::ServicesSettings() const {
    return Get<Qorva::ServicesSettings>();
}
std::shared_ptr<ServicesCommonPackageBase> Parlo::ServicesCommon() const {
    return Get<ServicesCommonPackageBase>();
}
std::shared_ptr<NUV::NUVPackageBase> Parlo::Nuv() const {
    return Get<NUV::NUVPackageBase>();
}
std::shared_ptr<Identity::IdentityPackageBase> Parlo::Identity() const {
    return Get<Identity::IdentityPackageBase>();
}
std::shared_ptr<LeaderboardV2::LeaderboardPackageBase> Parlo::Leaderboard() const {
    return Get<LeaderboardV2::LeaderboardPackageBase>();
}
// This method hides the logger template of the same name inside the class, so the facade's own
// messages go through the ParloLog alias.
std::shared_ptr<RemoteLog::LogPackageBase> Parlo::Log() const {
    return Get<RemoteLog::LogPackageBase>();
}
std::shared_ptr<RemoteLog::LogServiceAppender> Parlo::LogServiceAppender() const {
    return Get<RemoteLog::LogServiceAppender>();
}
std::shared_ptr<Messaging::MessagingPackageBase> Parlo::Messaging() const {
    return Get<Messaging::MessagingPackageBase>();
}
std::shared_ptr<Track::TrackPackageBase> Parlo::Track() const {
    return Get<Track::TrackPackageBase>();
}

std::shared_ptr<UserAcquisition::UserAcquisitionPackageBase> Parlo::UserAcquisition() const {
    return Get<UserAcquisition::UserAcquisitionPackageBase>();
}

void Parlo::SetGamePhase(Analytics::GamePhase gamePhase) {
    // With analytics off the call does nothing and logs nothing, so a game may report its phases
    // whatever the switches say. The test below covers a container that has no such service to
    // give.
    if (!_analyticsEnabled) return;
    if (const auto service = Get<Analytics::AnalyticsServiceBase>()) service->SetGamePhase(gamePhase);
}

void Parlo::SetGamePhase(Analytics::GamePhase gamePhase, std::string_view optionalUserData) {
    if (!_analyticsEnabled) return;
    // The service gets two separate calls, first the phase and then the user data.
    SetGamePhase(gamePhase);
    SetUserData(optionalUserData);
}

void Parlo::SetUserData(std::string_view userData) {
    if (!_analyticsEnabled) return;
    if (const auto service = Get<Analytics::AnalyticsServiceBase>()) service->SetUserData(userData);
}

void Parlo::OnAppStarted() {
    // The producer is null when the container could not be built and again after Dispose(), so the
    // host may go on making its lifecycle calls in both cases.
    if (_lifecycleProducer) _lifecycleProducer->Start();
}

void Parlo::Update(float deltaTimeSeconds) {
    if (_lifecycleProducer) _lifecycleProducer->Update(deltaTimeSeconds);
}

void Parlo::Pause(bool paused) {
    if (_lifecycleProducer) _lifecycleProducer->Pause(paused);
}

void Parlo::OnAppShutdown() {
    // Stops the lifecycle only. The container and the process-wide hooks stay until Dispose().
    if (_lifecycleProducer) _lifecycleProducer->Stop();
}

void Parlo::Dispose() {
    if (_isDisposed) return;
    // Set first, so that a call coming back in during the teardown, or the destructor after an
    // explicit Dispose(), finds the work taken.
    _isDisposed = true;

    TaskUtil::Cleanup();
    if (_handlesTermination) {
        // With two facades, the later one goes first: it puts LogUnhandledException back, and the
        // earlier one then restores the handler from before both.
        std::set_terminate(_previousTerminateHandler);
        _handlesTermination = false;
    }
    // Ended before the forwarder is disposed, so that no new engine message is sent to a forwarder
    // that has gone.
    _engineLogs.Reset();
    if (_logCallbackForwarder) {
        _logCallbackForwarder->Dispose();
        _logCallbackForwarder.reset();
    }
    // A handler already running on another thread is not disturbed: it works on its own captured
    // copies of the delegate and the shared FailureDispatcher, and not on the facade.
    _unobservedTaskFaults.Reset();

    // Nothing may reach the services once they begin to go.
    _lifecycleProducer.reset();
    // Empty when the build failed or the settings were missing.
    if (_qdk) {
        _qdk->Dispose();
        _qdk.reset();
    }
}

}  // namespace Qorva
