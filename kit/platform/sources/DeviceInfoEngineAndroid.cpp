#include "kit/platform/sources/DeviceInfoEngineAndroid.h"

#include "base/files/Files.h"
#include "base/values/Saturate.h"
#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/logger/Log.h"
#include "kit/platform/DeviceInformation.h"
#include "platform/android/DevicePlugIn.h"
#include "platform/android/SystemClasses.h"

namespace Qorva {
namespace {

using android::JavaObject;
using AndroidLog = Log<DeviceInfoEngineAndroid>;
using Text = DeviceInfoBase::Text;

std::string MethodOf(std::string_view valueName) {
    return std::string(android::DevicePlugIn::kMethodPrefix).append(valueName);
}

template <typename T>
T CallPlugIn(std::string_view valueName) {
    const android::JavaClass plugInClass(android::DevicePlugIn::kClassName);
    const JavaObject plugIn = plugInClass.New();
    return plugInClass.CallStatic<T>(MethodOf(valueName));
}

/// The plug-in's own failure is logged, and the value is read all the same.
template <typename T>
T ReadResult(std::string_view valueName) {
    const auto result = CallPlugIn<JavaObject>(valueName);
    if (const auto failure = result.Get<Text>("exceptionString"); !IsNullOrEmpty(failure))
        AndroidLog::Error("Exception in Java method {0}\n{1}", MethodOf(valueName), failure);
    return result.Get<T>(std::is_same_v<T, bool>     ? "boolResult"
                         : std::is_same_v<T, double> ? "doubleResult"
                                                     : "stringResult");
}

TriState ToTriState(bool value) {
    return value ? TriState::True : TriState::False;
}

bool ArePlayServicesAvailable() {
    try {
        const auto api =
            android::JavaClass(android::SystemClasses::kPlayServices).CallStatic<JavaObject>("getInstance");
        return api.Call<int>("isGooglePlayServicesAvailable", android::CurrentActivity()) == 0;
    } catch (const android::JavaException&) {
        return false;
    }
}

bool HasAdvertisingValue(std::string_view valueName) {
    if (ArePlayServicesAvailable()) return DeviceInformation::Get()->GetClientId() != ClientId::Kindle;
    AndroidLog::Info("{0} called while Google Play Services are not available.", valueName);
    return false;
}

bool IsWritable(const std::string& folder, const std::string& engineFolder) {
    try {
        constexpr std::string_view kProbe = "test";
        const std::string probe = base::JoinPath(folder, "ec4b297d59178d25616a06de5d8aa5ed.txt");
        base::File(probe, base::FileMode::Create, base::FileAccess::Write).Write(kProbe);
        // Looked up by name, through the helper that registers the profiler's functions before it looks.
        if (const auto registerWrite =
                ReflectionHelper::TryResolveStaticMethod<void(const std::string&, std::uint64_t)>(
                    StorageProfiler::kTypeName, "RegisterStorageOutputTransfer"))
            registerWrite(probe, kProbe.size());
        base::DeleteFile(probe);
        return true;
    } catch (...) {
        AndroidLog::Warn(std::current_exception(),
                         "Exception while attempting to write to internal files directory.  "
                         "Defaulting to Application.persistentDataPath: {0}",
                         engineFolder);
        return false;
    }
}

std::string InternalFolderOr(const std::string& engineFolder) {
    try {
        const auto path = android::CurrentActivity().Call<JavaObject>("getFilesDir").Call<Text>("getAbsolutePath");
        if (!IsNullOrEmpty(path)) return *path;
        AndroidLog::Warn(
            "getFilesDir().getAbsolutePath() return null or empty.  Using Application.persistentDataPath: {0}",
            engineFolder);
    } catch (const base::Exception&) {
        AndroidLog::Warn(std::current_exception(),
                         "Exception while getting the Android file directory.  "
                         "Defaulting to Application.persistentDataPath: {0}",
                         engineFolder);
    }
    return engineFolder;
}

}  // namespace

Text DeviceInfoEngineAndroid::PersistentDataPath() {
    const std::string engineFolder = *DeviceInfoEngineCommon::PersistentDataPath();
    if (IsWritable(engineFolder, engineFolder)) return engineFolder;

    const std::string internalFolder = InternalFolderOr(engineFolder);
    if (internalFolder.empty()) return engineFolder;
    if (IsWritable(internalFolder, engineFolder)) {
        AndroidLog::Info("Using the internal file directory for DeviceInfo.PersistentDataPath: {0}", internalFolder);
        return internalFolder;
    }
    AndroidLog::Warn(
        "Error while attempting to write to internal files directory.  "
        "Defaulting to Application.persistentDataPath: {0}",
        engineFolder);
    return engineFolder;
}

TriState DeviceInfoEngineAndroid::AreNotificationsDisplayed() {
    const std::string answer = ReadResult<Text>("AreNotificationsDisplayed").value_or("");
    return base::ParseEnum<TriState>(answer, base::LetterCase::Ignore).value_or(TriState::Unknown);
}

TriState DeviceInfoEngineAndroid::IsAdTrackingEnabled() {
    return ToTriState(HasAdvertisingValue("IsAdTrackingEnabled") && ReadResult<bool>("IsAdTrackingEnabled"));
}

Text DeviceInfoEngineAndroid::GoogleAdvertisingId() {
    if (!HasAdvertisingValue("GoogleAdvertisingId")) return DeviceInfoConstants::UnknownValue;
    return ReadResult<Text>("GoogleAdvertisingId");
}

Text DeviceInfoEngineAndroid::TimeZone() {
    const auto zone = CallPlugIn<Text>("TimeZone");
    return IsNullOrEmpty(zone) ? DeviceInfoConstants::UnknownValue : zone;
}

FormFactor DeviceInfoEngineAndroid::FormFactor() {
    return ReadResult<bool>("IsTablet") ? Qorva::FormFactor::Tablet : Qorva::FormFactor::Phone;
}

ClientId DeviceInfoEngineAndroid::ClientId() {
    return IsMadeByAmazon() ? Qorva::ClientId::Kindle : DeviceInfoEngineCommon::ClientId();
}

Platform DeviceInfoEngineAndroid::Platform() {
    return IsMadeByAmazon() ? Qorva::Platform::Amazon : Qorva::Platform::Android;
}

bool DeviceInfoEngineAndroid::IsMadeByAmazon() {
    const Text manufacturer = Manufacturer();
    if (!manufacturer) throw base::NullReferenceException("The device names no manufacturer.");
    return base::Contains(base::ToLower(*manufacturer), "amazon");
}

TriState DeviceInfoEngineAndroid::AreRemoteNotificationsEnabled() {
    return ToTriState(ReadResult<bool>("AreRemoteNotificationsEnabled"));
}

Text DeviceInfoEngineAndroid::CarrierName() {
    return ReadResult<Text>("CarrierName");
}

Text DeviceInfoEngineAndroid::ConnectionType() {
    return ReadResult<Text>("ConnectionType");
}

Text DeviceInfoEngineAndroid::AndroidId() {
    return ReadResult<Text>("AndroidId");
}

Text DeviceInfoEngineAndroid::DeviceName() {
    return ReadResult<Text>("DeviceName");
}

Text DeviceInfoEngineAndroid::LocaleCode() {
    return CallPlugIn<Text>("LocaleCode");
}

Text DeviceInfoEngineAndroid::OperatingSystem() {
    return CallPlugIn<Text>("OperatingSystem");
}

Text DeviceInfoEngineAndroid::Manufacturer() {
    return CallPlugIn<Text>("Manufacturer");
}

Text DeviceInfoEngineAndroid::DeviceModel() {
    return CallPlugIn<Text>("DeviceModel");
}

double DeviceInfoEngineAndroid::DeviceMemoryMB() {
    return ReadResult<double>("DeviceMemoryMB");
}

double DeviceInfoEngineAndroid::CurrentMemoryMB() {
    return ReadResult<double>("CurrentMemoryMB");
}

double DeviceInfoEngineAndroid::RemainingMemoryMB() {
    return ReadResult<double>("RemainingMemoryMB");
}

double DeviceInfoEngineAndroid::ScreenDpi() {
    return ReadResult<double>("ScreenDpi");
}

int DeviceInfoEngineAndroid::ScreenHeight() {
    return base::SaturatingCast<int>(ReadResult<double>("ScreenHeight"));
}

int DeviceInfoEngineAndroid::ScreenWidth() {
    return base::SaturatingCast<int>(ReadResult<double>("ScreenWidth"));
}

}  // namespace Qorva
