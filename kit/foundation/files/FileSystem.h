// FileSystem: the device's own files.
#pragma once

#include "kit/foundation/files/IFileSystem.h"

namespace Qorva {

/// Turns the bytes of a text file into UTF-8 as they are read, as FileSystem's ReadAllText() turns a whole file: UTF-8
/// loses its byte-order mark, and a byte-order mark of UTF-16 says that the rest is UTF-16.
class FileTextDecoder {
public:
    /// The text of `bytes`, which follow those given before. Some of them may wait for the next call.
    std::string Decode(std::string_view bytes);
    /// The text of the bytes that wait, at the end of the file.
    std::string Finish();

private:
    enum class Encoding { Unknown, Utf8, Utf16LittleEndian, Utf16BigEndian };

    std::string TakeWaiting(bool isEnd);

    Encoding _encoding = Encoding::Unknown;
    std::string _waiting;
};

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
