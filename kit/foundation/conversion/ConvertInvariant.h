// Converting a value of any kind, the same on every device.
//
// Null gives zero, false, the smallest date or an empty text. Fractions are rounded, halves to the even neighbour.
// A text that does not parse throws FormatException, a number that does not fit OverflowException, and a kind that
// has no such conversion InvalidCastException.
#pragma once

#include "base/values/Value.h"

namespace Qorva::ConvertInvariant {

bool ToBoolean(const base::Value& value);
char16_t ToChar(const base::Value& value);
std::int8_t ToSByte(const base::Value& value);
std::uint8_t ToByte(const base::Value& value);
std::int16_t ToInt16(const base::Value& value);
std::uint16_t ToUInt16(const base::Value& value);
std::int32_t ToInt32(const base::Value& value);
std::uint32_t ToUInt32(const base::Value& value);
std::int64_t ToInt64(const base::Value& value);
std::uint64_t ToUInt64(const base::Value& value);
float ToSingle(const base::Value& value);
double ToDouble(const base::Value& value);
base::Decimal ToDecimal(const base::Value& value);
base::DateTime ToDateTime(const base::Value& value);
std::string ToString(const base::Value& value);

}  // namespace Qorva::ConvertInvariant
