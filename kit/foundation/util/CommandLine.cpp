#include "kit/foundation/util/CommandLine.h"

#include "base/process/RunProgram.h"
#include "kit/foundation/checks/Preconditions.h"

namespace Qorva::CommandLine {
namespace {

/// Backslashes are ordinary characters, except before a quote: there each pair stands for one, and an odd one escapes.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> words;
    bool inWord = false;
    bool quoted = false;
    std::size_t backslashes = 0;
    for (const char c : text) {
        const std::size_t preceding = std::exchange(backslashes, c == '\\' ? backslashes + 1 : 0);
        if (base::IsWhiteSpace(c) && !quoted) {
            inWord = false;
            continue;
        }
        if (!std::exchange(inWord, true)) words.emplace_back();
        std::string& word = words.back();
        if (c == '"') word.resize(word.size() - (preceding + 1) / 2);
        if (c == '"' && preceding % 2 == 0)
            quoted = !quoted;
        else
            word += c;
    }
    return words;
}

std::string AsLines(const std::string& output) {
    if (output.empty()) return {};
    const auto first = output.find_first_not_of("\r\n");
    return first == std::string::npos ? "\n" : output.substr(first, output.find_last_not_of("\r\n") + 1 - first) + "\n";
}

CommandLineResults RunWithinLimit(const std::string& command, std::vector<std::string> arguments, std::size_t length) {
    constexpr const char* kTooLong = "Command line argument string is too long!";
    if (!Preconditions::True(length <= kMaxCommandLine, kTooLong))
        return {.exception = base::MakeError<base::ArgumentException>(kTooLong)};
    try {
        const auto [exitCode, stdOut, stdErr] = base::RunProgram(command, std::move(arguments));
        return {exitCode, stdOut, stdErr, nullptr, AsLines(stdOut) + AsLines(stdErr)};
    } catch (const base::Exception&) {
        return {.exception = std::current_exception()};
    }
}

}  // namespace

CommandLineResults Run(const std::string& command, std::string_view arguments) {
    return RunWithinLimit(command, SplitArguments(arguments), base::Utf16Length(arguments));
}

CommandLineResults RunSpecific(const std::string& command, std::vector<std::string> arguments) {
    const std::size_t length = base::Utf16Length(base::Join(arguments, " "));
    return RunWithinLimit(command, std::move(arguments), length);
}

CommandLineResults RunAndThrowOnError(const std::string& command, std::string_view arguments) {
    CommandLineResults results = Run(command, arguments);
    if (results.exitCode != 0) throw base::Exception(results.combinedOutput);
    if (results.exception) std::rethrow_exception(results.exception);
    return results;
}

}  // namespace Qorva::CommandLine
