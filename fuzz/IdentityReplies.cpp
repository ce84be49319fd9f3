// Fuzzes the identity client's reading of replies: the envelope, then its payload as each record or as the service's
// error. A record that is read must also survive the stored form that the account store keeps: written and read back,
// it writes the same text again.
#include <cstdint>
#include <string>

#include "base/errors/Exception.h"
#include "fuzz/Expect.h"
#include "fuzz/KitLog.h"
#include "kit/services/common/results/QorvaServiceResponse.h"
#include "kit/services/identity/IdentityRecords.h"
#include "kit/services/identity/IdentityServiceError.h"

namespace {

using namespace Qorva;
using namespace Qorva::Identity;

template <typename T>
void ReadAs(const JsonReader& payload) {
    JsonReader reader = payload;
    try {
        const std::optional<T> record = T::Parse(reader);
        if (!record) return;
        (void)record->ToString();
        const std::string stored = record->ToJson().ToString();
        const std::optional<T> restored = T::Parse(stored);
        Fuzz::Expect(restored.has_value(), "the stored form reads back");
        Fuzz::ExpectSame(stored, restored->ToJson().ToString(), "the stored form reads back the same");
    } catch (const ParseException&) {
    } catch (const base::ArgumentException&) {
    }
}

void ReadPayload(const JsonReader& payload) {
    ReadAs<AccountCreated>(payload);
    ReadAs<AccountUpdated>(payload);
    ReadAs<AccountInfo>(payload);
    ReadAs<AccountImpersonated>(payload);
    ReadAs<UserAccount>(payload);
    ReadAs<SsoToken>(payload);
    ReadAs<SecurityChallengeInfo>(payload);
    try {
        JsonReader reader = payload;
        if (const auto error = IdentityServiceError::Parse(reader)) {
            (void)error->ToString();
            (void)SecurityChallengeInfo::ParseUnwrapping(error->Detail);
        }
    } catch (const ParseException&) {
    } catch (const base::ArgumentException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::DropKitLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<detail::ServiceEnvelope> envelope;
    try {
        envelope = detail::ServiceEnvelope::Parse(text);
    } catch (const ParseException&) {
    } catch (const base::ArgumentException&) {
    }
    if (envelope) {
        if (envelope->data) ReadPayload(*envelope->data);
        if (envelope->errorData) ReadPayload(*envelope->errorData);
    }
    ReadPayload(JsonReader(text));  // The stored forms have no envelope.
    return 0;
}
