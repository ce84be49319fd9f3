#include "platform/android/SystemClasses.h"

#include "base/files/Files.h"
#include "platform/engine/Application.h"

namespace android::SystemClasses {
namespace {

JavaValue GetFilesDir(const JavaArguments&) {
    const std::string path = base::JoinPath(engine::Application::Folders().persistentData, "files");
    base::CreateFolder(path);
    return JavaObject({"java.io.File", {{"getAbsolutePath", Returning(path)}}});
}

JavaObject MakeActivity() {
    const JavaObject context({"android.content.Context", {{"getFilesDir", GetFilesDir}}});
    return JavaObject(
        {"android.app.Activity", {{"getFilesDir", GetFilesDir}, {"getApplicationContext", Returning(context)}}});
}

template <typename T>
JavaObject MakeEnumeration(std::vector<T> items, JavaObject (*convert)(const T&)) {
    const auto rest = std::make_shared<std::vector<T>>(items.rbegin(), items.rend());
    const auto next = [rest, convert](const JavaArguments&) {
        if (rest->empty()) throw JavaException("java.util.NoSuchElementException");
        JavaObject element = convert(rest->back());
        rest->pop_back();
        return element;
    };
    return JavaObject(
        {"java.util.Enumeration",
         {{"hasMoreElements", [rest](const JavaArguments&) { return !rest->empty(); }}, {"nextElement", next}}});
}

JavaObject MakeAddress(const base::IpAddress& address) {
    return JavaObject({address.family == base::AddressFamily::IPv4 ? "java.net.Inet4Address" : "java.net.Inet6Address",
                       {{"isLinkLocalAddress", Returning(address.IsLinkLocal())}}});
}

JavaObject MakeInterface(const base::NetworkInterface& link) {
    const auto addresses = [link](const JavaArguments&) { return MakeEnumeration(link.addresses, MakeAddress); };
    return JavaObject({kNetworkInterface,
                       {{"isLoopback", Returning(link.isLoopback)},
                        {"isPointToPoint", Returning(link.isPointToPoint)},
                        {"isUp", Returning(link.isUp)},
                        {"isVirtual", Returning(base::Contains(link.name, ":"))},
                        {"getInetAddresses", addresses}}});
}

}  // namespace

void Install(JavaRuntime& runtime) {
    runtime.Define(kEngine, {{"getCurrentActivity", Returning(MakeActivity())}});
    SetPlayServicesAvailable(false, runtime);
    SetNetworkInterfaces(base::ListNetworkInterfaces, runtime);
}

void SetPlayServicesAvailable(bool available, JavaRuntime& runtime) {
    constexpr int kSuccess = 0;
    constexpr int kServiceMissing = 1;
    const JavaObject availability(
        {kPlayServices, {{"isGooglePlayServicesAvailable", Returning(available ? kSuccess : kServiceMissing)}}});
    runtime.Define(kPlayServices, {{"getInstance", Returning(availability)}});
}

void SetNetworkInterfaces(std::function<std::vector<base::NetworkInterface>()> list, JavaRuntime& runtime) {
    const auto enumerate = [list](const JavaArguments&) { return MakeEnumeration(list(), MakeInterface); };
    runtime.Define(kNetworkInterface, {{"getNetworkInterfaces", enumerate}});
}

}  // namespace android::SystemClasses
