#include "kit/foundation/files/FileSystem.h"

#include <optional>

#include "base/files/Files.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"

namespace Qorva {
namespace {

using Path = const std::string&;

void MoveWithoutReplacing(Path source, Path destination) {
    if (base::FileExists(destination) || base::FolderExists(destination))
        throw base::IOException("'" + destination + "' already exists.", std::errc::file_exists);
    base::MovePath(source, destination);
}

std::string DecodeText(std::string_view bytes) {
    FileTextDecoder decoder;
    std::string text = decoder.Decode(bytes);
    return text + decoder.Finish();
}

class FileSystemDirectory final : public IFileSystemDirectory {
public:
    std::vector<std::string> GetDirectories(Path path) const override { return base::ListFolders(path); }
    std::vector<std::string> GetFiles(Path path) const override { return base::ListFiles(path); }
    bool Exists(Path path) const override { return base::FolderExists(path); }
    void CreateDirectory(Path path) override { base::CreateFolder(path); }
    void Move(Path source, Path destination) override { MoveWithoutReplacing(source, destination); }

    void Delete(Path path, bool recursive) override {
        recursive ? base::DeleteFolderAndContents(path) : base::DeleteEmptyFolder(path);
    }
};

class FileSystemFile final : public IFileSystemFile {
public:
    bool Exists(Path path) const override { return base::FileExists(path); }
    std::string ReadAllBytes(Path path) const override { return base::ReadFile(path); }
    std::string ReadAllText(Path path) const override { return DecodeText(ReadAllBytes(path)); }
    std::vector<std::string> ReadAllLines(Path path) const override { return base::SplitLines(ReadAllText(path)); }
    void WriteAllBytes(Path path, std::string_view bytes) override { base::ReplaceFile(path, bytes); }
    void Move(Path source, Path destination) override { MoveWithoutReplacing(source, destination); }
    void Delete(Path path) override { base::DeleteFile(path); }

    void SetAttributes(Path path, FileAttributes attributes) override {
        base::SetWritable(path, attributes != FileAttributes::ReadOnly);
    }
};

/// The file is unbuffered, so there is nothing to flush but the system's cache.
class FileStreamInSystem final : public IFileStreamWrapper {
public:
    explicit FileStreamInSystem(base::File file) : _file(std::move(file)) {}

    std::string Read(std::size_t count) override { return Opened().Read(count); }
    void Write(std::string_view bytes) override { Opened().Write(bytes); }
    void Dispose() override { _file.reset(); }

    void Flush(bool toDisk) override {
        if (toDisk) Opened().Sync();
    }

private:
    base::File& Opened() {
        if (!_file) throw base::ObjectDisposedException("Cannot access a closed file.");
        return *_file;
    }

    std::optional<base::File> _file;
};

}  // namespace

std::string FileTextDecoder::Decode(std::string_view bytes) {
    if (_encoding == Encoding::Utf8) return std::string(bytes);
    _waiting += bytes;
    return TakeWaiting(false);
}

std::string FileTextDecoder::Finish() {
    return TakeWaiting(true);
}

std::string FileTextDecoder::TakeWaiting(bool isEnd) {
    if (_encoding == Encoding::Unknown) {
        if (_waiting.size() < 3 && !isEnd) return {};  // Too few to tell.
        if (_waiting.starts_with("\xFE\xFF") || _waiting.starts_with("\xFF\xFE")) {
            _encoding = _waiting[0] == '\xFE' ? Encoding::Utf16BigEndian : Encoding::Utf16LittleEndian;
            _waiting.erase(0, 2);
        } else {
            _encoding = Encoding::Utf8;
            return std::string(base::WithoutByteOrderMark(std::exchange(_waiting, {})));
        }
    }
    if (_encoding == Encoding::Utf8) return std::exchange(_waiting, {});

    const auto byteAt = [this](std::size_t position) { return static_cast<unsigned char>(_waiting[position]); };
    std::u16string units;
    std::size_t used = 0;
    for (; used + 1 < _waiting.size(); used += 2) {
        units += static_cast<char16_t>(_encoding == Encoding::Utf16BigEndian ? byteAt(used) << 8 | byteAt(used + 1)
                                                                             : byteAt(used + 1) << 8 | byteAt(used));
    }
    // A character of two units may have its second in the bytes to come; an odd byte at the end is no unit.
    if (!isEnd && !units.empty() && base::IsHighSurrogate(units.back())) {
        units.pop_back();
        used -= 2;
    }
    _waiting.erase(0, isEnd ? _waiting.size() : used);
    return base::ToUtf8(units);
}

FileSystem::FileSystem()
    : _directory(std::make_unique<FileSystemDirectory>()), _file(std::make_unique<FileSystemFile>()) {}

std::unique_ptr<IFileStreamWrapper> FileSystem::FileStream(Path path, base::FileMode mode, base::FileAccess access) {
    return std::make_unique<FileStreamInSystem>(base::File(path, mode, access));
}

}  // namespace Qorva
