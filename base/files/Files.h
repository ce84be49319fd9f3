// Whole files, folders and paths. Failures throw IOException.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files/File.h"

namespace base {

/// `path` below `folder`. A rooted `path` stands alone.
std::string JoinPath(std::string_view folder, std::string_view path);
/// What follows the last "/".
std::string FileNameOf(std::string_view path);
/// What precedes the last "/".
std::string FolderOf(std::string_view path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

std::string ReadFile(const std::string& path);

/// Writes a temporary file beside `path`, flushes it and renames it. Whatever happens, a reader finds the whole old
/// content or the whole new one. One path is not to be replaced from two threads at once.
void ReplaceFile(const std::string& path, std::string_view content, FilePrivacy privacy = FilePrivacy::Normal);

/// Renames a damaged file to a free name that ends in ".damaged" or ".damaged-<n>", and returns that path.
std::string SetFileAside(const std::string& path);

/// Renames a file or a folder, replacing a file that is in the way.
void MovePath(const std::string& from, const std::string& to);
/// A missing file is no failure.
void DeleteFile(const std::string& path);
/// Gives or takes the owner's right to write.
void SetWritable(const std::string& path, bool writable);

/// With all missing parents.
void CreateFolder(const std::string& path);
void DeleteEmptyFolder(const std::string& path);
void DeleteFolderAndContents(const std::string& path);

// The full paths of what lies directly in a folder, sorted.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

}  // namespace base
