// RecordFile: the file of JSON lines in which the local backend keeps what it receives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

/// A file that would grow beyond `maxSize` becomes "<path>.old", in place of the previous one. Not locked.
class RecordFile {
public:
    RecordFile(std::string path, std::int64_t maxSize) : _path(std::move(path)), _maxSize(maxSize) {}

    /// Takes whole lines. Throws base::IOException.
    void Append(std::string_view lines);

private:
    std::string _path;
    std::int64_t _maxSize;
};

}  // namespace backend
