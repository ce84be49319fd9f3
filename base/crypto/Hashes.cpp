/*
 * Computes digests in one call each through OpenSSL and returns them as raw bytes. The public
 * functions differ in the algorithm and key, while DigestFrom() owns the buffer and turns a failed
 * call into an exception.
 */
#include "base/crypto/Hashes.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "base/errors/Exception.h"

namespace base {
namespace {

/// `compute(bytes, &size)` tells whether it succeeded.
std::string DigestFrom(const auto& compute) {
    // Large enough for the longest digest OpenSSL has; the call reports the length used, such as
    // 32 for SHA-256.
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!compute(bytes, &size)) throw Exception("The digest could not be computed.");
    return std::string(bytes, bytes + size);
}

std::string Digest(const EVP_MD* algorithm, std::string_view data) {
    return DigestFrom([&](unsigned char* bytes, unsigned* size) {
        return EVP_Digest(data.data(), data.size(), bytes, size, algorithm, nullptr) == 1;
    });
}

}  // namespace

std::string Sha1(std::string_view data) {
    return Digest(EVP_sha1(), data);
}

std::string Sha256(std::string_view data) {
    return Digest(EVP_sha256(), data);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    return DigestFrom([&](unsigned char* bytes, unsigned* size) {
        return HMAC(EVP_sha256(), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                    reinterpret_cast<const unsigned char*>(data.data()), data.size(), bytes, size) != nullptr;
    });
}

}  // namespace base
