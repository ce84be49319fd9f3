/*
 * Reads and writes a byte string in memory at one shared position.
 */
#include "framework/data/files/Stream.h"

#include <utility>

namespace VeskEngineCore {

std::string MemoryStream::ReadToEnd() {
    return _bytes.substr(std::exchange(_position, _bytes.size()));
}

void MemoryStream::Write(std::string_view bytes) {
    // Overwrites what is there and grows past the end: "xyz" written at 2 over "abcd" gives
    // "abxyz".
    _bytes.replace(_position, bytes.size(), bytes);
    _position += bytes.size();
}

}  // namespace VeskEngineCore
