/*
 * Checks, lists, copies and writes files and folders by their VeskURI. Existence checks and folder
 * changes first test the kind of location with Require(); file writes go by FileLoader's rules
 * instead. The copy routines build on the rest: a folder is copied file by file and then subfolder
 * by subfolder, and a file is fetched asynchronously and written in the background.
 */
#include "framework/data/files/FileUtils.h"

#include "base/files/FileWriter.h"
#include "base/files/Files.h"
#include "base/text/Format.h"
#include "framework/data/files/FileLoader.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/SystemInfo.h"

namespace VeskEngineCore::FileUtils {
namespace {

using enum VeskURI::PathType_t;

bool IsLocal(const VeskURI& uri) {
    return uri.PathType == LocalDataPath || uri.PathType == LocalStreamingAssetsPath ||
           uri.PathType == LocalPersistentDataPath;
}

// In the editor, LocalDataPath and LocalStreamingAssetsPath are writable as well; RemoteWebURL is
// not writable even there.
bool IsWritable(const VeskURI& uri) {
    return uri.PathType == LocalPersistentDataPath || (IsLocal(uri) && engine::SystemInfo::Get().isEditor);
}

// Takes the test as a function, so that IsLocal and IsWritable share one way to fail: a log entry,
// then an exception with the same message.
void Require(bool (*isSupported)(const VeskURI&), const VeskURI& uri, std::string_view operation) {
    if (isSupported(uri)) return;
    const std::string message = base::Format("Not supported to {0} on base path type: {1}", operation, uri.PathType);
    DebugLog::LogError(message);
    throw base::NotImplementedException(message);
}

std::vector<VeskURI> EntriesOf(const VeskURI& directory, const std::vector<std::string>& fullPaths) {
    std::vector<VeskURI> entries;
    // Only the name is taken from the full path, so the entry keeps the directory's base folder:
    // in {LocalDataPath, "a"}, a file listed as ".../a/b.txt" becomes {LocalDataPath, "a/b.txt"}.
    for (const auto& path : fullPaths) entries.push_back(directory / base::FileNameOf(path));
    return entries;
}

void RequireWritableFile(const VeskURI& fileURI) {
    // ReadWrite brings in the rule for writes as well. An empty path gives false, which becomes an
    // exception here.
    if (!FileLoader::CheckSyncAccess(fileURI, base::FileAccess::ReadWrite))
        throw base::ArgumentException("There is no file to write to.");
}

}  // namespace

bool DoesFileExist(const VeskURI& uri) {
    Require(IsLocal, uri, "check file exists");
    return base::FileExists(uri.GetFullPath());
}

bool DoesDirectoryExist(const VeskURI& uri) {
    Require(IsLocal, uri, "check directory exists");
    return base::FolderExists(uri.GetFullPath());
}

void CreateDirectory(const VeskURI& uri) {
    Require(IsWritable, uri, "create directory");
    base::CreateFolder(uri.GetFullPath());
}

void DeleteDirectory(const VeskURI& uri) {
    Require(IsWritable, uri, "delete directory");
    base::DeleteFolderAndContents(uri.GetFullPath());
}

std::vector<VeskURI> GetFilesInDirectory(const VeskURI& directoryUri) {
    auto paths = base::ListFiles(directoryUri.GetFullPath());
    std::erase_if(paths, [](const auto& path) { return path.ends_with(".meta") || path.ends_with(".DS_Store"); });
    return EntriesOf(directoryUri, paths);
}

std::vector<VeskURI> GetDirectoriesInDirectory(const VeskURI& directoryUri) {
    return EntriesOf(directoryUri, base::ListFolders(directoryUri.GetFullPath()));
}

// The parameters are values, as the routine runs on after its caller's temporaries, such as the
// joined destination below, are gone.
base::Routine CopyDirectoryContents(VeskURI sourceDirectory, VeskURI destinationDirectory) {
    Require(IsWritable, destinationDirectory, "write");
    if (!DoesDirectoryExist(sourceDirectory)) {
        DebugLog::LogError("Source directory does not exist: " + sourceDirectory.GetFullPath());
        co_return;
    }

    // Listed first, in case the destination is about to be made inside the source.
    const auto files = GetFilesInDirectory(sourceDirectory);
    const auto folders = GetDirectoriesInDirectory(sourceDirectory);
    if (!DoesDirectoryExist(destinationDirectory)) CreateDirectory(destinationDirectory);

    for (const VeskURI& file : files) {
        base::Routine copy = CopyFile(file, destinationDirectory);
        co_yield std::move(copy);
    }
    for (const VeskURI& folder : folders) {
        // A subfolder keeps its name: when "a" is copied to "c", the contents of "a/b" go to
        // "c/b".
        base::Routine copy = CopyDirectoryContents(folder, destinationDirectory / folder.FileName());
        co_yield std::move(copy);
    }
}

base::Routine CopyFile(VeskURI sourceFileURI, VeskURI destinationDirectoryURI) {
    Require(IsWritable, destinationDirectoryURI, "write");
    const auto request = FileLoader::GetFileStreamAsync(sourceFileURI, base::FileMode::Open, base::FileAccess::Read);
    // Null means an empty path, which GetFileStreamAsync() has logged.
    if (!request) co_return;

    request->StartRequest();
    co_yield request;
    Stream* source = request->LoadedFileStream();
    if (!source) co_return;
    // The stream stands at its start here: the file was just opened, or CompleteContent() has
    // rewound the download.
    const base::Task<void> written =
        WriteFileInBackground(destinationDirectoryURI / sourceFileURI.FileName(), source->ReadToEnd());
    // Made before the yield: the compiler destroys a temporary of a yield's expression twice, and a task, whose move
    // is a copy, would lose one reference too many and be freed while it is still read.
    const auto landed = base::WaitUntil([written] { return written.IsDone(); });
    co_yield landed;
    // Throws the failure of the write, which the wait alone would pass over.
    written.Result();
}

std::string GetStreamContents(Stream& stream) {
    // Makes the result independent of how far the stream was read or written before.
    stream.Rewind();
    return std::string(base::WithoutByteOrderMark(stream.ReadToEnd()));
}

void PutStreamContents(Stream& stream, std::string_view contents) {
    stream.Write(contents);
    stream.Flush();
}

void WriteFile(const VeskURI& fileURI, std::string_view contents) {
    RequireWritableFile(fileURI);
    base::ReplaceFile(fileURI.GetFullPath(), contents);
}

base::Task<void> WriteFileInBackground(const VeskURI& fileURI, std::string contents) {
    // Checked here and not in the task, so that a bad location throws at the call.
    RequireWritableFile(fileURI);
    return base::FileWriter::Shared().Replace(fileURI.GetFullPath(), std::move(contents));
}

}  // namespace VeskEngineCore::FileUtils
