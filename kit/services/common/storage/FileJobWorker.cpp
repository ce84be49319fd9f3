#include "kit/services/common/storage/FileJobWorker.h"

#include <map>

#include "base/files/Files.h"
#include "base/text/Secrets.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/foundation/files/FileSystem.h"
#include "kit/foundation/util/Guarded.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/services/common/storage/JobLine.h"

namespace Qorva {
namespace {

using WorkersByFolder = std::map<std::string, std::weak_ptr<FileJobWorker>>;

Guarded<WorkersByFolder>& LiveWorkers() {
    return base::Global<Guarded<WorkersByFolder>>();
}

}  // namespace

/// The passing of one old file's jobs to the handlers. While they run, every storage that they store into joins it. The
/// file is deleted when each of those has the jobs on disk, and stays if one fails or never gets that far.
class FileJobWorker::Handover : public base::SharedObject<Handover> {
public:
    Handover(std::shared_ptr<FileJobWorker> origin, std::string file)
        : _origin(origin), _file(std::move(file)), _receivers{std::move(origin)} {}

    /// The one that is under way on this thread, if any.
    static std::shared_ptr<Handover> Current() { return _current ? _current->shared_from_this() : nullptr; }

    void Join(std::shared_ptr<FileJobWorker> receiver) { _receivers.insert(std::move(receiver)); }
    void Fail() { _failed = true; }

    void Run(const std::vector<std::any>& jobs) {
        Handover* const outer = std::exchange(_current, this);
        for (const std::any& job : jobs)
            if (!_origin->IsDisposed()) _origin->_jobs->RaiseLoaded(job);
        _current = outer;

        _unconfirmed = _receivers.size();
        for (const auto& receiver : _receivers)
            if (!receiver->IsDisposed())
                receiver->Post([self = shared_from_this(), receiver] { self->Confirm(receiver->_files.Commit()); });
    }

private:
    void Confirm(bool isOnDisk) {
        if (!isOnDisk) Fail();
        if (--_unconfirmed == 0 && !_failed) _origin->_files.DeleteOldFile(_file);
    }

    static inline thread_local Handover* _current = nullptr;

    const std::shared_ptr<FileJobWorker> _origin;
    const std::string _file;
    std::set<std::shared_ptr<FileJobWorker>> _receivers;
    std::atomic<std::size_t> _unconfirmed = 0;
    std::atomic<bool> _failed = false;
};

std::shared_ptr<FileJobWorker> FileJobWorker::Create(FileJobStorageSettings settings,
                                                     std::shared_ptr<const IJobs> jobs) {
    MultiPreconditions checks;
    checks.NotNull(settings.mainThreadDispatcher, "mainThreadDispatcher");
    checks.True(!settings.path.empty(), "!string.IsNullOrEmpty(path)");
    checks.True(!settings.fileName.empty(), "!string.IsNullOrEmpty(fileName)");
    checks.NotNull(settings.batcherSettings, "batcherSettings");
    checks.NotNull(jobs, "serializer");

    const int maxPending = settings.batcherSettings ? settings.batcherSettings->maxQueuedJobs : 0;
    if (!settings.ioDispatcher) settings.ioDispatcher = SingleThreadDispatcher::Create(maxPending);
    if (!settings.fileSystem) settings.fileSystem = std::make_shared<FileSystem>();

    const std::shared_ptr<FileJobWorker> worker(new FileJobWorker(std::move(settings), std::move(jobs)));
    if (checks.IsSuccessful())
        worker->TakeOverFolder();
    else
        worker->Dispose();
    return worker;
}

FileJobWorker::FileJobWorker(FileJobStorageSettings settings, std::shared_ptr<const IJobs> jobs)
    : _settings(std::move(settings)),
      _jobs(std::move(jobs)),
      _files(_settings.fileSystem, base::JoinPath(_settings.path, _settings.jobPath), _settings.fileName,
             std::bind_front(&FileJobWorker::ReportDiskFull, this)) {}

void FileJobWorker::TakeOverFolder() {
    const auto older = LiveWorkers().With(
        [this](WorkersByFolder& workers) { return std::exchange(workers[_files.Folder()], weak_from_this()).lock(); });
    if (!older || older->IsDisposed()) return;
    FileJobLog::Warn(
        "Creating a file job storage for {0} that already exists in memory.  Make sure you are properly disposing the "
        "FileJobStorage (e.g., through TrackPackage.Dispose or BatchedTrackServiceBase.Dispose or "
        "BatchedLogService.Dispose) before creating another instance for the same path.",
        _files.Folder());
    older->Dispose();
}

void FileJobWorker::Init() {
    const std::lock_guard lock(_batchMutex);
    if (!Preconditions::True(!_initialized && !IsDisposed(), "!initialized && !disposed")) return;
    FileJobLog::Trace("Initialized called.");
    _initialized = true;
    Post([this, maxLines = _settings.batcherSettings->maxQueuedJobs] { LoadJobs(maxLines); });
}

void FileJobWorker::Store(std::string line) {
    // Stored again by a handler of the jobs of an old file: the file waits for this line to be on disk.
    if (Handover::Current()) {
        std::vector<std::string> lines;
        lines.push_back(std::move(line));
        StoreAll(std::move(lines));
        return;
    }
    if (!CheckRunning()) return;
    ++_queued;  // A dropped write never runs, and so it stays counted.
    if (!_settings.ioDispatcher->HasRoom()) return;
    bool startsRun = false;
    std::uint64_t run = 0;
    {
        const std::lock_guard lock(_waitingMutex);
        const auto maxWaiting = static_cast<std::size_t>(_settings.batcherSettings->maxQueuedJobs);
        if (_waiting.ends.size() >= maxWaiting) return;
        startsRun = _waiting.ends.empty();
        run = _waitingRun;
        _waiting.text += line;
        _waiting.ends.push_back(_waiting.text.size());
    }
    if (startsRun)
        _settings.ioDispatcher->InvokeBeyondLimit([self = shared_from_this(), run] { self->WriteWaitingLines(run); });
}

void FileJobWorker::StoreAll(std::vector<std::string> lines) {
    const auto handover = Handover::Current();
    if (handover) handover->Join(shared_from_this());
    if (!CheckRunning() || lines.empty()) return;

    _queued += static_cast<int>(lines.size());
    Post([this, handover, lines = std::move(lines)] {
        for (const std::string& line : lines) {
            if (!Write(line) && handover) handover->Fail();
            --_queued;
        }
    });
}

int FileJobWorker::BeginBatch() {
    if (!CheckRunning()) return 0;
    const std::lock_guard lock(_batchMutex);
    const int begun = _currentBatchId;
    FileJobLog::Trace("Beginning batch #{0}", begun);
    _unendedBatchIds.insert(begun);
    _currentBatchId = NextBatchId();
    Post([this, next = _currentBatchId] { _files.SwitchTo(next); });
    FileJobLog::Trace("Current batch switched to #{0}", _currentBatchId);
    return begun;
}

void FileJobWorker::EndBatch(int batchId) {
    if (!CheckRunning()) return;
    const std::lock_guard lock(_batchMutex);
    FileJobLog::Trace("Ending batch #{0}", batchId);
    _unendedBatchIds.erase(batchId);
    Post([this, batchId] { _files.End(batchId); });
}

bool FileJobWorker::CheckRunning() const {
    return Preconditions::True(_initialized && !IsDisposed(), "initialized && !disposed");
}

/// Taking an id empties its file, so the id of a batch that is still out is taken only when there is no other.
int FileJobWorker::NextBatchId() const {
    const auto after = [last = _settings.batcherSettings->maxConcurrentBatches](int id) {
        return id < last ? id + 1 : 0;
    };
    int id = after(_currentBatchId);
    for (std::size_t tried = 0; tried <= _unendedBatchIds.size(); ++tried, id = after(id))
        if (!_unendedBatchIds.contains(id)) return id;
    return after(_currentBatchId);
}

void FileJobWorker::Post(Action action) {
    // Under the lock, so that no run of lines stored later can be posted ahead of this one. None of the actions
    // stores, so none needs the lock where it runs at once, on the input-output thread.
    const std::lock_guard lock(_waitingMutex);
    ++_waitingRun;
    _settings.ioDispatcher->InvokeBeyondLimit(
        [self = shared_from_this(), lines = std::exchange(_waiting, {}), action = std::move(action)] {
            self->WriteAll(lines);
            action();
        });
}

void FileJobWorker::HandOn(const std::string& file, const std::vector<std::any>& jobs) {
    if (jobs.empty() || _jobs->HasLoadHandlers()) std::make_shared<Handover>(shared_from_this(), file)->Run(jobs);
}

void FileJobWorker::OnDispose() {
    FileJobLog::Trace("Disposing FileJobStorage.");
    _settings.ioDispatcher->Dispose();
    FileJobLog::Trace("File I/O thread dispatcher disposed, waiting for jobs to finish...");
    _settings.ioDispatcher->WaitToFinish();  // Somebody else may have begun its disposal.
    FileJobLog::Trace("File I/O thread jobs finished.");
    _files.Close();
    LiveWorkers().With([this](WorkersByFolder& workers) {
        // Unless a newer storage has taken the folder over.
        const auto entry = workers.find(_files.Folder());
        const auto self = weak_from_this();
        if (entry != workers.end() && !entry->second.owner_before(self) && !self.owner_before(entry->second))
            workers.erase(entry);
    });
}

void FileJobWorker::LoadJobs(int maxLinesPerFile) {
    const bool isOwnFolder =
        Preconditions::True(_files.Folder().ends_with(_settings.jobPath), "path.EndsWith(jobPath)");
    const auto oldFiles = isOwnFolder ? _files.HoldOldFiles() : std::vector<std::string>();
    _files.SwitchTo(0);  // Before any job is handed on, and so perhaps stored again.

    for (const std::string& file : oldFiles) {
        const auto lines = IsDisposed() ? std::nullopt : _files.ReadNewestLines(file, maxLinesPerFile);
        if (!lines) continue;
        _settings.mainThreadDispatcher->Invoke(
            Weakly(weak_from_this(), [this, file, jobs = ParseLines(file, *lines)] { HandOn(file, jobs); }));
    }
}

std::vector<std::any> FileJobWorker::ParseLines(const std::string& file, const std::vector<std::string>& lines) const {
    std::vector<std::any> jobs;
    int loaded = 0;
    for (const std::string& line : lines) {
        if (const auto reason = ValidateSerializedJobTextLine(line)) {
            FileJobLog::Info(
                "Corrupted data while validate saved call from line: {0} in file {1}. Reason: {2} -- skipping file.",
                base::MaskSecrets(line), file, reason);
            break;
        }
        ++loaded;
        try {
            // A serializer that gives no job has said why, if it had anything to say; the line is left out quietly.
            if (std::any job = _jobs->Deserialize(line); job.has_value()) jobs.push_back(std::move(job));
        } catch (...) {
            FileJobLog::Error(std::current_exception(),
                              "Error while deserializing saved call from line: {0} in file {1} -- skipping line.",
                              base::MaskSecrets(line), file);
        }
    }
    FileJobLog::Info("Loaded {0} calls from {1}.", loaded, file);
    return jobs;
}

void FileJobWorker::WriteWaitingLines(std::uint64_t run) {
    {
        const std::lock_guard lock(_waitingMutex);
        if (run != _waitingRun) return;  // Post() took them along.
        ++_waitingRun;
        std::swap(_waiting, _writing);
    }
    WriteAll(_writing);
    // The buffers go back to the callers as they are, so that neither side frees what the other allocated.
    _writing.text.clear();
    _writing.ends.clear();
}

bool FileJobWorker::WriteAll(const Lines& lines) {
    bool isWriting = true;
    std::size_t begin = 0;
    for (const std::size_t end : lines.ends) {
        isWriting = Write(std::string_view(lines.text).substr(begin, end - begin)) && isWriting;
        begin = end;
        --_queued;
    }
    return isWriting;
}

bool FileJobWorker::Write(std::string_view line) {
    _lineBeingWritten = line;
    const bool isWriting = _files.Write(line);
    _lineBeingWritten = {};
    return isWriting;
}

void FileJobWorker::ReportDiskFull(const std::exception_ptr& error, const std::string& text) {
    _settings.mainThreadDispatcher->Invoke([jobs = _jobs, error, text, line = std::string(_lineBeingWritten)] {
        FileJobLog::Info(error, "Disk is full. {0}", text);
        jobs->RaiseNoSpace(line);
    });
}

}  // namespace Qorva
