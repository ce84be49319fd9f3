#include "kit/services/common/storage/BatchFiles.h"

#include <deque>

#include "base/files/Files.h"
#include "base/text/Secrets.h"
#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "kit/foundation/files/FileSystem.h"
#include "kit/services/common/storage/JobLine.h"

namespace Qorva {
namespace {

constexpr std::string_view kHeldMark = "-held";

/// The exception that is being handled. A missing folder or right is how a device may be, and no error of ours.
void LogFailure(const std::string& text, const std::string& accessText = {}) {
    const auto error = std::current_exception();
    const auto* failure = base::ErrorAs<base::IOException>(error);
    const std::errc code = failure ? failure->Code() : std::errc();
    if (code == std::errc::no_such_file_or_directory || code == std::errc::permission_denied ||
        code == std::errc::operation_not_permitted)
        FileJobLog::Info(error, accessText.empty() ? text : accessText);
    else
        FileJobLog::Error(error, text);
}

void LogLoadFailure(const std::string& file, std::size_t linesRead) {
    LogFailure(
        base::Format("Error while loading track calls from file: {0} -- skipping remainder of file after line #{1}",
                     file, linesRead),
        "Access denied while loading track calls from file: " + file);
}

std::uint64_t ProfiledSize(std::string_view text) {
    return 2 * base::Utf16Length(text);
}

/// Splits text into lines as it comes, where base::SplitLines() would split it at once, and keeps the newest of them.
class NewestLines {
public:
    explicit NewestLines(int maxLines) : _maxLines(static_cast<std::size_t>(std::max(maxLines, 0))) {}

    /// The lines so far, dropped ones too.
    std::size_t Read() const { return _read; }
    std::size_t Dropped() const { return _dropped; }
    /// Of all the text so far, in two bytes a character.
    std::uint64_t ProfiledSize() const { return 2 * _utf16Units; }

    void Add(std::string_view text) {
        // A CR LF may come in two pieces.
        if (_isAfterCarriageReturn && !text.empty()) {
            _isAfterCarriageReturn = false;
            if (text.front() == '\n') {
                text.remove_prefix(1);
                ++_utf16Units;
            }
        }
        for (auto end = text.find_first_of("\r\n"); end != std::string_view::npos; end = text.find_first_of("\r\n")) {
            _line += text.substr(0, end);
            EndLine();
            ++_utf16Units;
            if (text[end] == '\r' && end + 1 == text.size()) {
                _isAfterCarriageReturn = true;
            } else if (text[end] == '\r' && text[end + 1] == '\n') {
                ++end;
                ++_utf16Units;
            }
            text.remove_prefix(end + 1);
        }
        _line += text;
    }

    /// The last line needs no line break.
    void Finish() {
        if (!_line.empty()) EndLine();
    }

    std::vector<std::string> Take() && {
        return {std::make_move_iterator(_kept.begin()), std::make_move_iterator(_kept.end())};
    }

private:
    void EndLine() {
        ++_read;
        _utf16Units += base::Utf16Length(_line);
        if (_kept.size() == _maxLines) {
            ++_dropped;
            if (!_kept.empty()) _kept.pop_front();
        }
        if (_maxLines > 0) _kept.push_back(std::move(_line));
        _line.clear();
    }

    const std::size_t _maxLines;
    std::deque<std::string> _kept;
    std::string _line;
    bool _isAfterCarriageReturn = false;
    std::size_t _read = 0;
    std::size_t _dropped = 0;
    std::uint64_t _utf16Units = 0;
};

}  // namespace

BatchFiles::BatchFiles(std::shared_ptr<IFileSystem> fileSystem, std::string folder, std::string prefix,
                       DiskFullHandler onDiskFull)
    : _fileSystem(std::move(fileSystem)),
      _folder(std::move(folder)),
      _prefix(std::move(prefix)),
      _onDiskFull(std::move(onDiskFull)) {}

std::vector<std::string> BatchFiles::HoldOldFiles() {
    FileJobLog::Trace("Loading track calls from file storage.");
    std::vector<std::string> files;
    try {
        if (_fileSystem->Directory().Exists(_folder)) files = _fileSystem->Directory().GetFiles(_folder);
    } catch (...) {
        LogFailure("Error while getting a file list from the directory " + _folder,
                   "Directory " + _folder + " is inaccessible to get a file list");
    }

    std::vector<std::string> held;
    for (const std::string& file : files) {
        const std::string name = base::FileNameOf(file);
        if (!name.starts_with(_prefix)) continue;
        try {
            held.push_back(name.substr(_prefix.size()).starts_with(kHeldMark) ? file : Hold(file));
        } catch (...) {
            LogLoadFailure(file, 0);
        }
    }
    return held;
}

std::optional<std::vector<std::string>> BatchFiles::ReadNewestLines(const std::string& file, int maxLines) const {
    FileJobLog::Info("Loading jobs from file {0}.", file);
    NewestLines lines(maxLines);
    try {
        const auto stream = _fileSystem->FileStream(file, base::FileMode::Open, base::FileAccess::Read);
        FileTextDecoder decoder;
        for (bool isEnd = false; !isEnd;) {
            const std::string bytes = stream->Read(kReadPieceBytes);
            isEnd = bytes.size() < kReadPieceBytes;
            lines.Add(decoder.Decode(bytes));
        }
        lines.Add(decoder.Finish());
        lines.Finish();
        stream->Dispose();
        if (StorageProfiler::IsEnabled()) StorageProfiler::RegisterStorageInputTransfer(file, lines.ProfiledSize());

        if (lines.Dropped() > 0)
            FileJobLog::Info("Dropped {0} calls from {1} due to queue size limits.", lines.Dropped(), file);
        return std::move(lines).Take();
    } catch (...) {
        LogLoadFailure(file, lines.Read());
        return std::nullopt;
    }
}

void BatchFiles::DeleteOldFile(const std::string& file) const {
    try {
        _fileSystem->File().Delete(file);
    } catch (...) {
        LogFailure("Could not delete " + file);
    }
}

void BatchFiles::SwitchTo(int batchId) {
    if (_stream) Flush("Error closing current stream while switching to new batch: {0}", batchId);
    _stream = nullptr;
    Open(batchId);
}

bool BatchFiles::Write(std::string_view line) {
    if (!_isWriting) return false;
    try {
        if (const auto reason = ValidateSerializedJobTextLine(line)) {
            FileJobLog::Error("Validation error while serialize job call from line: {0} for batch {1}. Reason: {2}",
                              base::MaskSecrets(line), _batchId, reason);
            return true;
        }
        _stream->Write(std::string(line) + "\n");
        _stream->Flush(false);
        ++_lineCounts[_batchId];
        _hasUnflushedLines = true;
        if (StorageProfiler::IsEnabled())
            StorageProfiler::RegisterStorageOutputTransfer(PathOf(_batchId), ProfiledSize(line));
    } catch (...) {
        HandleOutputError(
            "Could not write job to a file for backup, disabling future writes for the remainder of the batch.");
    }
    return _isWriting;
}

bool BatchFiles::Commit() {
    return _isWriting && Flush("Could not flush the file of batch {0}", _batchId);
}

void BatchFiles::End(int batchId) {
    const auto batch = _lineCounts.extract(batchId);
    if (!batch) return;
    const std::string file = PathOf(batchId);
    try {
        if (!_fileSystem->File().Exists(file)) return;
        if (batch.mapped() > 0 && batchId != _batchId && !Commit()) {
            Hold(file);
            return;
        }
        FileJobLog::Trace("Deleting file {0}", file);
        _fileSystem->File().SetAttributes(file, FileAttributes::Normal);
        _fileSystem->File().Delete(file);
    } catch (...) {
        LogFailure(base::Format("Could not delete batchId {0}", batchId));
    }
}

void BatchFiles::Close() {
    _isWriting = false;
    const auto stream = std::move(_stream);
    if (!stream) return;
    try {
        FileJobLog::Trace("Closing stream {0}", PathOf(_batchId));
        stream->Flush(_hasUnflushedLines);
        stream->Dispose();
        if (_lineCounts[_batchId] > 0) return;

        FileJobLog::Trace("Deleting empty file {0}", PathOf(_batchId));
        DeleteCurrentFile();
        if (_fileSystem->Directory().GetFiles(_folder).empty()) _fileSystem->Directory().Delete(_folder);
    } catch (...) {
        FileJobLog::Error(std::current_exception(), "Error while closing stream.");
    }
}

std::string BatchFiles::PathOf(int batchId) const {
    return base::JoinPath(_folder, base::Format("{0}{1}.txt", _prefix, batchId));
}

std::string BatchFiles::Hold(const std::string& file) {
    for (int number = 1;; ++number) {
        const std::string held = base::JoinPath(_folder, base::Format("{0}{1}{2:D3}.txt", _prefix, kHeldMark, number));
        if (_fileSystem->File().Exists(held)) continue;
        _fileSystem->File().Move(file, held);
        return held;
    }
}

void BatchFiles::Open(int batchId) {
    const std::string file = PathOf(batchId);
    FileJobLog::Trace("Open file {0}", file);
    _batchId = batchId;
    _hasUnflushedLines = false;
    try {
        _fileSystem->Directory().CreateDirectory(_folder);
        if (!_lineCounts.contains(batchId) && _fileSystem->File().Exists(file)) Hold(file);  // It was never read back.
        _stream = _fileSystem->FileStream(file, base::FileMode::Create, base::FileAccess::Write);
        _lineCounts[batchId] = 0;
        _isWriting = true;
    } catch (...) {
        HandleOutputError(base::Format("Error while opening stream for new batch: {0}", batchId));
    }
}

bool BatchFiles::Flush(std::string_view whatFailed, int batchId) {
    try {
        _stream->Flush(std::exchange(_hasUnflushedLines, false));
        return true;
    } catch (...) {
        HandleOutputError(base::Format(whatFailed, batchId));
        return false;
    }
}

void BatchFiles::HandleOutputError(const std::string& text) {
    _isWriting = false;
    const auto error = std::current_exception();
    const auto* failure = base::ErrorAs<base::IOException>(error);
    if (!failure || !failure->IsDiskFull()) return LogFailure(text, "Access denied. " + text);

    // Lines written before are whole, and may be all that is left of them should the app end before the batch is
    // sent: such a file stays, to be deleted with its batch or read back at the next start, which skips a cut line.
    _stream = nullptr;
    try {
        if (const auto lines = _lineCounts.find(_batchId); lines != _lineCounts.end() && lines->second == 0)
            DeleteCurrentFile();
    } catch (...) {
        FileJobLog::Info(std::current_exception(), "Failed to delete possibly corrupted file {0}", PathOf(_batchId));
    }
    _onDiskFull(error, text);
}

void BatchFiles::DeleteCurrentFile() {
    if (_lineCounts.erase(_batchId) > 0) _fileSystem->File().Delete(PathOf(_batchId));
}

}  // namespace Qorva
