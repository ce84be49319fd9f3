/*
 * Renders performance events as lines of rich text: the base class supplies a padded time stamp
 * and applies the colour, and the subclasses supply the wording.
 */
#include "framework/diagnostics/PerformanceEvents.h"

#include "base/text/Format.h"
#include "base/time/Clock.h"
#include "framework/logging/RichTextExtensions.h"
#include "framework/utils/DeviceInfo.h"

namespace VeskEngineCore {

PerformanceEventBase::PerformanceEventBase() : _timeOfEvent(base::Clock::Current().UtcNow().ToLocalTime()) {}

std::string PerformanceEventBase::ToString() const {
    constexpr std::size_t kTimeColumnWidth = 16;
    const base::CivilTime time = _timeOfEvent.Civil();
    const auto millisecond = time.fraction / std::chrono::milliseconds(1);

    std::string column = base::Format("[{0}:{1}:{2}:{3}] ", time.hour, time.minute, time.second, millisecond);
    // The max keeps resize() from cutting a stamp: "[9:5:3:7] " has 10 characters and gains 6
    // spaces, "[12:34:56:789] " has 15 and gains one.
    column.resize(std::max(column.size(), kTimeColumnWidth), ' ');
    return column + RichTextColor(EventDescription(), PreferredDescriptionColor());
}

std::string PerformanceEventStall::EventDescription() const {
    // The field is in seconds: 0.25 becomes 250 before it is formatted.
    return "Stalled for " + DeviceInfo::FormatNumber(_stallTimeSeconds * 1000) + " ms";
}

std::string PerformanceEventTimedOperation::EventDescription() const {
    return _operationName + " took " + DeviceInfo::FormatNumber(_milliseconds, "##.####") + " ms";
}

}  // namespace VeskEngineCore
