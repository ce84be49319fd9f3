// The far side of the bridge: how a plug-in, or a test, defines classes and makes objects.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/android/JavaBridge.h"

namespace android {

using JavaMethod = std::function<JavaValue(const JavaArguments&)>;
using JavaMethods = std::map<std::string, JavaMethod, std::less<>>;

/// A method that always gives the same answer.
JavaMethod Returning(JavaValue value);

/// What a JavaObject refers to. State that changes is kept in what its methods capture.
struct JavaInstance {
    std::string className;
    JavaMethods methods;
    std::map<std::string, JavaValue, std::less<>> fields;
};

/// The loaded classes. Usable from any thread.
class JavaRuntime {
public:
    /// That of the process. It begins with the system's classes and the plug-ins.
    static JavaRuntime& Current();

    JavaRuntime();

    /// Adds the class if need be, and adds or replaces these static methods. See JavaClass::kConstructor.
    void Define(const std::string& className, const JavaMethods& staticMethods);
    void Remove(const std::string& className);

    /// The class's static methods as they are now. Throws JavaException when there is no such class.
    std::shared_ptr<const JavaMethods> Find(const std::string& className) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const JavaMethods>> _classes;
};

}  // namespace android
