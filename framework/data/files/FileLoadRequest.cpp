/*
 * Opens a local file at once or downloads a web address, and ends with a stream in
 * _loadedFileStream or with null. KeepWaiting() drives a download: the call that finds the request
 * done turns its reply into a memory stream.
 */
#include "framework/data/files/FileLoadRequest.h"

#include "base/text/Secrets.h"
#include "base/text/Strings.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/web/WebRequest.h"

namespace VeskEngineCore {

bool FileLoadRequestDownloadHandler::ReceiveData(std::string_view data) {
    _dataStream->Write(data);
    return !data.empty();
}

void FileLoadRequestDownloadHandler::CompleteContent() {
    _dataStream->Rewind();
    if (_onCompleteCallback) _onCompleteCallback(_dataStream);
}

FileLoadRequest::FileLoadRequest(std::string filePath, base::FileMode fileMode, base::FileAccess accessType)
    : _filePath(std::move(filePath)), _fileMode(fileMode), _accessType(accessType) {}

// Defined here, where engine::WebRequest is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
FileLoadRequest::~FileLoadRequest() = default;

void FileLoadRequest::StartRequest() {
    _started = true;
    if (_filePath.empty())
        DebugLog::LogError("No such file");
    else if (base::Contains(_filePath, "://"))
        StartDownload();
    else
        _loadedFileStream = std::make_shared<FileStream>(_filePath, _fileMode, _accessType);
}

bool FileLoadRequest::KeepWaiting() {
    if (_wwwRequest && _wwwRequest->IsDone()) FinishDownload();
    // A request that has not been started keeps its routine waiting. A local file or an empty path
    // has no _wwwRequest, so its wait ends with StartRequest().
    return !_started || _wwwRequest;
}

void FileLoadRequest::StartDownload() {
    try {
        auto request = std::make_unique<engine::WebRequest>(_filePath);
        request->Send();
        // Stored only after Send() succeeded; after an exception it stays null, and the wait ends
        // without a stream.
        _wwwRequest = std::move(request);
    } catch (const base::Exception&) {
        DebugLog::LogError("www object is null for file path: " + base::MaskSecrets(_filePath));
    }
}

void FileLoadRequest::FinishDownload() {
    // Moving it out leaves _wwwRequest null, which ends the wait after an error as well as after a
    // success.
    const auto request = std::move(_wwwRequest);
    if (const auto& error = request->Reply().error) {
        DebugLog::LogError("Error loading " + base::MaskSecrets(_filePath) + ": " + *error);
        return;
    }
    FileLoadRequestDownloadHandler handler([this](auto stream) { _loadedFileStream = std::move(stream); });
    handler.ReceiveData(request->Reply().body);
    handler.CompleteContent();
}

}  // namespace VeskEngineCore
