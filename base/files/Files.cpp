#include "base/files/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace base {
namespace {

namespace fs = std::filesystem;
using detail::PerformFileOperation;

/// For the std::filesystem calls, which report through an error code.
void PerformWithErrorCode(FileOperation operation, const std::string& path,
                          const std::function<void(std::error_code&)>& call) {
    PerformFileOperation(operation, path, [&] {
        std::error_code error;
        call(error);
        errno = error.value();
        return error ? -1 : 0;
    });
}

std::vector<std::string> ListWhere(const std::string& folder, bool (*wanted)(const std::string&)) {
    std::vector<std::string> paths;
    PerformWithErrorCode(FileOperation::List, folder, [&](std::error_code& error) {
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (wanted(entry->path())) paths.push_back(entry->path());
    });
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view path) {
    return path.empty() ? std::string(folder) : (fs::path(folder) / path).string();
}

std::string FileNameOf(std::string_view path) {
    return fs::path(path).filename();
}

std::string FolderOf(std::string_view path) {
    return fs::path(path).parent_path();
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::string ReadFile(const std::string& path) {
    return File(path, FileMode::Open, FileAccess::Read).ReadToEnd();
}

void ReplaceFile(const std::string& path, std::string_view content, FilePrivacy privacy) {
    const std::string temporary = path + ".tmp";
    unlink(temporary.c_str());  // One that a killed run left behind may have other permissions.
    try {
        File file(temporary, FileMode::CreateNew, FileAccess::Write, privacy);
        file.Write(content);
        file.Sync();
        MovePath(temporary, path);
    } catch (const IOException&) {
        unlink(temporary.c_str());
        throw;
    }
}

std::string SetFileAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; FileExists(aside) || FolderExists(aside); ++number)
        aside = path + ".damaged-" + std::to_string(number);
    MovePath(path, aside);
    return aside;
}

void MovePath(const std::string& from, const std::string& to) {
    PerformFileOperation(FileOperation::Move, from, [&] { return std::rename(from.c_str(), to.c_str()); });
}

void DeleteFile(const std::string& path) {
    PerformFileOperation(FileOperation::Delete, path,
                         [&] { return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : -1; });
}

void SetWritable(const std::string& path, bool writable) {
    PerformWithErrorCode(FileOperation::Open, path, [&](std::error_code& error) {
        fs::permissions(path, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove,
                        error);
    });
}

void CreateFolder(const std::string& path) {
    PerformWithErrorCode(FileOperation::CreateFolder, path,
                         [&](std::error_code& error) { fs::create_directories(path, error); });
}

void DeleteEmptyFolder(const std::string& path) {
    PerformFileOperation(FileOperation::Delete, path, [&] { return rmdir(path.c_str()); });
}

void DeleteFolderAndContents(const std::string& path) {
    PerformWithErrorCode(FileOperation::Delete, path, [&](std::error_code& error) {
        if (fs::is_directory(path, error))
            fs::remove_all(path, error);
        else if (!error)
            error = std::make_error_code(std::errc::not_a_directory);
    });
}

std::vector<std::string> ListFiles(const std::string& folder) {
    return ListWhere(folder, FileExists);
}

std::vector<std::string> ListFolders(const std::string& folder) {
    return ListWhere(folder, FolderExists);
}

}  // namespace base
