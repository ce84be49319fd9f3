// The bridge to the phone's Java side: classes, objects, methods and fields that are reached by name.
//
//     const auto answer = JavaClass("com.example.Oracle").CallStatic<JavaObject>("ask", "Why?");
//     const auto text = answer.Get<JavaString>("text");
//
// There is no Java here. The classes are C++, defined through JavaRuntime.h. Any thread may call, and no lock is held
// while a method runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Numbers.h"

namespace android {

/// For a class, method or field that is missing, a value of another type than was asked for, and the use of null.
using JavaException = base::NamedException<"JavaException">;

/// A Java string may be null.
using JavaString = std::optional<std::string>;

class JavaValue;
struct JavaInstance;
using JavaArguments = std::vector<JavaValue>;

/// A reference, which may be null. The object is released with its last reference.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(JavaInstance instance);

    explicit operator bool() const { return _instance != nullptr; }
    bool IsInstanceOf(std::string_view className) const;

    template <typename T = void, typename... Args>
    T Call(std::string_view method, Args&&... arguments) const;
    template <typename T>
    T Get(std::string_view field) const;

private:
    JavaValue Invoke(std::string_view method, const JavaArguments& arguments) const;
    const JavaValue& Field(std::string_view name) const;
    const JavaInstance& Instance() const;

    std::shared_ptr<const JavaInstance> _instance;
};

class JavaValue {
public:
    /// Null, which is also what a method without a result returns.
    JavaValue() = default;
    template <std::same_as<bool> T>  // A template, so that pointers do not convert.
    JavaValue(T value) : _data(value) {}
    template <base::Integer T>
    JavaValue(T value) : _data(static_cast<std::int64_t>(value)) {}
    JavaValue(double value) : _data(value) {}
    JavaValue(const char* value) : _data(std::string(value)) {}
    JavaValue(std::string value) : _data(std::move(value)) {}
    JavaValue(const JavaString& value) : JavaValue(value ? JavaValue(*value) : JavaValue()) {}
    JavaValue(JavaObject value) : _data(std::move(value)) {}

    /// `T` is void, bool, an integer type, double, std::string, JavaString or JavaObject.
    template <typename T>
    T As() const {
        if constexpr (std::is_same_v<T, JavaString>) {
            const auto* object = std::get_if<JavaObject>(&_data);
            return object && !*object ? JavaString() : As<std::string>();
        } else if constexpr (!std::is_void_v<T>) {
            const auto* held = std::get_if<std::conditional_t<base::Integer<T>, std::int64_t, T>>(&_data);
            if (!held) throw JavaException("java.lang.ClassCastException");
            return static_cast<T>(*held);
        }
    }

private:
    std::variant<JavaObject, bool, std::int64_t, double, std::string> _data;
};

class JavaClass {
public:
    /// Throws JavaException when there is no such class.
    explicit JavaClass(std::string name);

    template <typename... Args>
    JavaObject New(Args&&... arguments) const {
        return CallStatic<JavaObject>(kConstructor, std::forward<Args>(arguments)...);
    }

    template <typename T = void, typename... Args>
    T CallStatic(std::string_view method, Args&&... arguments) const {
        return Invoke(method, {JavaValue(std::forward<Args>(arguments))...}).template As<T>();
    }

    /// The static method that New() calls.
    static constexpr std::string_view kConstructor = "<init>";

private:
    JavaValue Invoke(std::string_view method, const JavaArguments& arguments) const;

    std::string _name;
};

/// The activity that the engine runs in. It has getApplicationContext() and getFilesDir().
JavaObject CurrentActivity();

template <typename T, typename... Args>
T JavaObject::Call(std::string_view method, Args&&... arguments) const {
    return Invoke(method, {JavaValue(std::forward<Args>(arguments))...}).template As<T>();
}

template <typename T>
T JavaObject::Get(std::string_view field) const {
    return Field(field).As<T>();
}

}  // namespace android
