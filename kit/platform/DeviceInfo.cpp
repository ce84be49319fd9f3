#include "kit/platform/DeviceInfo.h"

#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/platform/DeviceReading.h"
#include "kit/platform/sources/DeviceInfoEngineAndroid.h"

namespace Qorva {
namespace {

using detail::DeviceState;
using detail::Rule;
using Cache = detail::DeviceInfoCache;
using Text = DeviceInfoBase::Text;

constexpr const char* kUnknown = DeviceInfoConstants::UnknownValue;

constexpr Rule<Text> kNotNull{[](const Text& text) { return text.has_value(); }, "null"};
constexpr Rule<Text> kNotEmpty{[](const Text& text) { return !IsNullOrEmpty(text); }, "null or empty value"};
template <typename T>
constexpr Rule<T> kHasValue{[](const T& value) { return value != T::NoValue; }, "no value"};
template <typename T>
constexpr Rule<T> kNotNegative{[](const T& value) { return value >= 0; }, "negative value"};

template <typename TLogName, typename TRead, typename TAnswer = std::invoke_result_t<TRead, DeviceInfoBase&>>
auto Read(std::string_view name, TRead read, Rule<TAnswer> rule = {}) {
    return detail::DeviceReading<TAnswer>(Log<TLogName>::Instance(), name, read, rule);
}

}  // namespace

DeviceState::DeviceState() {
    auto& types = ReflectionHelper::Types();
    if (!types.Contains(DeviceInfoEngineAndroid::kTypeName)) types.Register<DeviceInfoEngineAndroid, DeviceInfoBase>();
    types.RegisterFunction<std::string()>(DeviceInfo::kTypeName, "DeviceName", DeviceInfo::DeviceName);
}

std::shared_ptr<DeviceInfoBase> DeviceInfo::BaseInstance() {
    auto& source = DeviceState::Get().source;
    if (auto existing = source.Get()) return existing;
    const auto created = CreateDefault();
    return source.With([&](auto& kept) { return kept = kept ? kept : created; });
}

std::shared_ptr<DeviceInfoBase> DeviceInfo::CreateDefault() {
    DeviceState::Get();  // Registers the Android source.
    auto source = ReflectionHelper::TryResolve<DeviceInfoBase>(DeviceInfoEngineAndroid::kTypeName);
    if (!source) {
        Log<DeviceInfoLog>::Warn("Attempt to reflect {0} failed.  Returning DeviceInfoDefault.",
                                 DeviceInfoEngineAndroid::kTypeName);
        source = std::make_shared<DeviceInfoDefault>();
    }
    Log<DeviceInfoLog>::Trace("DeviceInfo instance created: {0}.", source->TypeName());
    if (std::dynamic_pointer_cast<DeviceInfoDefault>(source))
        Log<DeviceInfoLog>::Warn(
            "Running on an unrecognized platform for DeviceInfo.  Using the default implementation; "
            "some values returned by DeviceInfo will be inaccurate.");
    return source;
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::PersistentDataPath() {
    return Read<TLogName>("PersistentDataPath", &DeviceInfoBase::PersistentDataPath, kNotNull)
        .KeptForGood(&Cache::persistentDataPath, "");
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::DeviceUniqueIdentifier() {
    return Read<TLogName>("DeviceUniqueIdentifier", &DeviceInfoBase::DeviceUniqueIdentifier, kNotEmpty)
        .KeptForGood(&Cache::deviceUniqueIdentifier, kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::AndroidId() {
    return Read<TLogName>("AndroidId", &DeviceInfoBase::AndroidId, kNotNull)
        .Cached(&Cache::androidId)
        .value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::CarrierName() {
    return Read<TLogName>("CarrierName", &DeviceInfoBase::CarrierName, kNotNull)
        .Cached(&Cache::carrierName)
        .value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::Manufacturer() {
    return Read<TLogName>("Manufacturer", &DeviceInfoBase::Manufacturer, kNotNull)
        .Cached(&Cache::manufacturer)
        .value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::DeviceModel() {
    return Read<TLogName>("DeviceModel", &DeviceInfoBase::DeviceModel, kNotNull)
        .Cached(&Cache::deviceModel)
        .value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::OperatingSystem() {
    return Read<TLogName>("OperatingSystem", &DeviceInfoBase::OperatingSystem, kNotNull)
        .Cached(&Cache::operatingSystem)
        .value_or(kUnknown);
}

template <typename TLogName>
std::optional<Version> DeviceFacade<TLogName>::OperatingSystemVersion() {
    return Read<TLogName>("OperatingSystemVersion", &DeviceInfoBase::OperatingSystemVersion)
        .Cached(&Cache::operatingSystemVersion);
}

template <typename TLogName>
Platform DeviceFacade<TLogName>::Platform() {
    return Read<TLogName>("Platform", &DeviceInfoBase::Platform, kHasValue<Qorva::Platform>)
        .Cached(&Cache::platform)
        .value_or(Qorva::Platform::Unknown);
}

template <typename TLogName>
FormFactor DeviceFacade<TLogName>::FormFactor() {
    const auto read = [](DeviceInfoBase& source) {
        const auto isTablet = OverrideIsTablet();
        return !isTablet ? source.FormFactor() : *isTablet ? Qorva::FormFactor::Tablet : Qorva::FormFactor::Phone;
    };
    return Read<TLogName>("FormFactor", read, kHasValue<Qorva::FormFactor>)
        .Cached(&Cache::formFactor)
        .value_or(Qorva::FormFactor::Unknown);
}

template <typename TLogName>
ClientId DeviceFacade<TLogName>::ClientId() {
    return Read<TLogName>("ClientId", &DeviceInfoBase::ClientId, kHasValue<Qorva::ClientId>)
        .Cached(&Cache::clientId)
        .value_or(Qorva::ClientId::Unknown);
}

template <typename TLogName>
ClientId DeviceFacade<TLogName>::GetClientId() {
    return Read<TLogName>("ClientId", &DeviceInfoBase::GetClientId, kHasValue<Qorva::ClientId>)
        .Cached(&Cache::clientId)
        .value_or(Qorva::ClientId::Unknown);
}

template <typename TLogName>
double DeviceFacade<TLogName>::DeviceMemoryMB() {
    return Read<TLogName>("DeviceMemoryMB", &DeviceInfoBase::DeviceMemoryMB, kNotNegative<double>)
        .Cached(&Cache::deviceMemoryMB)
        .value_or(0);
}

template <typename TLogName>
int DeviceFacade<TLogName>::ScreenWidth() {
    return Read<TLogName>("ScreenWidth", &DeviceInfoBase::ScreenWidth, kNotNegative<int>)
        .CachedIfPositive(&Cache::screenWidth);
}

template <typename TLogName>
int DeviceFacade<TLogName>::ScreenHeight() {
    return Read<TLogName>("ScreenHeight", &DeviceInfoBase::ScreenHeight, kNotNegative<int>)
        .CachedIfPositive(&Cache::screenHeight);
}

template <typename TLogName>
double DeviceFacade<TLogName>::ScreenDpi() {
    return Read<TLogName>("ScreenDpi", &DeviceInfoBase::ScreenDpi, kNotNegative<double>)
        .CachedIfPositive(&Cache::screenDpi);
}

template <typename TLogName>
TriState DeviceFacade<TLogName>::AreRemoteNotificationsEnabled() {
    return Read<TLogName>("AreRemoteNotificationsEnabled", &DeviceInfoBase::AreRemoteNotificationsEnabled)
        .Traced()
        .value_or(TriState::Unknown);
}

template <typename TLogName>
TriState DeviceFacade<TLogName>::AreNotificationsDisplayed() {
    return Read<TLogName>("AreNotificationsDisplayed", &DeviceInfoBase::AreNotificationsDisplayed)
        .Traced()
        .value_or(TriState::Unknown);
}

template <typename TLogName>
TriState DeviceFacade<TLogName>::IsAdTrackingEnabled() {
    return Read<TLogName>("IsAdTrackingEnabled", &DeviceInfoBase::IsAdTrackingEnabled)
        .Traced()
        .value_or(TriState::Unknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::GoogleAdvertisingId() {
    return Read<TLogName>("GoogleAdvertisingId", &DeviceInfoBase::GoogleAdvertisingId, kNotNull)
        .Traced()
        .value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::ConnectionType() {
    return Read<TLogName>("ConnectionType", &DeviceInfoBase::ConnectionType, kNotEmpty).Traced().value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::LocaleCode() {
    return Read<TLogName>("LocaleCode", &DeviceInfoBase::LocaleCode, kNotEmpty).Traced().value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::TimeZone() {
    return Read<TLogName>("TimeZone", &DeviceInfoBase::TimeZone, kNotEmpty).Traced().value_or(kUnknown);
}

template <typename TLogName>
std::string DeviceFacade<TLogName>::DeviceName() {
    return Read<TLogName>("DeviceName", &DeviceInfoBase::DeviceName, kNotNull).Ask().value_or(kUnknown);
}

template <typename TLogName>
double DeviceFacade<TLogName>::CurrentMemoryMB() {
    return Read<TLogName>("CurrentMemoryMB", &DeviceInfoBase::CurrentMemoryMB, kNotNegative<double>)
        .Traced()
        .value_or(0);
}

template <typename TLogName>
double DeviceFacade<TLogName>::RemainingMemoryMB() {
    return Read<TLogName>("RemainingMemoryMB", &DeviceInfoBase::RemainingMemoryMB).Traced().value_or(0);
}

template <typename TLogName>
std::optional<bool> DeviceFacade<TLogName>::OverrideIsTablet() {
    return DeviceState::Get().overrideIsTablet.Get();
}

template <typename TLogName>
void DeviceFacade<TLogName>::SetOverrideIsTablet(std::optional<bool> isTablet) {
    auto& state = DeviceState::Get();
    state.overrideIsTablet.Set(isTablet);
    state.cache.With([](Cache& cache) {
        cache.formFactor.reset();
        ++cache.generation;
    });
    Log<TLogName>::Trace("{0}.OverrideIsTablet set to {1}.", DeviceInfo::BaseInstance()->TypeName(), isTablet);
}

template <typename TLogName>
void DeviceFacade<TLogName>::InitializeWithCustomImplementation(std::shared_ptr<DeviceInfoBase> newValue) {
    if (!Preconditions::NotNull(newValue, "newValue")) return;
    DeviceState::Get().source.Set(newValue);
    ClearCache();
    Log<TLogName>::Trace("DeviceInfo instance initialized as: {0}.", newValue->TypeName());
}

template <typename TLogName>
void DeviceFacade<TLogName>::InitCachedValues() {
    PersistentDataPath();
    DeviceUniqueIdentifier();
    ScreenWidth();
    ScreenHeight();
    ScreenDpi();
}

template <typename TLogName>
void DeviceFacade<TLogName>::ClearCache() {
    DeviceState::Get().cache.With([](Cache& cache) { cache = {.generation = cache.generation + 1}; });
}

template <typename TLogName>
void DeviceFacade<TLogName>::Reset() {
    DeviceState::Get().source.Set(nullptr);
    ClearCache();
}

template class DeviceFacade<DeviceInfoLog>;
template class DeviceFacade<DeviceInformation>;

}  // namespace Qorva
