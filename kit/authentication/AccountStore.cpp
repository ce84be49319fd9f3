#include "kit/authentication/AccountStore.h"

#include <algorithm>

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/json/JsonReader.h"

namespace Qorva::Authentication {
AccountStorePreferences::AccountStorePreferences(std::shared_ptr<PreferencesBase> preferences, const std::string& appId,
                                                 const std::string& preferencesKey) {
    MultiPreconditions checks;
    checks.NotNull(preferences, "preferences");
    checks.NotNullOrEmpty(appId, "appId");
    checks.NotNullOrEmpty(preferencesKey, "preferencesKey");
    if (checks.IsSuccessful()) _value.emplace(std::move(preferences), preferencesKey + "_" + appId);
}

std::optional<std::vector<AccountDetails>> AccountStorePreferences::GetAccounts() const {
    if (!Preconditions::False(IsDisposed(), "isDisposed") || !_value) return std::nullopt;
    const std::string text = _value->Read();
    std::vector<AccountDetails> accounts;
    if (text.empty()) return accounts;
    JsonReader reader(text);
    const auto stored =
        JsonReaderUtils::ParseList(reader, [](JsonReader& element) { return AccountDetails::Parse(element); });
    for (const auto& account : stored.value_or(std::vector<std::optional<AccountDetails>>()))
        if (account) accounts.push_back(*account);
    return accounts;
}

std::optional<AccountDetails> AccountStorePreferences::GetLastUsedAccount() const {
    if (IsDisposed()) return std::nullopt;
    const auto accounts = GetAccounts();
    if (!accounts || accounts->empty()) return std::nullopt;
    // An account without a session token ranks as issued at the earliest time.
    const auto issuedAt = [](const AccountDetails& account) {
        return account.QisToken ? account.QisToken->IssuedAt : base::DateTime();
    };
    return *std::ranges::max_element(*accounts, {}, issuedAt);  // The first of those issued last.
}

void AccountStorePreferences::Save(const std::optional<AccountDetails>& accountToSave) {
    MultiPreconditions checks;
    checks.NotNullStruct(accountToSave, "accountToSave");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_value) return;
    std::vector<AccountDetails> accounts = ReadForRewrite();
    bool replaced = false;
    for (auto& account : accounts) {
        if (account.InstallId() != accountToSave->InstallId()) continue;
        account = *accountToSave;
        replaced = true;
    }
    if (!replaced) accounts.push_back(*accountToSave);
    Store(accounts);
}

void AccountStorePreferences::Delete(std::int64_t deviceId) {
    if (IsDisposed() || !_value) return;
    std::vector<AccountDetails> accounts = ReadForRewrite();
    std::erase_if(accounts, [&](const AccountDetails& account) { return account.InstallId() == deviceId; });
    Store(accounts);
}

void AccountStorePreferences::DeleteAll() {
    if (IsDisposed() || !_value) return;
    // Deleting the key alone would delete with it a value that cannot be read, which every write keeps for a restored
    // key or a later version: it is set aside first.
    ReadForRewrite();
    _value->Delete();
}

void AccountStorePreferences::SetAsideIfUnreadable() {
    if (!IsDisposed() && _value) ReadForRewrite();
}

std::vector<AccountDetails> AccountStorePreferences::ReadForRewrite() {
    return _value->ReadForRewrite([&] { return GetAccounts().value_or(std::vector<AccountDetails>()); });
}

void AccountStorePreferences::Store(const std::vector<AccountDetails>& accounts) {
    JsonFragment json;
    json.ArrayBegin();
    for (const auto& account : accounts) json.WriteSerialized(account.ToJson().Text(), false);
    json.ArrayEnd();
    _value->Write(json.Text());
}

}  // namespace Qorva::Authentication
