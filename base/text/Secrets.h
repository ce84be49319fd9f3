// Hiding credentials in text that is about to be logged or put into an error.
//
// A secret is the value of "password", "token", "secret", "sso_token" or "device_credential", in any letter case and of
// any kind. It is found in JSON at any depth, also in JSON that is cut off, malformed or itself held in a JSON string,
// and in forms and query strings. When its end cannot be found, the rest of the text is hidden.
#pragma once

#include <string>
#include <string_view>

namespace base {

inline constexpr std::string_view kSecretMask = "***";
/// The most of a text from outside (a request, a reply, a value read from one) that a log line quotes.
inline constexpr std::size_t kLoggedTextLimit = 4096;

/// The text with each secret replaced by kSecretMask.
std::string MaskSecrets(std::string_view text);

/// For a value that is shown apart from its name: the mask if the name is a secret's, else MaskSecrets(value).
std::string MaskMember(std::string_view name, std::string_view value);

/// MaskSecrets(), cut after at most `limit` bytes on a whole character, with a note of the bytes left out. Only the
/// part that is shown is masked and copied, so a long text costs no more than a short one; a secret that the cut goes
/// through is hidden like one whose end cannot be found.
std::string MaskSecretsCut(std::string_view text, std::size_t limit = kLoggedTextLimit);
/// MaskMember(), cut likewise.
std::string MaskMemberCut(std::string_view name, std::string_view value, std::size_t limit = kLoggedTextLimit);

/// Cuts a text that holds no secrets after at most `limit` bytes on a whole character, with a note of the bytes left
/// out. A shorter one stays as it is.
void CutText(std::string& text, std::size_t limit);

/// Like MaskSecrets(), but with one "*" for each UTF-16 unit, so that positions in the text stay what they were.
std::string BlankSecrets(std::string_view text);

}  // namespace base
