#include "platform/android/SignOnPlugIn.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "platform/android/ProtectedStorage.h"

namespace android::SignOnPlugIn {
namespace {

using Json = nlohmann::ordered_json;

/// One file may be reached through several aggregators, also from several threads.
struct FileLock : std::mutex {};

JavaException JsonException(std::string_view what) {
    return JavaException("org.json.JSONException: " + std::string(what));
}

/// The user account id of an info, which names its entry.
std::int64_t AccountIdOf(const Json& info) {
    const auto account = info.find("user_account");
    if (account == info.end() || !account->is_object()) throw JsonException("no user_account");
    const auto id = account->find("id");
    if (id == account->end()) throw JsonException("no user account id");
    if (id->is_number_integer()) return id->get<std::int64_t>();
    std::int64_t value = 0;
    const std::string text = id->is_string() ? id->get<std::string>() : std::string();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw JsonException("the user account id is no number");
    return value;
}

bool NamesAnAccount(const Json& info) {
    try {
        AccountIdOf(info);
        return true;
    } catch (const JavaException&) {
        return false;
    }
}

Json ParseInfo(std::string_view text) {
    Json info = Json::parse(text, nullptr, false);
    if (!info.is_object()) throw JsonException("an info is a JSON object");
    AccountIdOf(info);
    return info;
}

JavaObject MakeInfo(Json info) {
    const auto text = std::make_shared<const std::string>(info.dump());
    const JavaObject json({"org.json.JSONObject", {{"toString", [text](const JavaArguments&) { return *text; }}}});
    return JavaObject({kInfoClass, {{"toJson", Returning(json)}}});
}

class TokenFile {
public:
    explicit TokenFile(std::string path) : _path(std::move(path)) {}

    Json Read() const {
        if (!base::FileExists(_path)) return Json::array();
        try {
            Json tokens = Json::parse(ProtectedStorage::Current().Open(base::ReadFile(_path)));
            // An entry that names no account could never be replaced or deleted, and would stop every write.
            if (tokens.is_array()) {
                Json kept = Json::array();
                for (auto& info : tokens)
                    if (NamesAnAccount(info)) kept.push_back(std::move(info));
                return kept;
            }
        } catch (const std::exception&) {
        }
        base::SetFileAside(_path);
        return Json::array();
    }

    void Write(const Json& tokens) const {
        base::ReplaceFile(_path, ProtectedStorage::Current().Seal(tokens.dump()), base::FilePrivacy::OwnerOnly);
    }

    /// Drops the entries for which `remove` is true.
    void Remove(const std::function<bool(const Json&)>& remove) const {
        Json tokens = Read();
        Json kept = Json::array();
        for (auto& info : tokens)
            if (!remove(info)) kept.push_back(std::move(info));
        Write(kept);
    }

private:
    std::string _path;
};

JavaObject MakeList(Json tokens) {
    const auto infos = std::make_shared<const Json>(std::move(tokens));
    return JavaObject({"java.util.ArrayList",
                       {{"size", [infos](const JavaArguments&) { return JavaValue(infos->size()); }},
                        {"get", [infos](const JavaArguments& arguments) {
                             const auto index = arguments.at(0).As<std::int64_t>();
                             if (index < 0 || static_cast<std::size_t>(index) >= infos->size())
                                 throw JavaException("java.lang.IndexOutOfBoundsException");
                             return JavaValue(MakeInfo(infos->at(static_cast<std::size_t>(index))));
                         }}}});
}

/// Every entry that was read is written back as it was, apart from the change.
JavaObject MakeAggregator(const JavaArguments& arguments) {
    const auto context = arguments.at(0).As<JavaObject>();
    if (!context) throw JavaException("java.lang.NullPointerException: context");
    const std::string folder = context.Call<JavaObject>("getFilesDir").Call<std::string>("getAbsolutePath");
    const auto file = std::make_shared<const TokenFile>(base::JoinPath(folder, kFileName));
    const auto lock = [] { return std::unique_lock(base::Global<FileLock>()); };

    JavaMethods methods;
    methods["get"] = [file, lock](const JavaArguments&) {
        const auto held = lock();
        return JavaValue(MakeList(file->Read()));
    };
    methods["save"] = [file, lock](const JavaArguments& saved) {
        const auto info = saved.at(0).As<JavaObject>();
        if (!info) throw JavaException("java.lang.NullPointerException: info");
        Json entry = ParseInfo(info.Call<JavaObject>("toJson").Call<std::string>("toString"));
        const std::int64_t id = AccountIdOf(entry);
        const auto held = lock();
        Json tokens = file->Read();
        bool replaced = false;
        for (auto& stored : tokens) {
            if (replaced || AccountIdOf(stored) != id) continue;
            stored = entry;
            replaced = true;
        }
        if (!replaced) tokens.push_back(std::move(entry));
        file->Write(tokens);
        return JavaValue();
    };
    methods["delete"] = [file, lock](const JavaArguments& deleted) {
        const auto id = deleted.at(0).As<std::int64_t>();
        const auto held = lock();
        file->Remove([id](const Json& info) { return AccountIdOf(info) == id; });
        return JavaValue();
    };
    methods["deleteAll"] = [file, lock](const JavaArguments&) {
        const auto held = lock();
        // Read first, as every other write does, so that a file that cannot be read is set aside, not overwritten.
        file->Remove([](const Json&) { return true; });
        return JavaValue();
    };
    methods["close"] = Returning({});
    return JavaObject({kAggregatorClass, std::move(methods)});
}

}  // namespace

void Install(JavaRuntime& runtime) {
    runtime.Define(kAggregatorClass, {{std::string(JavaClass::kConstructor), MakeAggregator}});
    runtime.Define(kInfoClass, {{"Parse", [](const JavaArguments& arguments) {
                                     const auto text = arguments.at(0).As<JavaString>();
                                     if (!text) throw JavaException("java.lang.NullPointerException: json");
                                     return JavaValue(MakeInfo(ParseInfo(*text)));
                                 }}});
}

}  // namespace android::SignOnPlugIn
