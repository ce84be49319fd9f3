// MultiPreconditions: runs several checks and gathers their failures, so that one call reports all its bad arguments.
//
//     MultiPreconditions checks;
//     checks.NotNull(client, "client");
//     checks.NotNullOrEmpty(name, "name");
//     if (!checks.IsSuccessful()) return Result<>::Error(nullptr, checks.ErrorMessage());
#pragma once

#include "kit/foundation/checks/Preconditions.h"

namespace Qorva {

class MultiPreconditions {
public:
    static constexpr std::size_t kMaxErrorMessageLength = 8192;
    static constexpr std::size_t kMaxNumberMessages = 16;

    // As the functions of Preconditions, which log each failure at once.
    auto True(bool condition, const auto&... text) { return CheckForFailure(Preconditions::True(condition, text...)); }
    auto False(bool condition, const auto&... text) {
        return CheckForFailure(Preconditions::False(condition, text...));
    }
    auto Null(const auto&... check) { return CheckForFailure(Preconditions::Null(check...)); }
    auto NotNull(const auto&... check) { return CheckForFailure(Preconditions::NotNull(check...)); }
    auto NullStruct(const auto&... check) { return CheckForFailure(Preconditions::NullStruct(check...)); }
    auto NotNullStruct(const auto&... check) { return CheckForFailure(Preconditions::NotNullStruct(check...)); }
    auto NullOrEmpty(const auto&... check) { return CheckForFailure(Preconditions::NullOrEmpty(check...)); }
    auto NotNullOrEmpty(const auto&... check) { return CheckForFailure(Preconditions::NotNullOrEmpty(check...)); }
    auto HasUserAuth(const auto& client) { return CheckForFailure(Preconditions::HasUserAuth(client)); }
    auto HasInternalAuth(const auto& client) { return CheckForFailure(Preconditions::HasInternalAuth(client)); }
    auto HasUserOrInternalAuth(const auto&... check) {
        return CheckForFailure(Preconditions::HasUserOrInternalAuth(check...));
    }

    /// Records a check that was made elsewhere, and returns it.
    PreconditionsResult CheckForFailure(PreconditionsResult result);

    bool IsSuccessful() const { return _failCount == 0; }
    /// The first failures, one per line, and then how many more there were. Empty when nothing failed.
    std::string ErrorMessage() const;
    PreconditionsResult AsPreconditionsResult() const;

private:
    std::size_t _failCount = 0;
    std::string _messages;
};

}  // namespace Qorva
