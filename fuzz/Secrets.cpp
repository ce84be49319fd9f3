// Fuzzes the masking of secrets in text that is about to be logged. A secret that follows the text, in JSON or in a
// query string, must be hidden whatever came before it, and blanking keeps the length.
#include <cstdint>
#include <string>

#include "base/text/Secrets.h"
#include "base/text/Unicode.h"
#include "fuzz/Expect.h"

namespace {

constexpr std::string_view kSecret = "Zq7wQ9kP";

std::size_t CountSecrets(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find(kSecret); at != std::string_view::npos; at = text.find(kSecret, at + 1)) ++count;
    return count;
}

/// The text holds one more secret than `input` does, which must not be left.
void ExpectHidden(std::string_view input, std::string_view text) {
    Fuzz::Expect(CountSecrets(base::MaskSecrets(text)) <= CountSecrets(input), "masking hides the secret");
    Fuzz::Expect(CountSecrets(base::BlankSecrets(text)) <= CountSecrets(input), "blanking hides the secret");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)base::MaskSecrets(text);
    Fuzz::Expect(base::Utf16Length(base::BlankSecrets(text)) == base::Utf16Length(text), "blanking keeps the length");

    const std::size_t newline = text.find('\n');
    const std::string_view name = text.substr(0, newline);
    (void)base::MaskMember(name, newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1));

    const std::string input(text);
    ExpectHidden(text, input + "\n{\"password\":\"" + std::string(kSecret) + "\"}");
    ExpectHidden(text, input + "\n?token=" + std::string(kSecret));
    return 0;
}
