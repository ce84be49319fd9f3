/*
 * Wraps a POSIX file descriptor and sends its system calls, except the closing one, through
 * PerformFileOperation(). That function first asks the injected faults, then makes the call,
 * repeats it when a signal interrupts it, and turns other failures into exceptions naming the
 * operation and path. The fault callback is shared by the whole process and guarded by a mutex.
 */
#include "base/files/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/process/Global.h"
#include "base/text/Format.h"

namespace base {
namespace {

using detail::PerformFileOperation;

struct InjectedFaults {
    std::mutex mutex;
    FileFaults faults;
};

std::errc InjectedFault(FileOperation operation, const std::string& path) {
    auto& injected = Global<InjectedFaults>();
    std::unique_lock lock(injected.mutex);
    // Copied so that the callback runs without the lock; it may then call InjectFileFaults()
    // itself without a deadlock.
    const FileFaults faults = injected.faults;
    lock.unlock();
    return faults ? faults(operation, path) : std::errc();
}

[[noreturn]] void Throw(FileOperation operation, const std::string& path, std::errc code) {
    // Indexed by FileOperation, so the order must match that enum.
    constexpr std::string_view kVerbs[] = {"open", "read", "write", "flush", "move", "delete", "create", "list"};
    auto message =
        Format("Could not {0} '{1}': {2}", kVerbs[ToUnderlying(operation)], path, std::make_error_code(code).message());
    if (code == std::errc::no_such_file_or_directory) throw FileNotFoundException(std::move(message), code);
    throw IOException(std::move(message), code);
}

// Create with Write access, for example, gives O_CLOEXEC | O_WRONLY | O_CREAT | O_TRUNC.
int OpenFlags(FileMode mode, FileAccess access) {
    const int flags = O_CLOEXEC | (access == FileAccess::Read    ? O_RDONLY
                                   : access == FileAccess::Write ? O_WRONLY
                                                                 : O_RDWR);
    switch (mode) {
        case FileMode::CreateNew: return flags | O_CREAT | O_EXCL;
        case FileMode::Create: return flags | O_CREAT | O_TRUNC;
        case FileMode::OpenOrCreate: return flags | O_CREAT;
        case FileMode::Truncate: return flags | O_TRUNC;
        case FileMode::Append: return flags | O_CREAT | O_APPEND;
        case FileMode::Open: break;
    }
    return flags;
}

}  // namespace

IOException::IOException(std::string message, std::errc code) : NamedException(std::move(message)), _code(code) {}

bool IOException::IsDiskFull() const {
    // std::errc has no name for an exceeded quota, hence the cast from errno's value.
    return _code == std::errc::no_space_on_device || _code == static_cast<std::errc>(EDQUOT);
}

void InjectFileFaults(FileFaults faults) {
    auto& injected = Global<InjectedFaults>();
    const std::lock_guard lock(injected.mutex);
    injected.faults = std::move(faults);
}

std::int64_t detail::PerformFileOperation(FileOperation operation, const std::string& path,
                                          const std::function<std::int64_t()>& call) {
    // Asked once per operation, not again for each repeat after EINTR.
    if (const std::errc fault = InjectedFault(operation, path); fault != std::errc()) Throw(operation, path, fault);
    while (true) {
        if (const std::int64_t result = call(); result >= 0) return result;
        if (errno != EINTR) Throw(operation, path, static_cast<std::errc>(errno));
    }
}

File::File(std::string path, FileMode mode, FileAccess access, FilePrivacy privacy) : _path(std::move(path)) {
    // Matters only if the call creates the file; the mode of an existing one stays as it is.
    const mode_t permissions = privacy == FilePrivacy::OwnerOnly ? 0600 : 0666;
    _descriptor = static_cast<int>(PerformFileOperation(
        FileOperation::Open, _path, [&] { return open(_path.c_str(), OpenFlags(mode, access), permissions); }));
}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
File::File(File&& other) noexcept : _path(std::move(other._path)), _descriptor(std::exchange(other._descriptor, -1)) {}

File::~File() {
    if (_descriptor >= 0) close(_descriptor);
}

std::string File::Read(std::size_t count) {
    std::string bytes;
    char buffer[16 * 1024];
    // A read may return less than asked, so only 0 counts as the end of the file. From a long
    // enough regular file, a count of 40000 typically arrives as 16384, 16384 and 7232 bytes.
    while (bytes.size() < count) {
        const auto received = PerformFileOperation(FileOperation::Read, _path, [&] {
            return read(_descriptor, buffer, std::min(sizeof buffer, count - bytes.size()));
        });
        if (received == 0) break;
        bytes.append(buffer, received);
    }
    return bytes;
}

void File::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may accept only part: if it takes 4 of 10 bytes, the next round offers the
        // other 6. Content written before a failure stays in the file.
        bytes.remove_prefix(PerformFileOperation(FileOperation::Write, _path,
                                                 [&] { return write(_descriptor, bytes.data(), bytes.size()); }));
    }
}

void File::Seek(std::int64_t position) {
    // Counted as a read, so a fault injected for Read fails Seek() and Size() too.
    PerformFileOperation(FileOperation::Read, _path, [&] { return lseek(_descriptor, position, SEEK_SET); });
}

std::int64_t File::Size() const {
    struct stat status {};
    PerformFileOperation(FileOperation::Read, _path, [&] { return fstat(_descriptor, &status); });
    return status.st_size;
}

void File::Sync() {
    PerformFileOperation(FileOperation::Sync, _path, [&] { return fsync(_descriptor); });
}

bool File::TryLock() {
    return PerformFileOperation(FileOperation::Open, _path, [&] {
        // A lock held elsewhere becomes 0, an ordinary answer that converts to false. Other
        // failures give -1, so that they are retried or thrown.
        if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return 1;
        return errno == EWOULDBLOCK ? 0 : -1;
    });
}

}  // namespace base
