#include "framework/data/files/FileLoadRequest.h"

#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

void FileLoadRequest::StartRequest() {
    _started = true;
    if (_filePath.empty())
        DebugLog::LogError("No such file");
    else
        _loadedFileStream = std::make_shared<FileStream>(_filePath, _fileMode, _accessType);
}

bool FileLoadRequest::KeepWaiting() {
    return !_started;
}

}  // namespace VeskEngineCore
