/*
 * Carries connects, reads and writes to the TCP wrapper and turns their outcomes into results.
 * Connect() and Write() share Perform(), while Read() has its own path because it fills a buffer.
 * In both, an exception at the start becomes a failed result at once, and a continuation
 * translates what happens later. Continuations hold the transport weakly and check whether it is
 * gone before they judge the outcome.
 */
#include "kit/net/transport/TcpTransport.h"

namespace Qorva {
namespace {

ErrorInfoPtr<> FailureOf(std::string message, std::exception_ptr exception = {}) {
    return Failure(nullptr, std::move(message), nullptr, std::move(exception));
}

ErrorInfoPtr<> DisposedFailure() {
    return FailureOf("TcpTransport is disposed");
}

bool IsGone(const std::weak_ptr<TcpTransport>& transport) {
    const auto held = transport.lock();
    return !held || held->IsDisposed();
}

void RequireRange(std::size_t available, std::size_t offset, std::size_t size) {
    // The offset is tested first, so the subtraction cannot wrap, as adding offset and size could.
    // Of 10 bytes, offset 4 with size 6 passes and with size 7 throws.
    if (offset > available || size > available - offset)
        throw base::ArgumentOutOfRangeException("The range lies outside the buffer.");
}

}  // namespace

base::Task<Result<>> TcpTransport::Connect(const std::string& host, int port) {
    // Capturing by reference is enough, since Perform() calls this before it returns.
    return Perform([&] { return _client->BeginConnect(host, port); },
                   base::Format("Exception occurred attempting to connect to {0}:{1}", host, port),
                   base::Format("Error connecting to {0}:{1}", host, port));
}

base::Task<Result<>> TcpTransport::Write(std::string_view bytes, std::size_t offset, std::size_t size) {
    const auto begin = [&] {
        RequireRange(bytes.size(), offset, size);
        // The bytes are copied, because the caller's view may end before the write does.
        return _client->BeginWrite(std::string(bytes.substr(offset, size)));
    };
    return Perform(begin, "Exception occured attempting to write.", "Error writing bytes to the input stream.");
}

base::Task<Result<>> TcpTransport::Perform(const std::function<base::Task<>()>& begin, std::string notBegun,
                                           std::string failed) {
    if (IsDisposed()) return base::CompletedTask<Result<>>(DisposedFailure());
    try {
        return begin().ContinueWith([self = weak_from_this(), failed](const base::Task<>& ended) -> Result<> {
            const std::exception_ptr error = ended.Error();
            // Comes before the test for success, so an operation that disposal cut short is
            // reported as disposed and not as a network error.
            if (IsGone(self)) return DisposedFailure();
            if (!ended.IsSucceeded()) return FailureOf(failed, error);
            return {};
        });
    } catch (...) {
        return base::CompletedTask<Result<>>(FailureOf(std::move(notBegun), std::current_exception()));
    }
}

base::Task<TransportReadResult> TcpTransport::Read(Buffer readBuffer, std::size_t offset, std::size_t size) {
    if (IsDisposed()) return base::CompletedTask<TransportReadResult>(DisposedFailure());
    // Holds its own share of the buffer, so the buffer lives until the read has ended.
    const auto finish = [=, self = weak_from_this()](const base::Task<std::string>& ended) -> TransportReadResult {
        const std::exception_ptr error = ended.Error();
        if (IsGone(self)) return TransportReadResult(0);
        if (!ended.IsSucceeded())
            return FailureOf(base::Format("Error reading {0} bytes from the input stream.", size), error);
        // Overwrites as many bytes as arrived and keeps the buffer's length. With offset 2 and 3
        // bytes read, positions 2 to 4 change. The buffer must not be shortened while the read is
        // under way.
        readBuffer->replace(offset, ended.Result().size(), ended.Result());
        return TransportReadResult(static_cast<int>(ended.Result().size()));
    };
    try {
        // Thrown inside the try block, so that a missing buffer or a bad range also comes back as
        // a failed result.
        if (!readBuffer) throw base::ArgumentNullException("There is no buffer to read into.");
        RequireRange(readBuffer->size(), offset, size);
        return _client->BeginRead(size).ContinueWith(finish);
    } catch (...) {
        return base::CompletedTask<TransportReadResult>(
            FailureOf("Exception occured attempting to read.", std::current_exception()));
    }
}

}  // namespace Qorva
