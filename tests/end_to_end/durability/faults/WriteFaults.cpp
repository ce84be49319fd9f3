// Write faults for a program that a test runs: preloaded into it, this library makes its writes fail as a full disk
// or a folder that may not be written would, while a marker file exists.
//
//   LD_PRELOAD=<this library>
//   TUMBAK_WRITE_FAULT_MARKER=<path>   writes fail while this file exists
//   TUMBAK_WRITE_FAULT=ENOSPC|EACCES|SLOW
//                                      ENOSPC (the default): write() to a regular file fails, as on a full disk.
//                                      EACCES: opening a file for writing, renaming and creating a folder fail too.
//                                      SLOW: nothing fails, but each fsync() takes 300 ms, as on a worn flash.
//
// Standard output and standard error are never failed, so that the program's log can still be read. Without the
// marker variable, every call goes straight on. The calls are handed to the next definition in the search order, so
// that a sanitizer's own interceptors still see them.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string_view>

namespace {

/// The kind of fault in force now, or nothing.
std::string_view Kind() {
    const char* marker = std::getenv("TUMBAK_WRITE_FAULT_MARKER");
    // The raw call, which nobody intercepts.
    if (marker == nullptr || syscall(SYS_faccessat, AT_FDCWD, marker, F_OK, 0) != 0) return {};
    const char* kind = std::getenv("TUMBAK_WRITE_FAULT");
    return kind != nullptr ? kind : "ENOSPC";
}

/// The error that writes get now, or 0.
int Fault() {
    const std::string_view kind = Kind();
    return kind.empty() || kind == "SLOW" ? 0 : kind == "EACCES" ? EACCES : ENOSPC;
}

bool Refused() {
    if (Fault() != EACCES) return false;
    errno = EACCES;
    return true;
}

bool Writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

/// Refuses an open call that would write, or hands it on. The mode argument comes with some flags only.
template <typename Next, typename... Leading>
int Open(Next* next, int flags, va_list arguments, Leading... leading) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    return Writes(flags) && Refused() ? -1 : next(leading..., flags, mode);
}

}  // namespace

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
    static auto* next = Next<ssize_t(int, const void*, size_t)>("write");
    struct stat status {};
    if (const int fault = Fault(); fault != 0 && descriptor > STDERR_FILENO &&
                                   syscall(SYS_fstat, descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        errno = fault;
        return -1;
    }
    return next(descriptor, bytes, count);
}

int open(const char* path, int flags, ...) {
    static auto* next = Next<int(const char*, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const int result = Open(next, flags, arguments, path);
    va_end(arguments);
    return result;
}

int openat(int folder, const char* path, int flags, ...) {
    static auto* next = Next<int(int, const char*, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const int result = Open(next, flags, arguments, folder, path);
    va_end(arguments);
    return result;
}

int rename(const char* from, const char* to) noexcept {
    static auto* next = Next<int(const char*, const char*)>("rename");
    return Refused() ? -1 : next(from, to);
}

int fsync(int descriptor) {
    static auto* next = Next<int(int)>("fsync");
    if (Kind() == "SLOW") usleep(300'000);
    return next(descriptor);
}

int mkdir(const char* path, mode_t mode) noexcept {
    static auto* next = Next<int(const char*, mode_t)>("mkdir");
    return Refused() ? -1 : next(path, mode);
}

}  // extern "C"
