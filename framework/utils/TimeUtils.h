// The calendar as a plain number.
#pragma once

namespace VeskEngineCore::TimeUtils {

/// Whole seconds since 1970 began, in UTC. The count stops in January 2038.
int GetSecondsSinceEpoch();

}  // namespace VeskEngineCore::TimeUtils
