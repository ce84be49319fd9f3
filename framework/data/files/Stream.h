// Stream: bytes with a position, in a file or in memory.
#pragma once

#include <string>
#include <string_view>

#include "base/files/File.h"

namespace VeskEngineCore {

// Lets callers treat files and downloads alike. Reading and writing go on from the current
// position, so Rewind() comes before reading back what was written.
class Stream {
public:
    // GetFileStreamSync() hands out ownership through a pointer to this class; the virtual
    // destructor lets FileStream close its file.
    virtual ~Stream() = default;

    virtual bool CanWrite() const = 0;
    virtual void Rewind() = 0;
    virtual std::string ReadToEnd() = 0;
    virtual void Write(std::string_view bytes) = 0;
    virtual void Flush() = 0;
};

/// Closes its file when it dies. Failures throw base::IOException.
class FileStream final : public Stream {
public:
    FileStream(std::string path, base::FileMode mode, base::FileAccess access)
        : _file(std::move(path), mode, access), _access(access) {}

    bool CanWrite() const override { return _access != base::FileAccess::Read; }
    void Rewind() override { _file.Seek(0); }
    std::string ReadToEnd() override { return _file.ReadToEnd(); }
    void Write(std::string_view bytes) override { _file.Write(bytes); }
    void Flush() override { _file.Sync(); }

private:
    base::File _file;
    // Kept only to answer CanWrite().
    base::FileAccess _access;
};

class MemoryStream final : public Stream {
public:
    const std::string& Bytes() const { return _bytes; }

    bool CanWrite() const override { return true; }
    void Rewind() override { _position = 0; }
    std::string ReadToEnd() override;
    void Write(std::string_view bytes) override;
    void Flush() override {}

private:
    std::string _bytes;
    // At most _bytes.size(), or substr() and replace() would throw. Rewind() sets it to 0 and
    // leaves the bytes alone.
    std::size_t _position = 0;
};

}  // namespace VeskEngineCore
