// FileJobStorage<TJob>: backs each batch up in a text file of one job per line.
#pragma once

#include "base/text/Secrets.h"
#include "kit/foundation/util/EventsUtil.h"
#include "kit/services/common/storage/FileJobWorker.h"
#include "kit/services/common/storage/IBatchedJobStorage.h"

namespace Qorva {

/// Usable from any thread. A job is serialized inside the call that stores it, and may change afterwards; only
/// Dispose() waits for the disk, the writing is done on an input-output thread. The events are raised through the
/// main-thread dispatcher.
///
/// A job may come back twice, but is not lost to a kill: a file of an earlier run is deleted only when its jobs have
/// been handed on and written anew, and a batch that ends while writing fails keeps its file for the next run.
template <typename TJob>
class FileJobStorage : public virtual IBatchedJobStorage<TJob> {
public:
    /// Disposes an older storage of the same folder. If an argument fails its precondition, this one is born disposed.
    FileJobStorage(FileJobStorageSettings settings, std::shared_ptr<const IJobSerializer<TJob>> serializer)
        : _jobs(std::make_shared<Jobs>(serializer)),
          _worker(FileJobWorker::Create(std::move(settings), serializer ? _jobs : nullptr)) {}
    ~FileJobStorage() override { _worker->Dispose(); }

    const base::Event<const JobEventArgs<TJob>&>& OnJobLoaded() const override { return _jobs->loaded; }
    const base::Event<const std::optional<TJob>&>& OnInsufficientJobStorage() const override { return _jobs->noSpace; }
    bool IsDisposed() const override { return _worker->IsDisposed(); }
    /// The jobs whose write has not run.
    int QueuedCount() const { return _worker->QueuedCount(); }

    void Init() override { _worker->Init(); }
    int BeginBatch() override { return _worker->BeginBatch(); }
    void EndBatch(int batchId) override { _worker->EndBatch(batchId); }
    /// Refuses further calls, finishes the earlier ones, and closes.
    void Dispose() override { _worker->Dispose(); }

    /// The write is dropped, silently, while `maxQueuedJobs` are pending, unless an OnJobLoaded handler of a file
    /// storage stores the job on the main thread: the file that it was read from then waits for it to be on disk.
    void Store(TJob job) override {
        if (auto line = LineOf(job)) _worker->Store(std::move(*line));
    }

    void StoreAll(std::vector<TJob> jobs) override {
        std::vector<std::string> lines;
        lines.reserve(jobs.size());
        for (const TJob& job : jobs)
            if (auto line = LineOf(job)) lines.push_back(std::move(*line));
        _worker->StoreAll(std::move(lines));
    }

private:
    struct Jobs final : FileJobWorker::IJobs {
        explicit Jobs(std::shared_ptr<const IJobSerializer<TJob>> lines) : serializer(std::move(lines)) {}

        static const TJob& Typed(const std::any& job) { return std::any_cast<const TJob&>(job); }

        std::any Deserialize(std::string_view line) const override {
            TJob job = detail::DeserializeLine(*serializer, line);
            return PrintUtil::detail::IsAbsent(job) ? std::any() : std::any(std::move(job));
        }

        bool HasLoadHandlers() const override { return loaded.HasHandlers(); }
        void RaiseLoaded(const std::any& job) const override {
            EventsUtil::SafeInvoke(loaded, FileJobLog::Instance(), {Typed(job)});
        }
        /// The job as it comes back from its line.
        void RaiseNoSpace(std::string_view line) const override {
            std::optional<TJob> job;
            try {
                if (const std::any read = line.empty() ? std::any() : Deserialize(line); read.has_value())
                    job = Typed(read);
            } catch (...) {
                FileJobLog::Error(std::current_exception(), "Error while deserializing the job that found no space.");
            }
            noSpace.Raise(job);
        }

        const std::shared_ptr<const IJobSerializer<TJob>> serializer;
        base::Event<const JobEventArgs<TJob>&> loaded;
        base::Event<const std::optional<TJob>&> noSpace;
    };

    /// Nothing for a default job, or one that fails to serialize.
    ///
    /// The job is serialized here, on the caller's thread, and not when its write runs on the input-output thread:
    /// the caller may change the job once it is stored, and the two threads would then touch it at once. A job that
    /// fails to serialize is left out by itself. Treating it as a failed write, which stops the writes for the rest
    /// of the batch, would leave the jobs after it, which have nothing wrong with them, without a backup: a kill
    /// before their batch is delivered would lose them.
    std::optional<std::string> LineOf(const TJob& job) const {
        if (!Preconditions::True(!detail::IsDefaultJob(job), detail::kJobIsNotDefault)) return std::nullopt;
        FileJobLog::Trace("Storing job call: {0}", [&] { return base::MaskSecrets(PrintUtil::ConvertToString(job)); });
        if (!_jobs->serializer) return std::string();  // The worker was born disposed, and refuses it.
        try {
            return _jobs->serializer->Serialize(job);
        } catch (...) {
            FileJobLog::Error(std::current_exception(), "Error while serializing job call: {0}",
                              base::MaskSecrets(PrintUtil::ConvertToString(job)));
            return std::nullopt;
        }
    }

    const std::shared_ptr<Jobs> _jobs;
    const std::shared_ptr<FileJobWorker> _worker;
};

}  // namespace Qorva
