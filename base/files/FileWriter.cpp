#include "base/files/FileWriter.h"

#include <algorithm>

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/tasks/ThreadPool.h"

namespace base {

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

void FileWriter::WriteWhatWaits() {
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

void FileWriter::Await(const Task<void>& landed) {
    landed.Wait(kLongestWait);
    landed.Result();
}

bool FileWriter::Flush(TimeSpan limit) {
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket;
    return _progressed.wait_for(lock, std::min(limit, kLongestWait), [&] { return HasLanded(ticket); });
}

void FileWriter::StopThreads() {
    std::unique_lock lock(_mutex);
    const std::uint64_t ticket = _nextTicket;
    _progressed.wait(lock, [&] { return HasLanded(ticket); });
}

}  // namespace base
