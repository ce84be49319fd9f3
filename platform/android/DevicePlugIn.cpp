#include "platform/android/DevicePlugIn.h"

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/process/Host.h"
#include "base/values/Guid.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/storage/DamagedFile.h"
#include "platform/engine/web/Reachability.h"

namespace android::DevicePlugIn {
namespace {

using engine::SystemInfo;

/// How a method hands its value over: as it is, or in one field of a result object.
enum class Kind { Plain, Bool, Double, String };

struct Value {
    std::string_view name;
    Kind kind;
    JavaValue (*find)();
};

JavaValue FindAndroidId() {
    constexpr std::size_t kDigits = 16;
    // The file is written in the background, so the id is kept here for the calls that come before it is on disk.
    struct KnownId : std::mutex {
        std::optional<std::string> id;
    };
    auto& known = base::Global<KnownId>();
    const std::lock_guard lock(known);
    if (known.id) return *known.id;

    const std::string path = base::JoinPath(engine::Application::Folders().persistentData, "android-id");
    engine::ReadOrSetAside(path, "The device's id", [&](const std::string& id) {
        if (id.size() != kDigits || id.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw base::Exception("It is not 16 hexadecimal digits.");
        known.id = id;
    });
    if (known.id) return *known.id;
    known.id = base::Guid::New().ToString("N").substr(kDigits);
    engine::SaveInBackground(path, *known.id, "The device's id");
    return *known.id;
}

JavaValue FindConnectionType() {
    switch (engine::InternetReachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "mobile";
        default: return "none";
    }
}

template <auto Field>
JavaValue FromSystemInfo() {
    const auto value = SystemInfo::Get().*Field;
    if constexpr (std::is_arithmetic_v<decltype(value)>)
        return static_cast<double>(value);
    else
        return value;
}

constexpr Value kValues[] = {
    {"AreRemoteNotificationsEnabled", Kind::Bool, [] { return JavaValue(false); }},
    {"AreNotificationsDisplayed", Kind::String, [] { return JavaValue("False"); }},
    {"CarrierName", Kind::String, [] { return JavaValue("Unknown"); }},
    {"ConnectionType", Kind::String, FindConnectionType},
    {"IsAdTrackingEnabled", Kind::Bool, [] { return JavaValue(false); }},
    {"AndroidId", Kind::String, FindAndroidId},
    {"GoogleAdvertisingId", Kind::String, [] { return JavaValue(); }},
    {"LocaleCode", Kind::Plain, [] { return JavaValue(base::ReplaceAll(SystemInfo::Get().locale, "_", "-")); }},
    {"TimeZone", Kind::Plain, [] { return JavaValue(base::LocalTimeZoneId()); }},
    {"IsTablet", Kind::Bool, [] { return JavaValue(false); }},
    {"OperatingSystem", Kind::Plain, FromSystemInfo<&SystemInfo::operatingSystem>},
    {"Manufacturer", Kind::Plain, [] { return JavaValue("Generic"); }},
    {"DeviceModel", Kind::Plain, FromSystemInfo<&SystemInfo::deviceModel>},
    {"DeviceName", Kind::String, FromSystemInfo<&SystemInfo::deviceName>},
    {"DeviceMemoryMB", Kind::Double, FromSystemInfo<&SystemInfo::systemMemoryMB>},
    {"CurrentMemoryMB", Kind::Double, [] { return JavaValue(base::ResidentMemoryMB()); }},
    {"RemainingMemoryMB", Kind::Double, [] { return JavaValue(base::AvailableMemoryMB()); }},
    {"ScreenHeight", Kind::Double, FromSystemInfo<&SystemInfo::screenHeight>},
    {"ScreenWidth", Kind::Double, FromSystemInfo<&SystemInfo::screenWidth>},
    {"ScreenDpi", Kind::Double, FromSystemInfo<&SystemInfo::screenDpi>},
};

/// A failure is told in "exceptionString", and leaves the value's field as it began.
JavaObject MakeResult(Kind kind, const JavaMethod& answer) {
    JavaInstance result{
        .className = std::string(kClassName) + "$Result",
        .fields = {{"exceptionString", {}}, {"boolResult", false}, {"doubleResult", 0.0}, {"stringResult", {}}}};
    const char* field = kind == Kind::Bool ? "boolResult" : kind == Kind::Double ? "doubleResult" : "stringResult";
    try {
        result.fields[field] = answer({});
    } catch (...) {
        result.fields["exceptionString"] = base::Describe(std::current_exception());
    }
    return JavaObject(std::move(result));
}

void Define(JavaRuntime& runtime, const Value& value, JavaMethod answer) {
    if (value.kind != Kind::Plain)
        answer = [kind = value.kind, answer](const JavaArguments&) { return MakeResult(kind, answer); };
    runtime.Define(kClassName, {{std::string(kMethodPrefix).append(value.name), std::move(answer)}});
}

}  // namespace

void Install(JavaRuntime& runtime) {
    runtime.Define(kClassName, {{std::string(JavaClass::kConstructor), Returning(JavaObject({kClassName}))}});
    for (const Value& value : kValues) Define(runtime, value, [&value](const JavaArguments&) { return value.find(); });
}

void SetAnswer(std::string_view valueName, JavaMethod answer) {
    const auto value = std::ranges::find(kValues, valueName, &Value::name);
    if (value == std::end(kValues)) throw base::ArgumentException("The plug-in has no value " + std::string(valueName));
    Define(JavaRuntime::Current(), *value, std::move(answer));
}

}  // namespace android::DevicePlugIn
