#include "kit/authentication/AccountDetails.h"

#include <algorithm>
#include <cmath>

#include "base/text/Numbers.h"
#include "base/text/Secrets.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"

namespace Qorva::Authentication {
namespace {

using AccountLog = Log<LogName<"Qorva.Authentication.AccountDetails">>;

const Identity::InstallCredentials kNoInstallCredentials{.Identifier = 0, .Secret = ""};

/// A plain value whose integers stay exact: the reader's own plain values make every number a double, and the
/// metadata is written by Json, which writes an integer as its digits.
base::Value ReadExactValue(JsonReader& reader) {
    switch (reader.Peek()) {
        case JsonToken::Number: {
            const std::string_view text = reader.IgnoreObject();
            if (const auto whole = base::ParseInteger<std::int64_t>(text)) return *whole;
            if (const auto large = base::ParseInteger<std::uint64_t>(text)) return *large;
            return base::ParseDouble(text);
        }
        case JsonToken::ObjectBegin: return JsonReaderUtils::ParseDictionary(reader, ReadExactValue);
        case JsonToken::ArrayBegin: return JsonReaderUtils::ParseList(reader, ReadExactValue);
        default: return reader.ReadObject();
    }
}

/// Empty for a JSON null. Throws ParseException for a value that is not an object.
AccountMetadata ReadMetadata(JsonReader& reader) {
    // Skipping the value first lets the reader check how deep it nests before the copy walks through it.
    JsonReader value = reader;
    reader.IgnoreObject();
    if (value.Peek() != JsonToken::ObjectBegin) return value.ReadDictionary().value_or(AccountMetadata());
    return JsonReaderUtils::ParseDictionary(value, ReadExactValue).value_or(AccountMetadata());
}

/// Json writes NaN and the infinities as bare words, which no JSON reader takes: one such number in one account's
/// metadata would make the whole stored array unreadable, and every account in it would be set aside at the next
/// write. So such a number is stored as null, and only it is lost.
void NullNonFinite(base::Value& value) {
    const auto isNonFinite = [](auto number) { return !std::isfinite(number); };
    if (const double* number = value.GetIf<double>(); number && isNonFinite(*number)) {
        value = base::Value();
    } else if (const float* single = value.GetIf<float>(); single && isNonFinite(*single)) {
        value = base::Value();
    } else if (base::List* list = value.GetIf<base::List>()) {
        for (base::Value& element : *list) NullNonFinite(element);
    } else if (base::Dictionary* dictionary = value.GetIf<base::Dictionary>()) {
        for (auto& [key, element] : *dictionary) NullNonFinite(element);
    }
}

template <typename TRecord>
void WriteMember(JsonFragment& json, std::string_view key, const std::optional<TRecord>& record) {
    if (!record) return;
    json.ObjectKey(key);
    json.WriteSerialized(record->ToJson().Text(), false);
}

}  // namespace

AccountDetails AccountDetails::From(const Identity::AccountCreated& created,
                                    const std::optional<AccountDetails>& existing) {
    AccountDetails account;
    account.InstallCredentials = created.InstallCredentials ? created.InstallCredentials
                                 : existing                 ? existing->InstallCredentials
                                                            : kNoInstallCredentials;
    account.GameAccount = created.GameAccount;
    account.QisToken = created.QisToken;
    account.UserAccount = created.UserAccount;
    account.SsoToken = created.SsoToken;
    account.Metadata = existing ? existing->Metadata : AccountMetadata();
    return account;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountCreated>& created,
                                                   const std::optional<AccountDetails>& existing) {
    if (!Preconditions::NotNullStruct(created, "accountCreated")) return std::nullopt;
    return From(*created, existing);
}

AccountDetails AccountDetails::From(const Identity::AccountUpdated& updated, const AccountDetails& existing) {
    AccountDetails account = existing;
    account.GameAccount = updated.GameAccount;
    account.QisToken = updated.QisToken;
    account.UserAccount = updated.UserAccount;
    account.SsoToken = updated.SsoToken;
    return account;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountUpdated>& updated,
                                                   const AccountDetails& existing) {
    if (!Preconditions::NotNullStruct(updated, "accountUpdated")) return std::nullopt;
    return From(*updated, existing);
}

AccountDetails AccountDetails::From(const Identity::AccountImpersonated& impersonated) {
    AccountDetails account;
    account.InstallCredentials = kNoInstallCredentials;
    account.GameAccount = impersonated.GameAccount;
    account.QisToken = impersonated.Token;
    return account;
}

std::optional<AccountDetails> AccountDetails::From(const std::optional<Identity::AccountImpersonated>& impersonated) {
    if (!Preconditions::NotNullStruct(impersonated, "accountImpersonated")) return std::nullopt;
    return From(*impersonated);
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
            account.Metadata = ReadMetadata(reader);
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
        base::Value stored(*Metadata);
        NullNonFinite(stored);
        json.WriteSerialized(Json::Serialize(stored), false);
    }
    json.ObjectEnd();
    return json;
}

std::string AccountDetails::ToString() const {
    return base::MaskSecrets(ToJson().Text());
}

bool AccountDetails::operator==(const AccountDetails& other) const {
    const auto sameMetadata = [&] {
        if (!Metadata || !other.Metadata) return !Metadata && !other.Metadata;
        return Metadata->size() == other.Metadata->size() && std::ranges::all_of(*Metadata, [&](const auto& entry) {
                   const base::Value* value = other.Metadata->Find(entry.first);
                   return value && *value == entry.second;
               });
    };
    return InstallCredentials == other.InstallCredentials && GameAccount == other.GameAccount &&
           QisToken == other.QisToken && UserAccount == other.UserAccount && SsoToken == other.SsoToken &&
           sameMetadata();
}

std::size_t AccountDetails::Hash() const {
    HashCode hash;
    hash.Add(InstallCredentials).Add(GameAccount).Add(QisToken).Add(UserAccount).Add(SsoToken);
    if (Metadata)
        hash.AddEntriesByKey(*Metadata);
    else
        hash.Add(0);
    return hash.Value();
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
