// The calls that led to this point, for error reports.
#pragma once

#include <string>

namespace base {

/// One line per call, innermost first, as "program(+offset)". `addr2line` turns an offset into a source line.
std::string CaptureStackTrace();

}  // namespace base
