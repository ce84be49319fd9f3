// The files in one job storage's folder.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "kit/foundation/files/IFileSystem.h"
#include "kit/logger/Log.h"

namespace Qorva {

using FileJobLog = Log<LogName<"Qorva.Qdk.Services.Common.FileJobStorage">>;

/// Batch n is "<prefix><n>.txt". A file that has to outlast the reuse of its id is held as "<prefix>-held<n>.txt".
/// Failures are logged, never thrown; after one in writing, nothing more is written until the next batch.
/// For one thread at a time.
class BatchFiles {
public:
    using DiskFullHandler = std::function<void(const std::exception_ptr&, const std::string& whatFailed)>;

    BatchFiles(std::shared_ptr<IFileSystem> fileSystem, std::string folder, std::string prefix,
               DiskFullHandler onDiskFull);

    /// A file is read this many bytes at a time.
    static constexpr std::size_t kReadPieceBytes = 16 * 1024;

    const std::string& Folder() const { return _folder; }

    /// Moves the files of earlier runs out of the way of this run's batches, and gives their paths.
    std::vector<std::string> HoldOldFiles();
    /// Nothing when the file cannot be read. The older lines are dropped as the newer ones come, so that no more than
    /// `maxLines` of them are held at a time.
    std::optional<std::vector<std::string>> ReadNewestLines(const std::string& file, int maxLines) const;
    /// May be called beside the other functions, from another thread.
    void DeleteOldFile(const std::string& file) const;

    /// Closes the current file, and opens an empty one for that batch.
    void SwitchTo(int batchId);
    /// Appends the line, unless it is no valid one. False when writing has failed.
    bool Write(std::string_view line);
    /// True when all that was written to the current batch is on the storage device.
    bool Commit();
    /// Deletes the batch's file. If writing has failed, that may be the only copy of some jobs, and is held instead.
    void End(int batchId);
    /// Leaves neither an empty file nor an empty folder.
    void Close();

private:
    std::string PathOf(int batchId) const;
    std::string Hold(const std::string& file);
    void Open(int batchId);
    bool Flush(std::string_view whatFailed, int batchId);
    void HandleOutputError(const std::string& text);
    void DeleteCurrentFile();

    const std::shared_ptr<IFileSystem> _fileSystem;
    const std::string _folder;
    const std::string _prefix;
    const DiskFullHandler _onDiskFull;

    int _batchId = 0;
    std::unique_ptr<IFileStreamWrapper> _stream;
    bool _isWriting = false;
    bool _hasUnflushedLines = false;
    /// Of the batches whose files this run has made and not yet removed.
    std::map<int, int> _lineCounts;
};

}  // namespace Qorva
