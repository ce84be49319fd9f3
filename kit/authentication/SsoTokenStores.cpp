#include "kit/authentication/SsoTokenStores.h"

#include <algorithm>

#include "base/text/Secrets.h"
#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/logger/Log.h"
#include "platform/android/JavaBridge.h"

namespace Qorva::Authentication {
namespace {

using InfoLog = Log<LogName<"Qorva.Authentication.SsoTokenInfo">>;
using AndroidLog = Log<LogName<"Qorva.Authentication.SsoTokenStoreAndroid">>;
using PreferencesLog = Log<LogName<"Qorva.Authentication.SsoTokenStorePreferences">>;

constexpr const char* kAggregatorClass = "com.qorva.identities.sso.SsoTokenStoreCrossPackageAggregator";
constexpr const char* kInfoClass = "com.qorva.identities.sso.SsoTokenInfo";

base::DateTime IssuedAt(const SsoTokenInfo& info) {
    return info.SsoToken ? info.SsoToken->IssuedAt : base::DateTime();
}

Qid AccountIdOf(const SsoTokenInfo& info) {
    return info.UserAccount ? info.UserAccount->Id : Qid();
}

/// Logs a failure of `call` with the operation's name.
void CallNative(std::string_view operation, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        AndroidLog::Error(std::current_exception(), "native operation failed during {0}", operation);
    }
}

std::vector<SsoTokenInfo> ParseInfos(std::string_view text) {
    std::vector<SsoTokenInfo> infos;
    if (text.empty()) return infos;
    JsonReader reader{std::string(text)};
    const auto parsed =
        JsonReaderUtils::ParseList(reader, [](JsonReader& element) { return SsoTokenInfo::Parse(element); });
    for (const auto& info : parsed.value_or(std::vector<std::optional<SsoTokenInfo>>()))
        if (info) infos.push_back(*info);
    return infos;
}

}  // namespace

SsoTokenInfo::SsoTokenInfo(std::optional<Identity::UserAccount> userAccount,
                           std::optional<Identity::SsoToken> ssoToken) {
    MultiPreconditions checks;
    checks.NotNullStruct(ssoToken, "ssoToken");
    checks.NotNullStruct(userAccount, "userAccount");
    if (!checks.IsSuccessful()) return;
    UserAccount = std::move(userAccount);
    SsoToken = std::move(ssoToken);
}

std::optional<SsoTokenInfo> SsoTokenInfo::Parse(std::string_view json) {
    if (json.empty()) return std::nullopt;
    JsonReader reader{std::string(json)};
    return Parse(reader);
}

std::optional<SsoTokenInfo> SsoTokenInfo::Parse(JsonReader& reader) {
    if (!reader.ReadObjectStart()) return std::nullopt;
    SsoTokenInfo info;
    while (const auto key = reader.ReadKey()) {
        const std::string name = key->ToString();
        if (name == "user_account") {
            info.UserAccount = Identity::UserAccount::Parse(reader);
        } else if (name == "sso_token") {
            info.SsoToken = Identity::SsoToken::Parse(reader);
        } else {
            const std::string value(reader.IgnoreObject());
            InfoLog::Info("Unknown key '{0}' in parsing SsoTokenInfo with value '{1}'", name,
                          base::MaskMemberCut(name, value));
        }
    }
    return info;
}

JsonFragment SsoTokenInfo::ToJson() const {
    JsonFragment json;
    json.ObjectBegin();
    if (UserAccount) {
        json.ObjectKey("user_account");
        json.WriteSerialized(UserAccount->ToJson().Text(), false);
    }
    if (SsoToken) {
        json.ObjectKey("sso_token");
        json.WriteSerialized(SsoToken->ToJson().Text(), false);
    }
    json.ObjectEnd();
    return json;
}

std::string SsoTokenInfo::ToString() const {
    return base::MaskSecrets(ToJson().Text());
}

SingularSsoTokenStoreWrappingMultiple::SingularSsoTokenStoreWrappingMultiple(
    std::shared_ptr<SsoTokenStoreBase> implementation) {
    if (Preconditions::NotNull(implementation, "implementation")) _implementation = std::move(implementation);
}

std::optional<SsoTokenInfo> SingularSsoTokenStoreWrappingMultiple::Get() const {
    if (IsDisposed() || !_implementation) return std::nullopt;
    const auto infos = _implementation->Get();
    if (infos.empty()) return std::nullopt;
    return *std::ranges::max_element(infos, {}, IssuedAt);  // The first of those issued last.
}

void SingularSsoTokenStoreWrappingMultiple::Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) {
    MultiPreconditions checks;
    checks.NotNullStruct(ssoTokenInfo, "ssoTokenInfo");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_implementation) return;
    _implementation->DeleteAll();
    _implementation->Save(ssoTokenInfo);
}

void SingularSsoTokenStoreWrappingMultiple::Delete() {
    if (!IsDisposed() && _implementation) _implementation->DeleteAll();
}

void SingularSsoTokenStoreWrappingMultiple::OnDispose() {
    if (_implementation) _implementation->Dispose();
}

struct SsoTokenStoreAndroid::Native {
    android::JavaObject store;
    std::optional<android::JavaClass> infoClass;
};

SsoTokenStoreAndroid::SsoTokenStoreAndroid() : _native(std::make_unique<Native>()) {
    try {
        const auto context = android::CurrentActivity().Call<android::JavaObject>("getApplicationContext");
        _native->store = android::JavaClass(kAggregatorClass).New(context);
    } catch (...) {
        AndroidLog::Error(std::current_exception(), "native operation failed during GetNativeTokenStore");
    }
    CallNative("GetNativeTokenClass", [&] { _native->infoClass.emplace(kInfoClass); });
}

SsoTokenStoreAndroid::~SsoTokenStoreAndroid() = default;

std::vector<SsoTokenInfo> SsoTokenStoreAndroid::Get() const {
    std::vector<SsoTokenInfo> infos;
    if (IsDisposed()) {
        AndroidLog::Trace("Get Error - Disposed already");
        return infos;
    }
    CallNative("Get", [&] {
        if (!_native->store) throw android::JavaException("java.lang.NullPointerException: no token store");
        const auto list = _native->store.Call<android::JavaObject>("get");
        const auto size = list.Call<std::int64_t>("size");
        for (std::int64_t index = 0; index < size; ++index) {
            const auto json = list.Call<android::JavaObject>("get", index)
                                  .Call<android::JavaObject>("toJson")
                                  .Call<std::string>("toString");
            if (auto info = SsoTokenInfo::Parse(json)) infos.push_back(std::move(*info));
        }
    });
    return infos;
}

void SsoTokenStoreAndroid::Save(const std::optional<SsoTokenInfo>& ssoTokenInfo) {
    MultiPreconditions checks;
    checks.NotNullStruct(ssoTokenInfo, "ssoTokenInfo");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful()) {
        AndroidLog::Trace("Save Error - Preconditions failure");
        return;
    }
    CallNative("Save", [&] {
        const auto info = _native->infoClass.value().CallStatic<android::JavaObject>(
            "Parse", std::string(ssoTokenInfo->ToJson().Text()));
        _native->store.Call("save", info);
    });
}

void SsoTokenStoreAndroid::Delete(Qid qorvaAccountId) {
    if (IsDisposed()) {
        AndroidLog::Trace("Delete Error - Disposed already");
        return;
    }
    CallNative("Delete", [&] { _native->store.Call("delete", qorvaAccountId.Value()); });
}

void SsoTokenStoreAndroid::DeleteAll() {
    if (IsDisposed()) {
        AndroidLog::Trace("DeleteAll Error - Disposed already");
        return;
    }
    CallNative("DeleteAll", [&] { _native->store.Call("deleteAll"); });
}

void SsoTokenStoreAndroid::OnDispose() {
    CallNative("Dispose", [&] {
        if (_native->store) _native->store.Call("close");
    });
    _native->store = {};
    _native->infoClass.reset();
}

SsoTokenStorePreferences::SsoTokenStorePreferences(std::shared_ptr<PreferencesBase> preferences,
                                                   const std::string& appId, const std::string& preferencesKey) {
    MultiPreconditions checks;
    checks.NotNull(preferences, "preferences");
    checks.NotNullOrEmpty(appId, "appId");
    checks.NotNullOrEmpty(preferencesKey, "preferencesKey");
    if (checks.IsSuccessful()) _value.emplace(std::move(preferences), preferencesKey + "_" + appId);
}

std::vector<SsoTokenInfo> SsoTokenStorePreferences::Get() const {
    if (IsDisposed() || !_value) return {};
    try {
        return ParseInfos(_value->Read());
    } catch (...) {
        PreferencesLog::Error(std::current_exception(), "The stored sign-on tokens cannot be read.");
        return {};
    }
}

void SsoTokenStorePreferences::Save(const std::optional<SsoTokenInfo>& ssoTokenInfoToSave) {
    MultiPreconditions checks;
    checks.NotNullStruct(ssoTokenInfoToSave, "ssoTokenInfoToSave");
    checks.False(IsDisposed(), "isDisposed");
    if (!checks.IsSuccessful() || !_value) return;
    auto infos = ReadForRewrite();
    bool replaced = false;
    for (auto& info : infos) {
        if (AccountIdOf(info) != AccountIdOf(*ssoTokenInfoToSave)) continue;
        info = *ssoTokenInfoToSave;
        replaced = true;
    }
    if (!replaced) infos.push_back(*ssoTokenInfoToSave);
    Store(infos);
}

void SsoTokenStorePreferences::Delete(Qid qorvaAccountId) {
    if (IsDisposed() || !_value) return;
    auto infos = ReadForRewrite();
    std::erase_if(infos, [&](const SsoTokenInfo& info) { return AccountIdOf(info) == qorvaAccountId; });
    Store(infos);
}

void SsoTokenStorePreferences::DeleteAll() {
    if (IsDisposed() || !_value) return;
    // Deleting the key alone would delete with it a value that cannot be read, which every write keeps: it is set aside
    // first.
    ReadForRewrite();
    _value->Delete();
}

std::vector<SsoTokenInfo> SsoTokenStorePreferences::ReadForRewrite() {
    return _value->ReadForRewrite([&] { return ParseInfos(_value->Read()); });
}

void SsoTokenStorePreferences::Store(const std::vector<SsoTokenInfo>& infos) {
    JsonFragment json;
    json.ArrayBegin();
    for (const auto& info : infos) json.WriteSerialized(info.ToJson().Text(), false);
    json.ArrayEnd();
    _value->Write(json.Text());
}

std::shared_ptr<SsoTokenStoreBase> SsoTokenStoreFactory::CreateTokenStore(std::shared_ptr<PreferencesBase>,
                                                                          const std::string&, bool disableSso) {
    if (disableSso) return std::make_shared<SsoTokenStoreNoOp>();
    return std::make_shared<SsoTokenStoreAndroid>();
}

}  // namespace Qorva::Authentication
