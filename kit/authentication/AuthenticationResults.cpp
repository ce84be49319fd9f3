/*
 * Turns the authentication error records into text, and holds the checked constructor of
 * AttachConflict. Records that carry credentials print them through DescribeCredentials, which
 * leaves the secret out.
 */
#include "kit/authentication/AuthenticationResults.h"

#include "base/text/Format.h"
#include "base/text/Secrets.h"

namespace Qorva::Authentication {

std::string DescribeCredentials(const std::optional<LoginCredentials>& credentials) {
    if (!credentials) return "null";
    // A login that has a secret but no identifier ends in ":null".
    return base::Format("{0}:{1}", base::NameOf(credentials->Type), credentials->Identifier.value_or("null"));
}

std::string LoginErrorInfo::ToString() const {
    return base::Format("LoginError: {0}, LoginCredentials: {1}", base::NameOf(LoginError),
                        DescribeCredentials(LoginCredentials));
}

std::string VerifyErrorInfo::ToString() const {
    // The message may be free text that came from a service error, so it is masked before it is
    // printed. An absent message is printed as null.
    return base::Format("VerifyError: {0}, Message: {1}", base::NameOf(Error),
                        base::MaskSecrets(ErrMesg.value_or("null")));
}

AttachConflict::AttachConflict(std::optional<Authentication::LoginCredentials> loginCredentials,
                               std::optional<Pid> playerId) {
    if (!Preconditions::NotNullStruct(loginCredentials, "loginCredentials")) return;
    LoginCredentials = std::move(loginCredentials);
    PlayerId = playerId;
}

std::string AttachConflict::ToString() const {
    return base::Format("AttachConflict: {0}, PlayerId: {1}", DescribeCredentials(LoginCredentials),
                        PlayerId ? PlayerId->ToString() : "null");
}

}  // namespace Qorva::Authentication
