// FileWriter: replaces whole files off the caller's thread, so that a frame hands over the bytes and goes on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/File.h"
#include "base/tasks/Task.h"
#include "base/time/TimeSpan.h"

namespace base {

/// Writes whole files one after another, through ReplaceFile() on a thread of ThreadPool::Shared(). Any thread may
/// call it.
///
/// Contents land in the order in which they were handed over, also across paths, so a content asked for later never
/// lands before one asked for earlier. A content that still waits when a newer one for its path arrives is dropped
/// for the newer one, which goes to the end of the queue: the file skips a state that nobody read, and the queue
/// holds each path at most once. Each file on disk is always a whole old or a whole new content; a kill loses only
/// what still waits. A path handed over again and again faster than the disk writes the queue waits behind the others.
///
/// The calls that block for the queue refuse at once, with an InvalidOperationException, on the writing thread (from
/// a continuation of Replace()'s tasks): what they would wait for is written only after that continuation returns.
class FileWriter {
public:
    /// The writer of the process. Its StopThreads() writes what still waits.
    static FileWriter& Shared();

    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter() { StopThreads(); }

    /// Hands the content over and returns at once. The task ends on the writing thread when this content, or a newer
    /// one for the path, is in the file; it faults with the IOException of that write, which left the old file.
    Task<void> Replace(std::string path, std::string content, FilePrivacy privacy = FilePrivacy::Normal);

    /// Replace(), for the rare file whose loss at a kill would lose more than the last frames: blocks until the
    /// content, and so everything handed over before it, is in the file. Throws the IOException of the write. Refused,
    /// before anything is handed over, on the writing thread of any writer, where Await() refuses a pending task.
    void ReplaceNow(std::string path, std::string content, FilePrivacy privacy = FilePrivacy::Normal);
    /// Blocks until `landed`, a task of Replace(), has ended, and throws its IOException. While it is pending, refused
    /// on the writing thread of any writer, since the task does not tell whose it is.
    static void Await(const Task<void>& landed);

    /// Blocks until every content handed over before the call has landed or failed, or until `limit` of real time has
    /// passed. Returns whether they all did.
    bool Flush(TimeSpan limit);

    /// Waits, without a limit, for everything handed over.
    void StopThreads();

    /// Whether the calling thread is writing for this writer, as in a continuation of Replace()'s tasks.
    bool IsWritingThread() const;
    /// Whether the calling thread is writing for any writer.
    static bool IsAnyWritingThread();

private:
    struct Pending {
        std::string path;
        std::string content;
        FilePrivacy privacy;
        std::uint64_t firstTicket;  // Of the oldest content that this one stands for.
        TaskCompletionSource<void> landed;
    };

    bool HasLanded(std::uint64_t ticket) const;
    /// Throws the InvalidOperationException that refuses `call` on this writer's thread.
    void RefuseOnWritingThread(std::string_view call) const;
    void WriteWhatWaits();

    mutable std::mutex _mutex;
    std::condition_variable _progressed;
    std::deque<Pending> _waiting;           // In the order in which their newest contents were handed over.
    std::optional<std::uint64_t> _writing;  // The first ticket of the content being written.
    std::uint64_t _nextTicket = 0;
    bool _writerPosted = false;
};

}  // namespace base
