// FileLoadRequest: opens a file, or fetches a web address, for a routine that waits for it.
#pragma once

#include <memory>
#include <string>

#include "base/tasks/Routine.h"
#include "framework/data/files/Stream.h"

namespace VeskEngineCore {

/// Work that a routine starts and then yields.
class AsyncRequest : public base::CustomWait {
public:
    virtual void StartRequest() = 0;
};

class FileLoadRequest final : public AsyncRequest {
public:
    /// `filePath` is a web address if it contains "://".
    FileLoadRequest(std::string filePath, base::FileMode fileMode, base::FileAccess accessType)
        : _filePath(std::move(filePath)), _fileMode(fileMode), _accessType(accessType) {}

    /// Throws base::IOException when a file cannot be opened.
    void StartRequest() override;
    /// False once the request has ended, in whatever way.
    bool KeepWaiting() override;

    /// Null until the request has ended, and for good if it failed. It is closed with the request.
    Stream* LoadedFileStream() const { return _loadedFileStream.get(); }

private:
    std::string _filePath;
    base::FileMode _fileMode;
    base::FileAccess _accessType;
    bool _started = false;
    std::shared_ptr<Stream> _loadedFileStream;
};

}  // namespace VeskEngineCore
