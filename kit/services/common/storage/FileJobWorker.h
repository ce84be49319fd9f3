// The part of a FileJobStorage that does not depend on the type of its jobs: it turns calls into actions on the
// input-output thread, and hands the jobs of earlier runs on to the main thread.
#pragma once

#include <any>
#include <mutex>
#include <set>

#include "base/types/SharedObject.h"
#include "kit/foundation/dispatch/SingleThreadDispatcher.h"
#include "kit/foundation/jobs/BatcherSettings.h"
#include "kit/services/common/storage/BatchFiles.h"

namespace Qorva {

/// Batch n is kept in <path>/<jobPath>/<fileName><n>.txt.
struct FileJobStorageSettings {
    std::shared_ptr<ThreadDispatcherBase> mainThreadDispatcher;
    std::string path;
    std::string jobPath;
    std::string fileName;
    /// Batch ids run from 0 to `maxConcurrentBatches`; `maxQueuedJobs` bounds pending writes and lines read per file.
    std::shared_ptr<const BatcherSettings> batcherSettings;
    /// Disposed with the storage. Null means one of its own.
    std::shared_ptr<SingleThreadDispatcher> ioDispatcher;
    /// Null means the device's.
    std::shared_ptr<IFileSystem> fileSystem;
};

/// Why no job is lost at a kill:
/// - A job's line is written and flushed to its batch's file on the input-output thread, in the order of the calls:
///   single stores wait in one buffer, and every other action takes that buffer along, so no line stored before an
///   action is written after it. The file is deleted when its batch ends, that is when its jobs were delivered or
///   dropped; the id of a batch that is still out is not taken again (NextBatchId()), and a file that may hold the
///   only copy of a job is held under another name rather than emptied (BatchFiles).
/// - At Init(), the files of earlier runs are first held under other names, so that this run's batches cannot empty
///   them, and then read; their jobs go to the OnJobLoaded handlers on the main thread, which store them again. Such a
///   store, into this storage or any other, joins the Handover of that file: it is never dropped at a full queue, and
///   the old file is deleted only when every storage that took its jobs has them synced to disk. When one fails, or
///   the app stops first, the file stays and is read again at the next start, so a job may come back twice.
/// - A handler's signature carries no context, so the handover that is under way is known to the stores that its
///   handlers make through a thread-local pointer; a store on another thread meanwhile is an ordinary one.
class FileJobWorker final : public Disposable, public base::SharedObject<FileJobWorker> {
public:
    /// What takes knowing the jobs' type. An empty `std::any` is no job.
    class IJobs {
    public:
        virtual ~IJobs() = default;

        virtual std::any Deserialize(std::string_view line) const = 0;
        virtual bool HasLoadHandlers() const = 0;
        virtual void RaiseLoaded(const std::any& job) const = 0;
        /// With the line that was being written, or an empty one.
        virtual void RaiseNoSpace(std::string_view line) const = 0;
    };

    static std::shared_ptr<FileJobWorker> Create(FileJobStorageSettings settings, std::shared_ptr<const IJobs> jobs);

    void Init();
    /// One serialized job. Dropped, silently, while `maxQueuedJobs` lines wait or the input-output thread's queue is
    /// full, unless an OnJobLoaded handler on this thread stores it: it then joins that handover, as StoreAll() does.
    void Store(std::string line);
    /// Never dropped.
    void StoreAll(std::vector<std::string> lines);
    int BeginBatch();
    void EndBatch(int batchId);
    int QueuedCount() const { return _queued; }

private:
    class Handover;

    FileJobWorker(FileJobStorageSettings settings, std::shared_ptr<const IJobs> jobs);

    void TakeOverFolder();
    bool CheckRunning() const;
    int NextBatchId() const;
    /// Runs the action after the lines stored before it are written.
    void Post(Action action);
    void HandOn(const std::string& file, const std::vector<std::any>& jobs);
    void OnDispose() override;

    /// Lines one after another, and where each ends.
    struct Lines {
        std::string text;
        std::vector<std::size_t> ends;
    };

    // On the input-output thread.
    void LoadJobs(int maxLinesPerFile);
    std::vector<std::any> ParseLines(const std::string& file, const std::vector<std::string>& lines) const;
    void WriteWaitingLines(std::uint64_t run);
    /// False for a line that failed.
    bool WriteAll(const Lines& lines);
    bool Write(std::string_view line);
    void ReportDiskFull(const std::exception_ptr& error, const std::string& text);

    const FileJobStorageSettings _settings;
    const std::shared_ptr<const IJobs> _jobs;
    std::atomic<bool> _initialized = false;
    std::atomic<int> _queued = 0;

    std::recursive_mutex _batchMutex;  // Keeps the actions in the order of the ids.
    int _currentBatchId = 0;
    std::set<int> _unendedBatchIds;

    // Single stores wait here rather than as an action each, so that a call costs no allocation, and the thread that
    // writes them frees nothing of the caller's. One action is posted for each run of them; an action posted by
    // Post() takes the run along instead, and then the run's own action finds a later run number and does nothing.
    std::mutex _waitingMutex;
    Lines _waiting;
    std::uint64_t _waitingRun = 0;

    // The input-output thread's.
    BatchFiles _files;
    Lines _writing;
    std::string_view _lineBeingWritten;
};

}  // namespace Qorva
