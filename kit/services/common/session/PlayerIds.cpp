#include "kit/services/common/session/PlayerIds.h"

#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva {
namespace {

std::int64_t Positive(std::int64_t value, std::string_view check) {
    return Preconditions::True(value > 0, check) ? value : 0;
}

std::int64_t Positive(std::string_view text, std::string_view check) {
    const auto value = base::ParseInteger<std::int64_t>(text);
    return Preconditions::True(value.has_value(), "unable to parse '{0}' as long", text) ? Positive(*value, check) : 0;
}

}  // namespace

Qid::Qid(std::int64_t value) : _value(Positive(value, "qid > 0")) {}
Qid::Qid(std::string_view text) : _value(Positive(text, "qid > 0")) {}
Pid::Pid(std::int64_t value) : _value(Positive(value, "pid > 0")) {}
Pid::Pid(std::string_view text) : _value(Positive(text, "pid > 0")) {}

Snuid::Snuid(std::string_view text) {
    MultiPreconditions checks;
    checks.NotNullOrEmpty(text, "snuid");
    checks.False(text == "0", "'0' is invalid Snuid");
    checks.False(text == "1", "'1' is invalid Snuid");
    if (checks.IsSuccessful()) _value = text;
}

std::string PidInfo::ToString() const {
    return base::Format("snid = {0}, pid = {1}", Snid, PlayerId);
}

std::string QidInfo::ToString() const {
    return base::Format("snid = {0}, qid = {1}", Snid, Qid);
}

}  // namespace Qorva
