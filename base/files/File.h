// File: an open file, and the errors and the fault injection that all file access shares.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/errors/Exception.h"

namespace base {

class IOException : public NamedException<"IOException"> {
public:
    explicit IOException(std::string message, std::errc code = std::errc::io_error);

    std::errc Code() const { return _code; }
    /// No space or no quota left.
    bool IsDiskFull() const;

private:
    std::errc _code;
};

using FileNotFoundException = NamedException<"FileNotFoundException", IOException>;

enum class FileMode { CreateNew = 1, Create, Open, OpenOrCreate, Truncate, Append };
enum class FileAccess { Read = 1, Write, ReadWrite };
/// Who may read a file that is created: everybody the umask allows, or its owner alone (mode 0600).
enum class FilePrivacy { Normal, OwnerOnly };

/// Unbuffered. Closes when it dies, and is not inherited by child processes. Failures throw IOException.
class File {
public:
    File(std::string path, FileMode mode, FileAccess access, FilePrivacy privacy = FilePrivacy::Normal);
    File(File&& other) noexcept;
    ~File();

    const std::string& Path() const { return _path; }

    /// Fewer bytes only at the end of the file.
    std::string Read(std::size_t count);
    std::string ReadToEnd() { return Read(std::string::npos); }
    void Write(std::string_view bytes);
    void Seek(std::int64_t position);
    std::int64_t Size() const;
    /// Returns when what was written is on the storage device.
    void Sync();
    /// Takes the file's exclusive advisory lock until it is closed. False if somebody else holds it.
    bool TryLock();

private:
    std::string _path;
    int _descriptor = -1;
};

enum class FileOperation { Open, Read, Write, Sync, Move, Delete, CreateFolder, List };

/// Asked before every file operation, on the calling thread. An answer other than std::errc() fails the operation.
using FileFaults = std::function<std::errc(FileOperation, const std::string& path)>;
/// Holds until it is replaced or the globals are reset.
void InjectFileFaults(FileFaults faults);

namespace detail {

/// Runs `call` unless a fault is injected, and throws if either fails. `call` reports like a system call: -1 and errno.
std::int64_t PerformFileOperation(FileOperation operation, const std::string& path,
                                  const std::function<std::int64_t()>& call);

}  // namespace detail
}  // namespace base
