// Fuzzes the localised string tables: the "key: value" lines, and each value as the player's texts are made of it,
// unescaped and with its placeholders filled.
#include <array>
#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/text/Strings.h"
#include "framework/services/strings/AppStringsCollection.h"
#include "framework/services/strings/Unescape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VeskEngineCore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AppStringsCollection collection("English", "AppStrings/English");
    collection.Read(text);

    const int rock = 7;
    const std::string name = "climber";
    const std::array parameters{base::FormatArgument(rock), base::FormatArgument(name)};
    for (const std::string& line : base::Split(text, '\n')) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string* value = collection.GetString(base::Trim(std::string_view(line).substr(0, colon)));
        if (!value) continue;
        std::string shown = Unescape(*value);
        try {
            shown = base::FormatList(shown, parameters);
        } catch (const base::FormatException&) {
        }
        (void)Unescape(shown);
    }
    return 0;
}
