#include "kit/authentication/AccountDetails.h"

#include "base/text/Secrets.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"

namespace Qorva::Authentication {
namespace {

using AccountLog = Log<LogName<"Qorva.Authentication.AccountDetails">>;

const Identity::InstallCredentials kNoInstallCredentials{.Identifier = 0, .Secret = ""};

template <typename TRecord>
void WriteMember(JsonFragment& json, std::string_view key, const std::optional<TRecord>& record) {
    if (!record) return;
    json.ObjectKey(key);
    json.WriteSerialized(record->ToJson().Text(), false);
}

}  // namespace

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountCreated>& created,
                                                   const std::optional<AccountDetails>& existing) {
    if (!Preconditions::NotNullStruct(created, "accountCreated")) return std::nullopt;
    AccountDetails account;
    account.InstallCredentials = created->InstallCredentials ? created->InstallCredentials
                                 : existing                  ? existing->InstallCredentials
                                                             : kNoInstallCredentials;
    account.GameAccount = created->GameAccount;
    account.QisToken = created->QisToken;
    account.UserAccount = created->UserAccount;
    account.SsoToken = created->SsoToken;
    account.Metadata = existing ? existing->Metadata : AccountMetadata();
    return account;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountUpdated>& updated,
                                                   const AccountDetails& existing) {
    if (!Preconditions::NotNullStruct(updated, "accountUpdated")) return std::nullopt;
    AccountDetails account = existing;
    account.GameAccount = updated->GameAccount;
    account.QisToken = updated->QisToken;
    account.UserAccount = updated->UserAccount;
    account.SsoToken = updated->SsoToken;
    return account;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountImpersonated>& impersonated) {
    if (!Preconditions::NotNullStruct(impersonated, "accountImpersonated")) return std::nullopt;
    AccountDetails account;
    account.InstallCredentials = kNoInstallCredentials;
    account.GameAccount = impersonated->GameAccount;
    account.QisToken = impersonated->Token;
    return account;
}

std::optional<AccountDetails> AccountDetails::Parse(JsonReader& reader) {
    if (!reader.ReadObjectStart()) return std::nullopt;
    AccountDetails account;
    while (const auto key = reader.ReadKey()) {
        const std::string name = key->ToString();
        if (name == "install_credentials") {
            account.InstallCredentials = Identity::InstallCredentials::Parse(reader);
        } else if (name == "game_account") {
            account.GameAccount = Identity::GameAccount::Parse(reader);
        } else if (name == "qis_token") {
            account.QisToken = Identity::QisToken::Parse(reader);
        } else if (name == "user_account") {
            account.UserAccount = Identity::UserAccount::Parse(reader);
        } else if (name == "sso_token") {
            account.SsoToken = Identity::SsoToken::Parse(reader);
        } else if (name == "metadata") {
            account.Metadata = reader.ReadDictionary().value_or(AccountMetadata());
        } else {
            const std::string value(reader.IgnoreObject());
            AccountLog::Info("Unknown key '{0}' in parsing AccountDetails with value '{1}'", name,
                             base::MaskMemberCut(name, value));
        }
    }
    return account;
}

JsonFragment AccountDetails::ToJson() const {
    JsonFragment json;
    json.ObjectBegin();
    WriteMember(json, "install_credentials", InstallCredentials);
    WriteMember(json, "game_account", GameAccount);
    WriteMember(json, "qis_token", QisToken);
    WriteMember(json, "user_account", UserAccount);
    WriteMember(json, "sso_token", SsoToken);
    if (Metadata) {
        json.ObjectKey("metadata");
        json.WriteSerialized(Json::Serialize(*Metadata), false);
    }
    json.ObjectEnd();
    return json;
}

std::string AccountDetails::ToString() const {
    return base::MaskSecrets(ToJson().Text());
}

bool AccountDetails::IsAnonymous() const {
    const bool hasLogins = GameAccount && GameAccount->Logins && !GameAccount->Logins->empty();
    return !hasLogins && !UserAccount;
}

void AccountDetails::UpdateToken(const std::optional<Identity::QisToken>& token) {
    if (Preconditions::NotNullStruct(token, "token")) QisToken = token;
}

void AccountDetails::SetMetadata(const std::optional<AccountMetadata>& metadata) {
    if (Preconditions::NotNullStruct(metadata, "metadata")) Metadata = metadata;
}

}  // namespace Qorva::Authentication
