#include "platform/android/JavaBridge.h"

#include "base/text/Format.h"
#include "platform/android/SystemClasses.h"

namespace android {
namespace {

const auto& Member(const auto& members, std::string_view kind, std::string_view className, std::string_view name) {
    const auto found = members.find(name);
    if (found == members.end())
        throw JavaException(base::Format("java.lang.NoSuch{0}Error: {1}.{2}", kind, className, name));
    return found->second;
}

}  // namespace

JavaObject::JavaObject(JavaInstance instance) : _instance(std::make_shared<const JavaInstance>(std::move(instance))) {}

bool JavaObject::IsInstanceOf(std::string_view className) const {
    return _instance && _instance->className == className;
}

JavaValue JavaObject::Invoke(std::string_view method, const JavaArguments& arguments) const {
    return Member(Instance().methods, "Method", Instance().className, method)(arguments);
}

const JavaValue& JavaObject::Field(std::string_view name) const {
    return Member(Instance().fields, "Field", Instance().className, name);
}

const JavaInstance& JavaObject::Instance() const {
    if (!_instance) throw JavaException("java.lang.NullPointerException");
    return *_instance;
}

JavaClass::JavaClass(std::string name) : _name(std::move(name)) {
    JavaRuntime::Current().Find(_name);
}

JavaValue JavaClass::Invoke(std::string_view method, const JavaArguments& arguments) const {
    const auto methods = JavaRuntime::Current().Find(_name);
    return Member(*methods, "Method", _name, method)(arguments);
}

JavaObject CurrentActivity() {
    return JavaClass(SystemClasses::kEngine).CallStatic<JavaObject>("getCurrentActivity");
}

}  // namespace android
