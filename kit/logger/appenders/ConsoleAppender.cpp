/*
 * Builds the whole line in memory, with its exception indented below, and writes it in a single
 * call.
 */
#include "kit/logger/appenders/ConsoleAppender.h"

#include <cstdio>

#include "base/errors/Exception.h"

namespace Qorva {

void ConsoleAppender::WriteMessage(const LogMessage& line) {
    std::string text = line.Headline(line.timeOccurred.ToString("yyyy-MM-dd HH:mm:sszzz"));
    if (line.exception) text += "\n  Exception: " + line.ExceptionText();
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace Qorva
