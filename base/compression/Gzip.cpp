/*
 * Runs zlib's deflate over whatever Write() is handed and appends the packed bytes to the caller's
 * string, which must outlive the stream. Close() flushes what zlib still holds and frees its
 * state; the null pointer left behind marks the stream closed.
 */
#include "base/compression/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <limits>

#include "base/errors/Exception.h"

namespace base {

GzipStream::GzipStream(std::string& target) : _target(target), _stream(new z_stream{}) {
    // zlib takes 16 added to the window bits as a request for a gzip header and trailer instead of
    // its own.
    constexpr int kWindowBitsWithGzipHeader = MAX_WBITS + 16;
    constexpr int kMemoryLevel = 8;
    if (deflateInit2(_stream.get(), Z_BEST_SPEED, Z_DEFLATED, kWindowBitsWithGzipHeader, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
}

void GzipStream::Write(std::string_view bytes) {
    if (!_stream) throw ObjectDisposedException("The gzip stream has been closed.");
    for (std::size_t done = 0; done < bytes.size(); done += std::numeric_limits<uInt>::max())
        Deflate(bytes.substr(done, std::numeric_limits<uInt>::max()), Z_NO_FLUSH);
}

void GzipStream::Close() {
    if (_stream) Deflate({}, Z_FINISH);
    _stream.reset();
}

void GzipStream::Deflate(std::string_view bytes, int flush) {
    _stream->next_in = reinterpret_cast<const Bytef*>(bytes.data());
    _stream->avail_in = static_cast<uInt>(bytes.size());
    // A full buffer may mean that more output is pending, so only a call that leaves room ends the
    // loop.
    do {
        char packed[16 * 1024];
        _stream->next_out = reinterpret_cast<Bytef*>(packed);
        _stream->avail_out = sizeof packed;
        deflate(_stream.get(), flush);
        _target.append(packed, sizeof packed - _stream->avail_out);
    } while (_stream->avail_out == 0);
}

void GzipStream::Ender::operator()(z_stream_s* stream) const {
    deflateEnd(stream);
    delete stream;
}

}  // namespace base
