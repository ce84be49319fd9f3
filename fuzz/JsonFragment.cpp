// Fuzzes the validation of serialized text, and the decoding of a string token's escapes. Text that passes the check
// must pass it again, laid out the same, compact or spread over lines.
#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "fuzz/Expect.h"
#include "kit/json/JsonFragment.h"
#include "kit/json/JsonString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Qorva::JsonFragment;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Qorva::JsonString string{std::string(text)};
        (void)string.Length();
        (void)string.ToString();
    } catch (const base::ArgumentException&) {
    }

    std::string compact;
    try {
        compact = JsonFragment(text).ToString();
    } catch (const base::ArgumentException&) {
        return 0;
    }
    Fuzz::ExpectSame(compact, JsonFragment(compact).ToString(), "a checked text passes again");
    const std::string pretty = JsonFragment(text, true).ToString();
    Fuzz::ExpectSame(compact, JsonFragment(pretty).ToString(), "the text spread over lines passes too");
    return 0;
}
