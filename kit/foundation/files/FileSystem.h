// FileSystem: the device's own files.
#pragma once

#include "kit/foundation/files/IFileSystem.h"

namespace Qorva {

/// A whole file is replaced in one step, never left half written. Usable from any thread.
class FileSystem final : public IFileSystem {
public:
    FileSystem();

    IFileSystemDirectory& Directory() override { return *_directory; }
    IFileSystemFile& File() override { return *_file; }
    std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, base::FileMode mode,
                                                   base::FileAccess access = base::FileAccess::ReadWrite) override;

private:
    const std::unique_ptr<IFileSystemDirectory> _directory;
    const std::unique_ptr<IFileSystemFile> _file;
};

}  // namespace Qorva
