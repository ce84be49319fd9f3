// PreferencesJobStorage<TJob>: backs each batch up as one text in the preferences, for a service that has no files.
#pragma once

#include "base/text/Secrets.h"
#include "kit/services/common/storage/IBatchedJobStorage.h"
#include "kit/services/common/storage/PreferencesBatches.h"

namespace Qorva {

/// Everything happens inside the call, on one thread at a time. Failures are logged, never thrown.
template <typename TJob>
class PreferencesJobStorage : public virtual IBatchedJobStorage<TJob>, public PreferencesBatches {
public:
    /// If an argument fails its precondition, the storage is born disposed.
    PreferencesJobStorage(std::shared_ptr<PreferencesBase> prefs,
                          std::shared_ptr<const BatcherSettings> batcherSettings, std::string prefsPrefix,
                          std::shared_ptr<const IJobSerializer<TJob>> serializer)
        : PreferencesBatches(std::move(prefs), std::move(batcherSettings), std::move(prefsPrefix),
                             serializer != nullptr),
          _serializer(std::move(serializer)) {}

    const base::Event<const JobEventArgs<TJob>&>& OnJobLoaded() const override { return _onJobLoaded; }
    /// Never raised.
    const base::Event<const std::optional<TJob>&>& OnInsufficientJobStorage() const override { return _onNoSpace; }
    bool IsDisposed() const override { return Disposable::IsDisposed(); }

    /// Refused while OnJobLoaded() has no handler.
    void Init() override {
        for (const std::string& line : TakeStoredLines(_onJobLoaded.HasHandlers())) {
            try {
                TJob job = detail::DeserializeLine(*_serializer, line);
                if (!PrintUtil::detail::IsAbsent(job)) _onJobLoaded.Raise({std::move(job)});
            } catch (...) {
                StorageLog::Error(std::current_exception(), "Error deserializing job from preferences.  String: {0}",
                                  base::MaskSecrets(line));
            }
        }
    }

    void Store(TJob job) override {
        if (!Preconditions::True(!detail::IsDefaultJob(job), detail::kJobIsNotDefault) || !CheckRunning("Store"))
            return;
        try {
            Append(_serializer->Serialize(job));
        } catch (...) {
            StorageLog::Error(std::current_exception(), "Error saving job to preferences: {0}",
                              base::MaskSecrets(PrintUtil::ConvertToString(job)));
        }
    }

    void StoreAll(std::vector<TJob> jobs) override {
        for (TJob& job : jobs) Store(std::move(job));
    }

    int BeginBatch() override { return CheckRunning("BeginBatch") ? SwitchBatch() : 0; }

    void EndBatch(int batchId) override {
        if (CheckRunning("EndBatch")) DeleteBatch(batchId);
    }

private:
    const std::shared_ptr<const IJobSerializer<TJob>> _serializer;
    base::Event<const JobEventArgs<TJob>&> _onJobLoaded;
    base::Event<const std::optional<TJob>&> _onNoSpace;
};

}  // namespace Qorva
