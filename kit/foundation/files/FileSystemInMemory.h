// FileSystemInMemory: a whole tree of files in memory, with a switch that fills the disk.
#pragma once

#include "base/values/OrderedMap.h"
#include "kit/foundation/files/IFileSystem.h"

namespace Qorva {

using DirectoryNotFoundException = base::NamedException<"DirectoryNotFoundException", base::IOException>;
using FileLoadException = base::NamedException<"FileLoadException", base::IOException>;
using UnauthorizedAccessException = base::NamedException<"UnauthorizedAccessException", base::IOException>;

/// For one thread at a time. Streams know the modes Open, Create and CreateNew; what is written to one reaches the tree
/// when it is closed.
class FileSystemInMemory final : public IFileSystem {
public:
    static constexpr std::string_view kSeparator = "/";

    struct Entry;
    using Entries = base::OrderedMap<std::string, Entry>;
    /// A directory if it has `children`, else a file.
    struct Entry {
        std::string bytes;
        std::shared_ptr<Entries> children;
    };

    /// Relative paths begin at `cwd`.
    explicit FileSystemInMemory(Entries root = {}, std::string cwd = std::string(kSeparator));

    /// While full, flushing a stream fails, and so does writing a file that is not empty.
    bool StorageIsFull() const;
    void SetStorageIsFull(bool isFull);

    IFileSystemDirectory& Directory() override { return *_directory; }
    IFileSystemFile& File() override { return *_file; }
    std::unique_ptr<IFileStreamWrapper> FileStream(const std::string& path, base::FileMode mode,
                                                   base::FileAccess access = base::FileAccess::ReadWrite) override;

private:
    struct State;
    class FileSystemDirectoryInMemory;
    class FileSystemFileInMemory;
    class FileStreamInMemory;

    const std::shared_ptr<State> _state;
    const std::shared_ptr<IFileSystemDirectory> _directory;
    const std::shared_ptr<IFileSystemFile> _file;
};

}  // namespace Qorva
