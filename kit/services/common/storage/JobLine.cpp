#include "kit/services/common/storage/JobLine.h"

#include "base/text/Format.h"

namespace Qorva {
namespace {

constexpr std::size_t kShortestLine = 3;
constexpr std::size_t kExaminedLength = 32;

bool IsControlButNoWhiteSpace(char16_t unit) {
    constexpr char16_t kNextLine = 0x85;
    const bool isControl = unit < 0x20 || (unit >= 0x7F && unit <= 0x9F);
    return isControl && unit != kNextLine && !base::IsWhiteSpace(static_cast<char>(unit));
}

}  // namespace

std::optional<std::string> ValidateSerializedJobTextLine(std::string_view line) {
    if (line.empty()) return "Serialized string is null or empty";
    const std::u16string head = base::ToUtf16(base::TruncateUtf16(line, kExaminedLength));
    if (head.size() < kShortestLine) return "Serialized string is too short";
    for (std::size_t position = head.size(); position-- > 0;) {
        if (!IsControlButNoWhiteSpace(head[position])) continue;
        return base::Format("Serialized string contains wrong char with code {0} at position {1}", +head[position],
                            position);
    }
    if (!base::Contains(line, ",")) return "Serialized string does not contain 'comma' as separator";
    if (line.ends_with(',')) return "Serialized string ends with 'comma'";
    return std::nullopt;
}

}  // namespace Qorva
