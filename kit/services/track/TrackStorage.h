// The batch files of the two track queues: one event per line, so that queued events outlast a crash, a kill or a
// failed send, and go out in a later run.
#pragma once

#include "kit/services/common/storage/FileJobStorage.h"
#include "kit/services/common/storage/PreferencesJobStorage.h"
#include "kit/services/track/BatchedTrackSettings.h"
#include "kit/services/track/TrackServiceBase.h"

namespace Qorva::Track {

/// The storage of a track queue: besides its jobs, it tells of each event that it reads back.
class IBatchedTrackStorage : public virtual IBatchedJobStorage<TrackEventPtr> {
public:
    /// Raised for each event of earlier runs, one at a time and in the order stored, inside the raise of
    /// OnJobLoaded(): a handler that stores the event again does so inside that call. Subscribe before Init().
    virtual const base::Event<const TrackEventEventArgs&>& OnTrackEventsLoaded() const = 0;
};

/// What the track storages add to their job storages.
class TrackEventsLoadedSource {
protected:
    const base::Event<const TrackEventEventArgs&>& Loaded() const { return _loaded; }
    /// Called as reading begins. The jobs are told of only if somebody listens then: with nobody to tell, a storage
    /// keeps what it holds for a later run, as it does when its jobs have no handler.
    ///
    /// The simple way would be to listen to the jobs from the constructor on. But a job storage reads back and then
    /// deletes its earlier files as soon as its jobs have any handler, and that listening would always be one: a
    /// storage that nobody listens to would read its events, tell nobody, and delete them. So it listens only here,
    /// and only for somebody.
    void ForwardFrom(const base::Event<const JobEventArgs<TrackEventPtr>&>& jobLoaded);

private:
    base::Event<const TrackEventEventArgs&> _loaded;
    base::Subscription _forwarding;
};

/// One event as one line. A plain event: {"eventName","eventVersion","isHPEvent","trackEvent"[,"bUuid","bIndex"]},|v2.
/// A wrapped call: {"trackCall"[,"bUuid","bIndex"][,"tag"]},<type>|v1. Lines of the oldest form, "<fields>,<type>",
/// are still read. Stateless beyond the factory; usable from any thread.
class TrackJobSerializer final : public IJobSerializer<TrackEventPtr> {
public:
    explicit TrackJobSerializer(std::shared_ptr<const TrackCallFactoryBase> trackCallFactory);

    std::string Serialize(const TrackEventPtr& job) const override;
    /// Null for a line that cannot be read; the failed check is logged.
    TrackEventPtr Deserialize(std::string_view data, std::string_view additional) const override;

private:
    std::shared_ptr<const TrackCallFactoryBase> _factory;
};

/// The queue's files lie in <path>/trackCalls, each batch n in "TrackCalls<n>.txt". An event's line is made inside the
/// call that stores it, and written on the storage's own thread.
class FileTrackStorage : public FileJobStorage<TrackEventPtr>,
                         public IBatchedTrackStorage,
                         private TrackEventsLoadedSource {
public:
    FileTrackStorage(std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
                     std::shared_ptr<const TrackCallFactoryBase> trackCallFactory, std::string path,
                     std::shared_ptr<const BatcherSettings> batcherSettings,
                     std::shared_ptr<SingleThreadDispatcher> ioDispatcher = nullptr,
                     std::shared_ptr<IFileSystem> fileSystem = nullptr);

    /// On the main thread.
    const base::Event<const TrackEventEventArgs&>& OnTrackEventsLoaded() const override { return Loaded(); }
    void Init() override;
};

/// Under "<path>/trackCallsNormal".
class NormalPriorityFileTrackStorage final : public FileTrackStorage {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.Impl.NormalPriorityFileTrackStorage";

    NormalPriorityFileTrackStorage(std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
                                   std::shared_ptr<const TrackCallFactoryBase> trackCallFactory,
                                   const std::string& path, const BatchedTrackSettings& settings);
};

/// Under "<path>/trackCallsHigh".
class HighPriorityFileTrackStorage final : public FileTrackStorage {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.Impl.HighPriorityFileTrackStorage";

    HighPriorityFileTrackStorage(std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher,
                                 std::shared_ptr<const TrackCallFactoryBase> trackCallFactory, const std::string& path,
                                 const BatchedTrackSettings& settings);
};

/// The same lines in the stored settings, under "<prefix>PreferencesTrackStorage-".
class PreferencesTrackStorage final : public PreferencesJobStorage<TrackEventPtr>,
                                      public IBatchedTrackStorage,
                                      private TrackEventsLoadedSource {
public:
    PreferencesTrackStorage(std::shared_ptr<PreferencesBase> prefs,
                            std::shared_ptr<const TrackCallFactoryBase> trackCallFactory,
                            std::string_view storagePrefix, std::shared_ptr<const BatcherSettings> batcherSettings);

    /// Inside Init().
    const base::Event<const TrackEventEventArgs&>& OnTrackEventsLoaded() const override { return Loaded(); }
    void Init() override;
};

}  // namespace Qorva::Track
