// FileUtils: whole files and folders, by their VeskURI.
//
// A kind of location that an operation does not support is logged, and throws base::NotImplementedException. Errors
// of the file system pass as base::IOException.
#pragma once

#include <string>
#include <vector>

#include "base/tasks/Routine.h"
#include "base/tasks/Task.h"
#include "framework/data/files/Stream.h"
#include "framework/data/files/VeskURI.h"

namespace VeskEngineCore::FileUtils {

bool DoesFileExist(const VeskURI& uri);
bool DoesDirectoryExist(const VeskURI& uri);

/// With all missing parents.
void CreateDirectory(const VeskURI& uri);
/// With everything in it.
void DeleteDirectory(const VeskURI& uri);

/// Leaves out the ".meta" and ".DS_Store" files that tools drop.
std::vector<VeskURI> GetFilesInDirectory(const VeskURI& directoryUri);
std::vector<VeskURI> GetDirectoriesInDirectory(const VeskURI& directoryUri);

/// With all subfolders.
base::Routine CopyDirectoryContents(VeskURI sourceDirectory, VeskURI destinationDirectory);
/// Byte for byte, through WriteFileInBackground(); ends when the file is on disk, and throws if it cannot be written.
/// When the source cannot be fetched, nothing is written.
base::Routine CopyFile(VeskURI sourceFileURI, VeskURI destinationDirectoryURI);

/// The whole stream as text, without a byte-order mark.
std::string GetStreamContents(Stream& stream);
/// Writes and flushes.
void PutStreamContents(Stream& stream, std::string_view contents);

/// Replaces the file in one step: whatever happens, it holds the whole old content or the whole new one.
void WriteFile(const VeskURI& fileURI, std::string_view contents);
/// WriteFile() through base::FileWriter::Shared(): checks the location at once, and gives a task that ends when the
/// contents, or newer ones, are on disk.
base::Task<void> WriteFileInBackground(const VeskURI& fileURI, std::string contents);

}  // namespace VeskEngineCore::FileUtils
