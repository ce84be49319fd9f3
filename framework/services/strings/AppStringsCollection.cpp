#include "framework/services/strings/AppStringsCollection.h"

#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/scene/Resources.h"

namespace VeskEngineCore {

void AppStringsCollection::Load() {
    const auto text = engine::Resources::LoadText(_pathToDataFile);
    if (!text) {
        DebugLog::LogError("Failed to load AppStrings from path: " + _pathToDataFile);
        return;
    }
    Read(*text);
}

void AppStringsCollection::Read(std::string_view text) {
    int lineNumber = 0;
    for (const auto& line : base::Split(text, '\n')) ReadLine(line, ++lineNumber);
}

const std::string* AppStringsCollection::GetString(std::string_view key) const {
    const auto entry = _strings.find(key);
    return entry == _strings.end() ? nullptr : &entry->second;
}

void AppStringsCollection::ReadLine(std::string_view line, int lineNumber) {
    if (line.empty()) return;

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        DebugLog::LogWarning(base::Format("Malformed line at {0}::{1}", _pathToDataFile, lineNumber));
        return;
    }
    const std::string_view key = base::Trim(line.substr(0, colon));
    // A repeated key keeps its first value, and reading goes on. Ending the table there instead would lose every
    // text after the slip, and with it the language's fallback, for one mistake in the resource.
    if (!_strings.emplace(key, base::Trim(line.substr(colon + 1))).second)
        DebugLog::LogWarning(base::Format("Duplicate key ({0}) at {1}::{2}", key, _pathToDataFile, lineNumber));
}

}  // namespace VeskEngineCore
