// Fuzzes the reading of plain values: whatever is read must write out as text that reads back to the same value. The
// first writing may lose what no valid text holds (bytes that are no UTF-8 become U+FFFD, and keys that then clash
// become one), so the check starts from it.
#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "fuzz/Expect.h"
#include "kit/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Qorva::Json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    base::Value value;
    try {
        value = Json::Deserialize(text);
    } catch (const base::FormatException&) {
        return 0;
    } catch (const base::OverflowException&) {
        return 0;
    }
    const std::string written = Json::Serialize(Json::Deserialize(Json::Serialize(value)));
    Fuzz::ExpectSame(written, Json::Serialize(Json::Deserialize(written)), "the written text reads back the same");
    (void)Json::SerializeHumanReadable(value);
    return 0;
}
