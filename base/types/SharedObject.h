// The base of a type that lives in a shared_ptr and hands out shared_ptrs and weak_ptrs to itself:
//
//     class FileJobWorker final : public Disposable, public base::SharedObject<FileJobWorker> { ... };
//
// Use it in place of std::enable_shared_from_this. Such an object is neither copied nor moved: a copy would belong to
// no shared_ptr, so its shared_from_this() would throw std::bad_weak_ptr, and its weak_from_this() would be empty, so
// whatever it hands a callback that holds it weakly would never run. Deriving from it deletes both for every subclass.
#pragma once

#include <memory>

namespace base {

template <typename T>
class SharedObject : public std::enable_shared_from_this<T> {
public:
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

protected:
    SharedObject() = default;
    ~SharedObject() = default;
};

}  // namespace base
