// GzipStream: packs bytes in the gzip format, at the fastest level.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct z_stream_s;

namespace base {

/// Appends to a buffer that it does not own, and that is complete only after Close().
class GzipStream {
public:
    explicit GzipStream(std::string& target);

    /// Throws ObjectDisposedException after Close().
    void Write(std::string_view bytes);
    /// Writes the trailer. Later calls do nothing.
    void Close();

private:
    struct Ender {
        void operator()(z_stream_s* stream) const;
    };

    void Deflate(std::string_view bytes, int flush);

    std::string& _target;
    std::unique_ptr<z_stream_s, Ender> _stream;
};

}  // namespace base
