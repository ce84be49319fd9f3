// What the fuzz targets check beyond crashes: a failed check prints what differs, and aborts, which the fuzzer and the
// replay tests both report.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

inline void Expect(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "Check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void ExpectSame(std::string_view expected, std::string_view actual, std::string_view what) {
    if (expected == actual) return;
    std::fprintf(stderr, "Expected: %.*s\nActual:   %.*s\n", static_cast<int>(expected.size()), expected.data(),
                 static_cast<int>(actual.size()), actual.data());
    Expect(false, what);
}

}  // namespace Fuzz
