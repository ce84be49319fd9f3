// Fuzzes the reading back of the track queues' batch files: each line as the storage checks and reads it. An event
// that is read must write a line that reads back to the same line.
#include <cstdint>
#include <string>

#include "base/text/Strings.h"
#include "fuzz/Expect.h"
#include "fuzz/JobLines.h"
#include "fuzz/KitLog.h"
#include "kit/services/common/storage/JobLine.h"
#include "kit/services/track/TrackServiceJson.h"
#include "kit/services/track/TrackStorage.h"

namespace {

using namespace Qorva;

void ReadLine(const Track::TrackJobSerializer& serializer, const std::string& line) {
    const auto event = Fuzz::ReadJobLine(serializer, line);
    if (!event || !*event) return;
    // As with any JSON, the first writing may lose what no valid text holds, such as bytes that are no UTF-8.
    const auto again = detail::DeserializeLine(serializer, serializer.Serialize(*event));
    Fuzz::Expect(again != nullptr, "a written line reads back");
    const std::string written = serializer.Serialize(again);
    if (ValidateSerializedJobTextLine(written)) return;  // The storage refuses to write such a line.
    const auto back = detail::DeserializeLine(serializer, written);
    Fuzz::Expect(back != nullptr, "the written line reads back");
    Fuzz::ExpectSame(written, serializer.Serialize(back), "the written line reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::DropKitLog();
    static const Track::TrackJobSerializer serializer{std::make_shared<Track::JsonTrackCallFactory>()};
    for (const std::string& line : base::SplitLines({reinterpret_cast<const char*>(data), size}))
        ReadLine(serializer, line);
    return 0;
}
