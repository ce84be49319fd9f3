// TransportBase: a stream of bytes to a peer, for services that need more than web requests.
#pragma once

#include <span>

#include "base/tasks/Task.h"
#include "kit/foundation/results/Result.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva {

class TransportReadResult : public Result<> {
public:
    explicit TransportReadResult(int bytesRead) : BytesRead(bytesRead) {}
    TransportReadResult(ErrorInfoPtr<> errorInfo) : Result(std::move(errorInfo)) {}

    /// 0 at the end of the stream.
    int BytesRead = 0;
};

/// Failures are results, and the tasks may end on any thread. One read and one write may be under way together.
class TransportBase : public Disposable {
public:
    /// Shared, because a read may outlast its caller.
    using Buffer = std::shared_ptr<std::string>;

    virtual bool Connected() const = 0;
    virtual base::Task<Result<>> Connect(const std::string& host, int port) = 0;
    /// At most `size` bytes, into a range that the buffer has already.
    virtual base::Task<TransportReadResult> Read(Buffer readBuffer, std::size_t offset, std::size_t size) = 0;
    virtual base::Task<Result<>> Write(std::string_view bytes, std::size_t offset, std::size_t size) = 0;
    base::Task<Result<>> Write(std::string_view message) { return Write(message, 0, message.size()); }
};

class TransportFactoryBase {
public:
    virtual ~TransportFactoryBase() = default;

    virtual std::shared_ptr<TransportBase> CreateTransport() = 0;
};

}  // namespace Qorva
