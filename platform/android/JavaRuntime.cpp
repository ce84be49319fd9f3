#include "platform/android/JavaRuntime.h"

#include "base/process/Global.h"
#include "platform/android/DevicePlugIn.h"
#include "platform/android/SignOnPlugIn.h"
#include "platform/android/SystemClasses.h"

namespace android {

JavaMethod Returning(JavaValue value) {
    return [value = std::move(value)](const JavaArguments&) { return value; };
}

JavaRuntime& JavaRuntime::Current() {
    return base::Global<JavaRuntime>();
}

JavaRuntime::JavaRuntime() {
    SystemClasses::Install(*this);
    DevicePlugIn::Install(*this);
    SignOnPlugIn::Install(*this);
}

void JavaRuntime::Define(const std::string& className, const JavaMethods& staticMethods) {
    JavaMethods methods = staticMethods;
    const std::lock_guard lock(_mutex);
    auto& defined = _classes[className];
    if (defined) methods.insert(defined->begin(), defined->end());
    defined = std::make_shared<const JavaMethods>(std::move(methods));
}

void JavaRuntime::Remove(const std::string& className) {
    const std::lock_guard lock(_mutex);
    _classes.erase(className);
}

std::shared_ptr<const JavaMethods> JavaRuntime::Find(const std::string& className) const {
    const std::lock_guard lock(_mutex);
    const auto found = _classes.find(className);
    if (found == _classes.end()) throw JavaException("java.lang.ClassNotFoundException: " + className);
    return found->second;
}

}  // namespace android
