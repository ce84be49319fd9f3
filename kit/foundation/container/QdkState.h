// The tables behind the builder and the container. For the container's own sources only.
#pragma once

#include <map>

#include "base/types/TypeName.h"
#include "base/values/OrderedMap.h"
#include "kit/foundation/container/Qdk.h"

namespace Qorva {

namespace detail {

class ServiceKey {
public:
    ServiceKey(const std::type_info& type) : _type(&type) {}

    std::string ToString() const { return base::ShortNameOf(*_type); }
    bool operator==(const ServiceKey& other) const { return *_type == *other._type; }
    bool operator<(const ServiceKey& other) const { return _type->before(*other._type); }
    const std::type_info& Type() const { return *_type; }

private:
    const std::type_info* _type;
};

}  // namespace detail

struct Qdk::Registrations {
    using Key = detail::ServiceKey;
    using Instance = detail::ServiceInstance;

    base::OrderedMap<Key, std::function<Instance(const Initializer&)>> factories;
    std::map<Key, std::vector<std::function<Instance(const Initializer&, const Instance&)>>> decorators;
    std::map<Key, std::vector<std::function<void()>>> disposalActions;
};

struct Qdk::State : Registrations {
    explicit State(const Registrations& registrations) : Registrations(registrations) {}
    ~State() { Release(); }

    Instance Create(Key key, const Initializer& initializer);
    void Dispose();
    /// Lets go of the services, newest first.
    void Release();

    std::map<Key, Instance> instances;
    std::vector<Key> createdOrder;
    /// The types whose factories are running.
    std::vector<Key> cycleStack;
    bool disposing = false;
};

}  // namespace Qorva
