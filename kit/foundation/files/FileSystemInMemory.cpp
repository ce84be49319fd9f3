#include "kit/foundation/files/FileSystemInMemory.h"

#include <atomic>
#include <span>

#include "base/files/Files.h"
#include "base/text/Strings.h"

namespace Qorva {
namespace {

using Path = const std::string&;
using Names = std::vector<std::string>;

[[noreturn]] void ThrowNotFound(std::string message = {}) {
    throw DirectoryNotFoundException(std::move(message), std::errc::no_such_file_or_directory);
}

[[noreturn]] void ThrowIsDirectory(std::string message = "path specified a directory.") {
    throw UnauthorizedAccessException(std::move(message), std::errc::permission_denied);
}

}  // namespace

struct FileSystemInMemory::State {
    /// Where a path ends, whether or not something is there.
    struct Place {
        Entry* Find() const { return parent ? parent->Find(name) : nullptr; }

        Entries* parent;
        std::string name;
    };

    State(Entries initial, std::string workingDirectory) : root(std::move(initial)), cwd(std::move(workingDirectory)) {}

    std::string Absolute(Path path) const { return base::JoinPath(cwd, path); }

    Names NamesOf(Path path) const {
        Names names = base::Split(Absolute(path), kSeparator.front());
        std::erase(names, "");
        return names;
    }

    /// Null when a level is missing and is not to be created.
    Entries* Walk(std::span<const std::string> names, bool creating) {
        Entries* directory = &root;
        for (const std::string& name : names) {
            if (creating && !directory->Contains(name)) directory->Set(name, {.children = std::make_shared<Entries>()});
            const Entry* entry = directory->Find(name);
            if (!entry) return nullptr;
            if (!entry->children)
                throw base::IOException("The directory specified by path is a file", std::errc::not_a_directory);
            directory = entry->children.get();
        }
        return directory;
    }

    Entries* GetDirectory(Path path, bool creating = false) { return Walk(NamesOf(path), creating); }

    Place Locate(Path path) {
        const Names names = NamesOf(path);
        if (names.empty()) return {};
        return {Walk(std::span(names).first(names.size() - 1), false), names.back()};
    }

    void ThrowIfFull() const {
        if (storageIsFull) throw base::IOException("Disk Full", std::errc::no_space_on_device);
    }

    Entries root;
    const std::string cwd;
    std::atomic<bool> storageIsFull = false;
};

class FileSystemInMemory::FileSystemDirectoryInMemory final : public IFileSystemDirectory {
public:
    explicit FileSystemDirectoryInMemory(std::shared_ptr<State> state) : _state(std::move(state)) {}

    Names GetDirectories(Path path) const override { return List(path, true); }
    Names GetFiles(Path path) const override { return List(_state->Absolute(path), false); }
    bool Exists(Path path) const override { return _state->GetDirectory(path) != nullptr; }
    void CreateDirectory(Path path) override { _state->GetDirectory(path, true); }

    void Delete(Path path, bool recursive) override {
        const auto place = _state->Locate(path);
        const Entry* entry = place.Find();
        if (!entry) ThrowNotFound();
        if (!entry->children)
            throw base::IOException("A file with the same name and location specified by path exists.");
        if (!recursive && !entry->children->empty())
            throw base::IOException("The directory specified by path is not empty.", std::errc::directory_not_empty);
        place.parent->Remove(place.name);
    }

    void Move(Path source, Path destination) override {
        const std::string invalid =
            "The path specified by sourceDirName is invalid (for example, it is on an unmapped drive)";
        if (!Exists(source)) ThrowNotFound(invalid + ".");
        if (Exists(destination))
            throw base::IOException("destDirName already exists. See the Note in the Remarks section.");
        const auto to = _state->Locate(destination);
        if (!to.parent) ThrowNotFound(invalid);
        if (LiesWithin(destination, source)) throw base::IOException("A directory cannot be moved into itself.");

        const auto from = _state->Locate(source);
        to.parent->Set(to.name, *from.Find());
        from.parent->Remove(from.name);
    }

private:
    Names List(Path path, bool directories) const {
        const Entries* entries = _state->GetDirectory(path);
        if (!entries)
            ThrowNotFound("The specified path is not found or is invalid (for example, it is on an unmapped drive).");
        Names paths;
        for (const auto& [name, entry] : *entries)
            if ((entry.children != nullptr) == directories) paths.push_back(base::JoinPath(path, name));
        return paths;
    }

    bool LiesWithin(Path path, Path directory) const {
        const Names inner = _state->NamesOf(path);
        const Names outer = _state->NamesOf(directory);
        return std::ranges::mismatch(outer, inner).in1 == outer.end();
    }

    const std::shared_ptr<State> _state;
};

class FileSystemInMemory::FileSystemFileInMemory final : public IFileSystemFile {
public:
    explicit FileSystemFileInMemory(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool Exists(Path path) const override {
        try {
            const Entry* entry = _state->Locate(path).Find();
            return entry && !entry->children;
        } catch (const base::IOException&) {
            return false;
        }
    }

    std::string ReadAllBytes(Path path) const override {
        const Entry* entry = _state->Locate(path).Find();
        if (!entry) ThrowNotFound();
        if (entry->children) ThrowIsDirectory();
        return entry->bytes;
    }

    std::string ReadAllText(Path path) const override { return ReadAllBytes(path); }

    Names ReadAllLines(Path path) const override {
        Names lines = base::Split(ReadAllText(path), '\n');
        if (std::erase(lines, "") > 1) throw base::NotImplementedException("Empty lines are not supported in memory.");
        return lines;
    }

    void WriteAllBytes(Path path, std::string_view bytes) override {
        if (!bytes.empty()) _state->ThrowIfFull();
        const auto place = _state->Locate(path);
        if (!place.parent) ThrowNotFound();
        if (place.Find() && place.Find()->children) ThrowIsDirectory("");
        place.parent->Set(place.name, {.bytes = std::string(bytes)});
    }

    void Move(Path source, Path destination) override {
        if (!Exists(source))
            throw FileLoadException("sourceFileName was not found.", std::errc::no_such_file_or_directory);
        if (Exists(destination)) throw base::IOException("destFileName already exists.", std::errc::file_exists);
        WriteAllBytes(destination, ReadAllBytes(source));
        Delete(source);
    }

    void Delete(Path path) override {
        const auto place = _state->Locate(path);
        if (!place.parent) ThrowNotFound();
        if (place.Find() && place.Find()->children) ThrowIsDirectory();
        place.parent->Remove(place.name);
    }

    void SetAttributes(Path, FileAttributes attributes) override {
        if (attributes != FileAttributes::Normal)
            throw base::NotImplementedException("Attributes are not supported in memory.");
    }

private:
    const std::shared_ptr<State> _state;
};

/// Either reads the given bytes, or collects bytes for the given path.
class FileSystemInMemory::FileStreamInMemory final : public IFileStreamWrapper {
public:
    explicit FileStreamInMemory(std::string content) : _bytes(std::move(content)) {}
    FileStreamInMemory(std::shared_ptr<State> state, std::string path)
        : _state(std::move(state)), _path(std::move(path)) {}

    ~FileStreamInMemory() override {
        try {
            Dispose();
        } catch (const base::IOException&) {
        }
    }

    std::string Read(std::size_t count) override {
        std::string read = _bytes.substr(_position, count);
        _position += read.size();
        return read;
    }

    void Write(std::string_view bytes) override {
        if (!_state) throw base::NotSupportedException("Stream does not support writing.");
        _position = _bytes.append(bytes).size();
    }

    void Flush(bool) override {
        if (_state) _state->ThrowIfFull();
    }

    void Dispose() override {
        if (auto state = std::exchange(_state, nullptr)) FileSystemFileInMemory(state).WriteAllBytes(_path, _bytes);
    }

private:
    std::shared_ptr<State> _state;  // While it is open for writing.
    const std::string _path;
    std::string _bytes;
    std::size_t _position = 0;
};

FileSystemInMemory::FileSystemInMemory(Entries root, std::string cwd)
    : _state(std::make_shared<State>(std::move(root), std::move(cwd))),
      _directory(std::make_shared<FileSystemDirectoryInMemory>(_state)),
      _file(std::make_shared<FileSystemFileInMemory>(_state)) {}

bool FileSystemInMemory::StorageIsFull() const {
    return _state->storageIsFull;
}

void FileSystemInMemory::SetStorageIsFull(bool isFull) {
    _state->storageIsFull = isFull;
}

std::unique_ptr<IFileStreamWrapper> FileSystemInMemory::FileStream(Path path, base::FileMode mode, base::FileAccess) {
    using enum base::FileMode;
    if (mode == Open) return std::make_unique<FileStreamInMemory>(_file->ReadAllBytes(path));
    if (mode != Create && mode != CreateNew)
        throw base::NotImplementedException("That mode is not supported in memory.");
    if (mode == CreateNew || !_file->Exists(path)) _file->WriteAllBytes(path, {});
    return std::make_unique<FileStreamInMemory>(_state, path);
}

}  // namespace Qorva
