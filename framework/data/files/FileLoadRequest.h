// FileLoadRequest: opens a file, or fetches a web address, for a routine that waits for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/tasks/Routine.h"
#include "framework/data/files/Stream.h"

namespace engine {
class WebRequest;
}

namespace VeskEngineCore {

/// Work that a routine starts and then yields.
class AsyncRequest : public base::CustomWait {
public:
    virtual void StartRequest() = 0;
};

/// Collects a download in memory, and hands it over as a stream.
class FileLoadRequestDownloadHandler {
public:
    using Callback = std::function<void(std::shared_ptr<Stream>)>;

    explicit FileLoadRequestDownloadHandler(Callback onCompleteCallback = {})
        : _onCompleteCallback(std::move(onCompleteCallback)) {}

    /// False, for no bytes, means that there is nothing more to come.
    bool ReceiveData(std::string_view data);
    /// Exactly what was received.
    const std::string& GetData() const { return _dataStream->Bytes(); }
    /// Rewinds the stream and calls back with it.
    void CompleteContent();

private:
    std::shared_ptr<MemoryStream> _dataStream = std::make_shared<MemoryStream>();
    Callback _onCompleteCallback;
};

class FileLoadRequest final : public AsyncRequest {
public:
    /// `filePath` is a web address if it contains "://".
    FileLoadRequest(std::string filePath, base::FileMode fileMode, base::FileAccess accessType);
    ~FileLoadRequest() override;

    /// Throws base::IOException when a file cannot be opened. Other failures are logged.
    void StartRequest() override;
    /// False once the request has ended, in whatever way.
    bool KeepWaiting() override;

    /// Null until the request has ended, and for good if it failed. It is closed with the request.
    Stream* LoadedFileStream() const { return _loadedFileStream.get(); }

private:
    void StartDownload();
    void FinishDownload();

    std::string _filePath;
    base::FileMode _fileMode;
    base::FileAccess _accessType;
    bool _started = false;
    std::unique_ptr<engine::WebRequest> _wwwRequest;  // While it is under way.
    std::shared_ptr<Stream> _loadedFileStream;
};

}  // namespace VeskEngineCore
