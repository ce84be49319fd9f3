#include "base/process/StackTrace.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "base/files/Files.h"

namespace base {

std::string CaptureStackTrace() {
    std::array<void*, 64> frames;
    const int count = backtrace(frames.data(), frames.size());
    const std::unique_ptr<char*[], decltype(&std::free)> lines(backtrace_symbols(frames.data(), count), &std::free);

    std::string trace;
    // The folders are left out: they may hold the user's name.
    for (int frame = 1; lines && frame < count; ++frame) trace += "  at " + FileNameOf(lines[frame]) + "\n";
    return trace;
}

}  // namespace base
