/*
 * Encrypts and decrypts with OpenSSL's AES-256-GCM, keeping all that Open() needs besides the key
 * in one string. Seal() draws a fresh nonce for each text and puts it in front, with the tag
 * behind; Open() cuts the string at the same offsets. A key of the wrong size or a missing context
 * throws, while text that fails the check gives an empty optional.
 */
#include "base/crypto/Sealing.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "base/errors/Exception.h"

namespace base {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) throw Exception("No cipher context could be made.");
    return context;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL gets only a pointer to the key and reads 32 bytes from it, so a shorter key would be
// read past its end.
void CheckKey(std::string_view key) {
    if (key.size() != kSealKeySize) throw ArgumentException("An AES-256 key has 32 bytes.");
}

}  // namespace

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(Bytes(bytes), static_cast<int>(count)) != 1)
        throw Exception("The random generator has no bytes to give.");
    return bytes;
}

std::string Seal(std::string_view key, std::string_view plain) {
    CheckKey(key);
    std::string sealed = RandomBytes(kNonceSize);
    // GCM's cipher text is as long as its plain text. With 5 bytes of plain text the result has 12
    // + 5 + 16 = 33 bytes: cipher text from offset 12, tag from offset 17.
    sealed.resize(kNonceSize + plain.size() + kTagSize);
    const auto context = NewContext();
    int written = 0;
    int last = 0;
    const bool sealedWell =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(sealed)) == 1 &&
        EVP_EncryptUpdate(context.get(), Bytes(sealed) + kNonceSize, &written, Bytes(plain),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(), Bytes(sealed) + kNonceSize + written, &last) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(sealed) + kNonceSize + plain.size()) ==
            1;
    if (!sealedWell) throw Exception("The text could not be encrypted.");
    return sealed;
}

std::optional<std::string> Open(std::string_view key, std::string_view sealed) {
    CheckKey(key);
    // Sealing an empty text gives 28 bytes, the least that can be valid. This also keeps the
    // subtraction below from wrapping around.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const std::string_view cipher = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    std::string tag(sealed.substr(sealed.size() - kTagSize));
    std::string plain(cipher.size(), '\0');
    const auto context = NewContext();
    int written = 0;
    int last = 0;
    // The tag must be set before the final call, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so they are not handed out.
    const bool openedWell =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(sealed)) == 1 &&
        EVP_DecryptUpdate(context.get(), Bytes(plain), &written, Bytes(cipher), static_cast<int>(cipher.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) == 1 &&
        EVP_DecryptFinal_ex(context.get(), Bytes(plain) + written, &last) == 1;
    if (!openedWell) return std::nullopt;
    return plain;
}

}  // namespace base
