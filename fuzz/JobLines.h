// Reading a line of a job storage's batch file as the storage reads it back.
#pragma once

#include <optional>
#include <string_view>

#include "base/errors/Exception.h"
#include "kit/services/common/storage/IBatchedJobStorage.h"
#include "kit/services/common/storage/JobLine.h"

namespace Fuzz {

/// Nothing for a line that the storage's check refuses, or whose reading throws what a damaged line may cause.
template <typename TJob>
std::optional<TJob> ReadJobLine(const Qorva::IJobSerializer<TJob>& serializer, std::string_view line) {
    if (Qorva::ValidateSerializedJobTextLine(line)) return std::nullopt;
    try {
        return Qorva::detail::DeserializeLine(serializer, line);
    } catch (const base::FormatException&) {    // No comma, or a "\u" escape that is no number.
    } catch (const base::OverflowException&) {  // A "\u" escape cut off.
    }
    return std::nullopt;
}

}  // namespace Fuzz
