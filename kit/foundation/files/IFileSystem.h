// The kit's view of the device's files, so that they can be swapped. Failures throw base::IOException.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/files/File.h"

namespace Qorva {

enum class FileAttributes { ReadOnly = 1, Normal = 128 };

class IFileSystemDirectory {
public:
    virtual ~IFileSystemDirectory() = default;

    // The paths of what lies directly in the directory.
    virtual std::vector<std::string> GetDirectories(const std::string& path) const = 0;
    virtual std::vector<std::string> GetFiles(const std::string& path) const = 0;

    virtual bool Exists(const std::string& path) const = 0;
    /// With all missing parents.
    virtual void CreateDirectory(const std::string& path) = 0;
    /// Unless `recursive`, it must be empty.
    virtual void Delete(const std::string& path, bool recursive = false) = 0;
    /// Fails when the destination exists.
    virtual void Move(const std::string& source, const std::string& destination) = 0;
};

class IFileSystemFile {
public:
    virtual ~IFileSystemFile() = default;

    virtual bool Exists(const std::string& path) const = 0;
    virtual std::string ReadAllBytes(const std::string& path) const = 0;
    virtual std::string ReadAllText(const std::string& path) const = 0;
    virtual std::vector<std::string> ReadAllLines(const std::string& path) const = 0;

    /// Creates or replaces the file.
    virtual void WriteAllBytes(const std::string& path, std::string_view bytes) = 0;
    void WriteAllText(const std::string& path, std::string_view text) { WriteAllBytes(path, text); }

    /// Fails when the destination exists.
    virtual void Move(const std::string& source, const std::string& destination) = 0;
    /// A missing file is no failure.
    virtual void Delete(const std::string& path) = 0;
    virtual void SetAttributes(const std::string& path, FileAttributes attributes) = 0;
};

/// An open file. Destroying it closes it too, but hides a failure.
class IFileStreamWrapper {
public:
    virtual ~IFileStreamWrapper() = default;

    /// Fewer bytes only at the end of the file.
    virtual std::string Read(std::size_t count) = 0;
    virtual void Write(std::string_view bytes) = 0;
    /// With `toDisk`, returns when what was written is on the storage device.
    virtual void Flush(bool toDisk) = 0;
    virtual void Dispose() = 0;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual IFileSystemDirectory& Directory() = 0;
    virtual IFileSystemFile& File() = 0;
    virtual std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, base::FileMode mode,
                                                           base::FileAccess access = base::FileAccess::ReadWrite) = 0;
};

}  // namespace Qorva
