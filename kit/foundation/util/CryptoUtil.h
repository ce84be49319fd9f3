// The kit's hashes, over raw bytes.
#pragma once

#include "base/crypto/Hashes.h"

namespace Qorva::CryptoUtil {

inline std::string ComputeHMACSHA256Hash(std::string_view key, std::string_view data) {
    return base::HmacSha256(key, data);
}

inline std::string ComputeSHA1Hash(std::string_view data) {
    return base::Sha1(data);
}

}  // namespace Qorva::CryptoUtil
