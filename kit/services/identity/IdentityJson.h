// How the identity records read and write their JSON: the shared pieces of every record's reader and writer.
#pragma once

#include <variant>

#include "kit/logger/Log.h"
#include "kit/services/identity/IdentityRecords.h"

namespace Qorva::Identity::detail {

using IdentityLog = Log<LogName<"Qorva.Qdk.Services.Identity.IdentityService">>;
using UtilsLog = Log<LogName<"Qorva.Qdk.Services.Identity.IdentityServiceUtils">>;

/// Stored keeps the secrets, Shown leaves them out.
enum class Form { Stored, Shown };

/// Logs the member, masked, and moves past its value.
void SkipUnknownMember(JsonReader& reader, const JsonString& key, std::string_view recordName);

/// Reads an object member by member. `readMember(record, key)` reads a member that it knows and returns true; the
/// others are skipped and logged as members of `recordName`.
template <typename T, typename TReadMember>
std::optional<T> ReadRecord(JsonReader& reader, std::string_view recordName, const TReadMember& readMember) {
    if (!reader.ReadObjectStart()) return std::nullopt;
    T record{};
    while (const auto key = reader.ReadKey())
        if (!readMember(record, *key)) SkipUnknownMember(reader, *key, recordName);
    return record;
}

/// An integer in a text; nothing for null and for a text that is no integer.
std::optional<std::int64_t> ReadDecimal(JsonReader& reader);
/// Keeps only a value above 0.
template <typename TId>
TId ReadId(JsonReader& reader) {
    const auto value = ReadDecimal(reader);
    return value && *value > 0 ? TId(*value) : TId();
}
/// Unix seconds in a text; nothing for null and for a text that is no integer.
std::optional<base::DateTime> ReadDate(JsonReader& reader);
std::string DateText(base::DateTime date);

template <typename T>
void Assign(T& field, std::optional<T> value) {
    if (value) field = std::move(*value);
}

}  // namespace Qorva::Identity::detail
