// AppStringsCollection: the texts of one language, from a resource with one "key: value" pair per line.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace VeskEngineCore {

class AppStringsCollection {
public:
    AppStringsCollection(std::string language, std::string pathToDataFile)
        : _language(std::move(language)), _pathToDataFile(std::move(pathToDataFile)) {}

    const std::string& Language() const { return _language; }

    /// A missing resource is logged. Lines without a colon are skipped, and a repeated key keeps its first value.
    void Load();
    /// Adds the pairs of a text in the resource's form, as Load() does.
    void Read(std::string_view text);

    /// The value as it is written, with its escapes. Null when there is none.
    const std::string* GetString(std::string_view key) const;

private:
    void ReadLine(std::string_view line, int lineNumber);

    std::string _language;
    std::string _pathToDataFile;
    std::map<std::string, std::string, std::less<>> _strings;
};

}  // namespace VeskEngineCore
