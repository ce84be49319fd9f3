#include "base/files/FileWriter.h"

#include <algorithm>

#include "base/errors/Exception.h"
#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/tasks/ThreadPool.h"

namespace base {
namespace {

/// The writer whose WriteWhatWaits() runs on this thread, and with it the continuations of its tasks.
thread_local const FileWriter* tWritingFor = nullptr;

[[noreturn]] void ThrowWaitOnWritingThread(std::string_view call) {
    throw InvalidOperationException(std::string(call) +
                                    " was called on the file writer's own thread, from a continuation of a write; it "
                                    "would wait for ever, since the writer goes on only once that continuation "
                                    "returns. Continue on the task of Replace() instead.");
}

}  // namespace

FileWriter& FileWriter::Shared() {
    return Global<FileWriter>();
}

Task<void> FileWriter::Replace(std::string path, std::string content, FilePrivacy privacy) {
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket++;
    const auto waiting = std::ranges::find(_waiting, path, &Pending::path);
    if (waiting != _waiting.end()) {
        // The newer content stands for the waiting one, and lands where a content handed over now would: after what
        // other paths handed over meanwhile, so that no file gets a later state before another's earlier one.
        Pending newer = std::move(*waiting);
        _waiting.erase(waiting);
        newer.content = std::move(content);
        newer.privacy = privacy;
        return _waiting.emplace_back(std::move(newer)).landed.GetTask();
    }
    const Pending& pending = _waiting.emplace_back(std::move(path), std::move(content), privacy, ticket);
    Task<void> task = pending.landed.GetTask();
    if (std::exchange(_writerPosted, true)) return task;
    lock.unlock();
    // One writer at a time, so that the writes of a path keep their order. A stopped pool writes here and now.
    ThreadPool::Shared().Post([this] { WriteWhatWaits(); });
    return task;
}

void FileWriter::ReplaceNow(std::string path, std::string content, FilePrivacy privacy) {
    // Refused before anything is handed over, on any writer's thread, where Await() would refuse the pending task.
    if (IsAnyWritingThread()) ThrowWaitOnWritingThread("FileWriter::ReplaceNow()");
    Await(Replace(std::move(path), std::move(content), privacy));
}

void FileWriter::WriteWhatWaits() {
    // A pool that has stopped runs this inside Replace(), perhaps inside a continuation of another writer's task.
    struct Marked {
        const FileWriter* const outer;
        ~Marked() { tWritingFor = outer; }
    } marked{std::exchange(tWritingFor, this)};
    std::unique_lock lock(_mutex);
    while (!_waiting.empty()) {
        Pending pending = std::move(_waiting.front());
        _waiting.pop_front();
        _writing = pending.firstTicket;
        lock.unlock();

        try {
            ReplaceFile(pending.path, pending.content, pending.privacy);
            pending.landed.TrySetResult();
        } catch (...) {
            pending.landed.TrySetError(std::current_exception());
        }

        lock.lock();
        _writing.reset();
        _progressed.notify_all();
    }
    _writerPosted = false;
}

bool FileWriter::HasLanded(std::uint64_t ticket) const {
    // A content that stands for older ones keeps the oldest one's ticket, so the queue is not in ticket order.
    return (!_writing || *_writing >= ticket) &&
           std::ranges::none_of(_waiting, [ticket](const Pending& pending) { return pending.firstTicket < ticket; });
}

bool FileWriter::IsWritingThread() const {
    return tWritingFor == this;
}

bool FileWriter::IsAnyWritingThread() {
    return tWritingFor != nullptr;
}

void FileWriter::RefuseOnWritingThread(std::string_view call) const {
    if (IsWritingThread()) ThrowWaitOnWritingThread(call);
}

void FileWriter::Await(const Task<void>& landed) {
    // An ended task, such as the one a continuation was given, is read without waiting, on any thread.
    if (!landed.IsDone() && IsAnyWritingThread()) ThrowWaitOnWritingThread("FileWriter::Await()");
    landed.Wait(kLongestWait);
    landed.Result();
}

bool FileWriter::Flush(TimeSpan limit) {
    RefuseOnWritingThread("FileWriter::Flush()");
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket;
    return _progressed.wait_for(lock, std::min(limit, kLongestWait), [&] { return HasLanded(ticket); });
}

void FileWriter::StopThreads() {
    RefuseOnWritingThread("FileWriter::StopThreads()");
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket;
    _progressed.wait(lock, [&] { return HasLanded(ticket); });
}

}  // namespace base
