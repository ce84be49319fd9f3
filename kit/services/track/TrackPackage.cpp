#include "kit/services/track/TrackPackage.h"

#include "base/files/Files.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"
#include "platform/engine/Application.h"

namespace Qorva::Track {
namespace {

std::shared_ptr<const TrackHeartbeatSettings> HeartbeatSettingsOf(const TrackSettings& settings) {
    return TrackHeartbeatSettings::Builder{.interval = std::chrono::seconds(settings.trackHeartbeatIntervalSecs),
                                           .initializeForServer = settings.initializeForServer}
        .Build();
}

/// The settings' folder, as given: an empty one is the working folder. The engine's own persistent-data folder is used
/// too, with a warning: the device information may keep its data elsewhere, as on a phone.
std::string StoragePathOf(const TrackSettings& settings) {
    const std::string devicePath = DeviceInformation::PersistentDataPath();
    if (!settings.storagePath.empty() && settings.storagePath != devicePath &&
        settings.storagePath == engine::Application::Folders().persistentData)
        Log<TrackPackageBase>::Warn(
            "The track calls are stored in the engine's persistent-data folder {0}, which may lead to errors; use the "
            "device information's PersistentDataPath {1} instead.",
            settings.storagePath, devicePath);
    return settings.storagePath;
}

BatchedTrackService::Parts ServiceParts(const TrackPackageBase::Parts& parts,
                                        std::shared_ptr<ServiceClientBase> serviceClient,
                                        std::shared_ptr<NetStatusBase> netStatus, std::shared_ptr<IHeartBeat> heartBeat,
                                        std::shared_ptr<IBatchedTrackStorage> normal,
                                        std::shared_ptr<IBatchedTrackStorage> high) {
    const auto resolver = std::make_shared<TrackCallPriorityResolver>();
    return {
        .trackService = parts.rawService,
        .serviceClient = std::move(serviceClient),
        .netStatus = std::move(netStatus),
        .heartBeat = std::move(heartBeat),
        .settings = parts.batchedTrackSettings,
        .normalPriorityStorage = std::move(normal),
        .highPriorityStorage = std::move(high),
        .checkHighPriority = [resolver](const TrackCallBase& call) { return resolver->IsHighPriorityTrackCall(call); },
        .appLoadIdProvider = parts.appLoadIdProvider,
        .trackHooks = parts.hooks,
        .appTransparencyProvider = parts.appTransparencyProvider};
}

}  // namespace

TrackSettings::Builder TrackSettings::Builder::From(const TrackSettings& settings) {
    Builder builder;
    if (settings.batchedTrackSettings)
        builder.batchedTrackSettings = BatchedTrackSettings::Builder::From(*settings.batchedTrackSettings);
    builder.storagePath = settings.storagePath;
    builder.standardPropsStrategy = settings.standardPropsStrategy;
    builder.appVersion = settings.appVersion;
    builder.initializeForServer = settings.initializeForServer;
    builder.trackHeartbeatIntervalSecs = settings.trackHeartbeatIntervalSecs;
    return builder;
}

std::shared_ptr<const TrackSettings> TrackSettings::Builder::Build() const {
    const bool hasPath = Preconditions::NotNullStruct(storagePath, "StoragePath");
    auto batched = batchedTrackSettings.Build();
    if (!Preconditions::NotNull(batched, "TrackSettings") || !hasPath) return nullptr;
    return std::make_shared<const TrackSettings>(TrackSettings{std::move(batched), *storagePath, standardPropsStrategy,
                                                               appVersion, initializeForServer,
                                                               trackHeartbeatIntervalSecs});
}

TrackPackageBase::TrackPackageBase(Parts parts) {
    MultiPreconditions checks;
    checks.NotNull(parts.hooks, "hooks");
    checks.NotNull(parts.appLoadIdProvider, "appLoadIdProvider");
    checks.NotNull(parts.appTransparencyProvider, "appTransparencyProvider");
    checks.NotNull(parts.rawService, "rawTrackService");
    checks.NotNull(parts.batchedTrackSettings, "batchedTrackSettings");
    checks.NotNull(parts.batchedService, "batchedTrackService");
    checks.NotNull(parts.heartbeat, "trackHeartbeat");
    if (checks.IsSuccessful()) _parts = std::move(parts);
}

namespace {

TrackPackageBase::Parts BuildByHand(const TrackPackage::Inputs& inputs,
                                    const std::shared_ptr<const TrackSettings>& settings) {
    MultiPreconditions checks;
    checks.NotNull(inputs.servicesCommon, "servicesCommon");
    checks.NotNull(inputs.heartBeat, "heartBeat");
    checks.NotNull(inputs.netStatus, "net");
    checks.NotNull(inputs.threadDispatcher, "threadDispatcher");
    checks.NotNull(inputs.prefs, "prefs");
    checks.NotNull(settings, "settings");
    if (!checks.IsSuccessful()) return {};
    const auto client = inputs.servicesCommon->Client();
    TrackPackageBase::Parts parts;
    parts.hooks = std::make_shared<TrackHooks>();
    parts.appLoadIdProvider = std::make_shared<TrackAppLoadIdProvider>(
        inputs.prefs, client, parts.hooks, settings->appVersion, settings->initializeForServer);
    parts.appTransparencyProvider =
        std::make_shared<TrackAppTransparencyProvider>(inputs.prefs, settings->initializeForServer);
    parts.rawService = std::make_shared<TrackServiceJson>(
        client, parts.appLoadIdProvider, parts.hooks, settings->standardPropsStrategy, parts.appTransparencyProvider);
    parts.batchedTrackSettings = settings->batchedTrackSettings;
    const std::string path = StoragePathOf(*settings);
    const auto factory = parts.rawService->GetTrackCallFactory();
    parts.batchedService = BatchedTrackService::Create(ServiceParts(
        parts, client, inputs.netStatus, inputs.heartBeat,
        std::make_shared<FileTrackStorage>(inputs.threadDispatcher, factory, base::JoinPath(path, "trackCallsNormal"),
                                           parts.batchedTrackSettings->NormalPrioritySettings()),
        std::make_shared<FileTrackStorage>(inputs.threadDispatcher, factory, base::JoinPath(path, "trackCallsHigh"),
                                           parts.batchedTrackSettings->HighPrioritySettings())));
    parts.heartbeat = TrackHeartbeat::Create(parts.batchedService, inputs.heartBeat, parts.hooks, inputs.servicesCommon,
                                             HeartbeatSettingsOf(*settings));
    return parts;
}

}  // namespace

TrackPackage::TrackPackage(const Inputs& inputs, const std::shared_ptr<const TrackSettings>& settings)
    : TrackPackageBase(BuildByHand(inputs, settings)) {}

TrackPackage::TrackPackage(const Inputs& inputs, const Defaults& defaults)
    : TrackPackage(inputs, CreateDefaultTrackSettings(defaults, inputs.servicesCommon)) {}

std::shared_ptr<const TrackSettings> TrackPackage::CreateDefaultTrackSettings(
    const Defaults& defaults, const std::shared_ptr<ServicesCommonPackageBase>& servicesCommon) {
    if (!servicesCommon) return nullptr;
    TrackSettings::Builder settings;
    settings.storagePath = defaults.storagePath ? *defaults.storagePath : DeviceInformation::PersistentDataPath();
    settings.standardPropsStrategy = std::make_shared<Draft5StandardPropsStrategy>(servicesCommon->Client());
    settings.appVersion = defaults.appVersion;
    settings.initializeForServer = defaults.initializeForServer;
    settings.trackHeartbeatIntervalSecs = defaults.trackHeartbeatIntervalSecs;
    if (defaults.batchedTrackSettings)
        settings.batchedTrackSettings = BatchedTrackSettings::Builder::From(*defaults.batchedTrackSettings);
    return settings.Build();
}

void TrackPackage::OnDispose() {
    if (_parts.batchedService) _parts.batchedService->Dispose();
    if (_parts.hooks) _parts.hooks->Dispose();
    if (_parts.heartbeat) _parts.heartbeat->Dispose();
}

void QdkDependencyServicesTrack::Init(Qdk::Builder& builder) {
    builder.SetFactory<TrackSettings>([](const Qdk::Initializer& qdk) {
        TrackSettings::Builder settings;
        settings.appVersion = qdk.Get<QdkSettings>()->appVersion;
        settings.storagePath = DeviceInformation::PersistentDataPath();
        return std::const_pointer_cast<TrackSettings>(settings.Build());
    });
    builder.SetFactory<TrackPackageBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<TrackContainerPackage>(TrackPackageBase::Parts{
            .hooks = qdk.Get<TrackHooks>(),
            .appLoadIdProvider = qdk.Get<TrackAppLoadIdProviderBase>(),
            .appTransparencyProvider = qdk.Get<TrackAppTransparencyProviderBase>(),
            .rawService = qdk.Get<TrackServiceJson>(),
            .batchedTrackSettings = qdk.Get<BatchedTrackSettings>(),
            .batchedService = std::dynamic_pointer_cast<BatchedTrackService>(qdk.Get<BatchedTrackServiceBase>()),
            .heartbeat = qdk.Get<TrackHeartbeatBase>()});
    });
    builder.SetType<TrackHooks>();
    builder.SetAlias<TrackHooksBase, TrackHooks>();
    builder.SetFactory<TrackAppLoadIdProviderBase>([](const Qdk::Initializer& qdk) {
        const auto settings = qdk.Get<TrackSettings>();
        return std::make_shared<TrackAppLoadIdProvider>(qdk.Get<PreferencesBase>(), qdk.Get<ServiceClientBase>(),
                                                        qdk.Get<TrackHooks>(), settings->appVersion,
                                                        settings->initializeForServer);
    });
    builder.SetFactory<TrackAppTransparencyProviderBase>([](const Qdk::Initializer& qdk) {
        return std::make_shared<TrackAppTransparencyProvider>(qdk.Get<PreferencesBase>(),
                                                              qdk.Get<TrackSettings>()->initializeForServer);
    });
    builder.SetFactory<TrackServiceJson>([](const Qdk::Initializer& qdk) {
        return std::make_shared<TrackServiceJson>(
            qdk.Get<ServiceClientBase>(), qdk.Get<TrackAppLoadIdProviderBase>(), qdk.Get<TrackHooks>(),
            qdk.Get<TrackSettings>()->standardPropsStrategy, qdk.Get<TrackAppTransparencyProviderBase>());
    });
    builder.SetFactory<BatchedTrackSettings>(
        [](const Qdk::Initializer& qdk) { return qdk.Get<TrackSettings>()->batchedTrackSettings; });
    builder.SetFactory<NormalPriorityFileTrackStorage>([](const Qdk::Initializer& qdk) {
        return std::make_shared<NormalPriorityFileTrackStorage>(
            qdk.Get<ThreadDispatcherBase>(), qdk.Get<TrackServiceJson>()->GetTrackCallFactory(),
            StoragePathOf(*qdk.Get<TrackSettings>()), *qdk.Get<BatchedTrackSettings>());
    });
    builder.SetFactory<HighPriorityFileTrackStorage>([](const Qdk::Initializer& qdk) {
        return std::make_shared<HighPriorityFileTrackStorage>(
            qdk.Get<ThreadDispatcherBase>(), qdk.Get<TrackServiceJson>()->GetTrackCallFactory(),
            StoragePathOf(*qdk.Get<TrackSettings>()), *qdk.Get<BatchedTrackSettings>());
    });
    builder.SetType<ITrackCallPriorityResolver, TrackCallPriorityResolver>();
    builder.SetFactory<BatchedTrackServiceBase>([](const Qdk::Initializer& qdk) {
        const TrackPackageBase::Parts parts{.hooks = qdk.Get<TrackHooks>(),
                                            .appLoadIdProvider = qdk.Get<TrackAppLoadIdProviderBase>(),
                                            .appTransparencyProvider = qdk.Get<TrackAppTransparencyProviderBase>(),
                                            .rawService = qdk.Get<TrackServiceJson>(),
                                            .batchedTrackSettings = qdk.Get<BatchedTrackSettings>()};
        auto serviceParts =
            ServiceParts(parts, qdk.Get<ServiceClientBase>(), qdk.Get<NetStatusBase>(), qdk.Get<IHeartBeat>(),
                         qdk.Get<NormalPriorityFileTrackStorage>(), qdk.Get<HighPriorityFileTrackStorage>());
        const auto resolver = qdk.Get<ITrackCallPriorityResolver>();
        serviceParts.checkHighPriority = [resolver](const TrackCallBase& call) {
            return resolver->IsHighPriorityTrackCall(call);
        };
        return BatchedTrackService::Create(std::move(serviceParts));
    });
    builder.SetAlias<TrackServiceBase, BatchedTrackServiceBase>();
    builder.SetFactory<TrackHeartbeatSettings>([](const Qdk::Initializer& qdk) {
        return std::const_pointer_cast<TrackHeartbeatSettings>(HeartbeatSettingsOf(*qdk.Get<TrackSettings>()));
    });
    builder.SetFactory<TrackHeartbeatBase>([](const Qdk::Initializer& qdk) {
        return TrackHeartbeat::Create(qdk.Get<BatchedTrackServiceBase>(), qdk.Get<IHeartBeat>(),
                                      qdk.Get<TrackHooksBase>(), qdk.Get<ServicesCommonPackageBase>(),
                                      qdk.Get<TrackHeartbeatSettings>());
    });
}

std::vector<Qdk::DependencyUnion> QdkDependencyServicesTrack::DependencyUnions() const {
    return {{"Qorva.Sarvel.Metrics.UserAcquisition.Engine.Source.QdkDependencyMetricsUserAcquisitionEngine",
             "Qorva.Sarvel.Metrics.UserAcquisition.Track.Engine.Source.QdkDependencyMetricsUserAcquisitionTrackEngine",
             true}};
}

}  // namespace Qorva::Track
