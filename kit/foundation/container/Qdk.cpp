#include "kit/foundation/container/Qdk.h"

#include <ranges>

#include "kit/foundation/container/QdkState.h"
#include "kit/logger/Log.h"

namespace Qorva {
namespace {

using detail::ServiceInstance;
using detail::ServiceKey;

[[noreturn]] void ThrowNotRegistered(ServiceKey key) {
    throw base::Exception(
        base::Format("Attempting to get {0} which has not been registered with set or set factory", key));
}

[[noreturn]] void ThrowCycle(ServiceKey key, const std::vector<ServiceKey>& running) {
    std::string chain;
    for (const ServiceKey link : running | std::views::reverse) chain += link.ToString() + " -> ";
    throw base::Exception(base::Format("Cycle detected when executing factory for {0}\n{1}{0}", key, chain));
}

/// For a log line, which asks for the name only when it is written.
auto OwnTypeName(const ServiceInstance& instance) {
    return [type = instance.OwnType()] { return type ? base::ShortNameOf(*type) : "<null>"; };
}

void RunLogged(const auto& step, std::string_view failure, ServiceKey key, const ServiceInstance& instance) {
    try {
        step();
    } catch (...) {
        const auto error = std::current_exception();
        Log<Qdk>::Error(error, failure, key, OwnTypeName(instance), base::MessageOf(error));
    }
}

class StackEntry {
public:
    StackEntry(std::vector<ServiceKey>& stack, ServiceKey key) : _stack(stack) { _stack.push_back(key); }
    StackEntry(const StackEntry&) = delete;
    ~StackEntry() { _stack.pop_back(); }

private:
    std::vector<ServiceKey>& _stack;
};

}  // namespace

ServiceInstance Qdk::State::Create(Key key, const Initializer& initializer) {
    const auto* factory = factories.Find(key);
    if (!factory) ThrowNotRegistered(key);
    Log<Qdk>::Trace("Executing factory for {0}", key);
    if (std::ranges::find(cycleStack, key) != cycleStack.end()) ThrowCycle(key, cycleStack);

    const StackEntry running(cycleStack, key);
    Instance instance = (*factory)(initializer);
    for (const auto& decorate : decorators[key]) {
        Log<Qdk>::Trace("Decorating {0}", key);
        instance = decorate(initializer, instance);
    }
    instances.emplace(key, instance);
    createdOrder.push_back(key);
    Log<Qdk>::Trace("Constructed {0} of {1}", key, OwnTypeName(instance));
    return instance;
}

void Qdk::State::Dispose() {
    if (std::exchange(disposing, true)) return;
    for (std::size_t position = createdOrder.size(); position-- > 0;) {
        const Key key = createdOrder[position];
        const Instance instance = instances.at(key);
        const auto actions = std::exchange(disposalActions[key], {});
        for (const auto& action : actions | std::views::reverse)
            RunLogged(action, "Exception thrown during registered disposal action {0} of {1}: {2}", key, instance);

        if (!instance.IsDisposable()) continue;
        Log<Qdk>::Trace("Disposing {0} of {1}", key, OwnTypeName(instance));
        RunLogged([&] { instance.Dispose(); }, "Exception thrown during disposal {0} of {1}: {2}", key, instance);
    }
    Release();
    disposing = false;
}

void Qdk::State::Release() {
    disposalActions.clear();
    while (!createdOrder.empty()) {
        const auto released = instances.extract(createdOrder.back());
        createdOrder.pop_back();
    }
}

Qdk::~Qdk() {
    Dispose();
}

void Qdk::Dispose() {
    if (const auto state = _state) state->Dispose();  // A copy: a disposal action may destroy this object.
}

ServiceInstance Qdk::Find(const std::type_info& type) const {
    Log<Qdk>::Trace("Getting {0}", ServiceKey(type));
    const auto found = _state->instances.find(type);
    if (found == _state->instances.end()) ThrowNotRegistered(type);
    return found->second;
}

std::shared_ptr<Qdk::State> Qdk::Initializer::Container() const {
    if (auto state = _state.lock()) return state;
    throw base::ObjectDisposedException("The container has been destroyed.");
}

ServiceInstance Qdk::Initializer::GetOrCreate(const std::type_info& type) const {
    Log<Qdk>::Trace("Getting {0}", ServiceKey(type));
    const auto state = Container();
    const auto found = state->instances.find(type);
    return found != state->instances.end() ? found->second : state->Create(type, *this);
}

void Qdk::Initializer::AddDisposalAction(const std::type_info& type, std::function<void()> action) const {
    Builder::RequireFunction(action != nullptr, "action");
    Log<Qdk>::Trace("OnDispose {0}", ServiceKey(type));
    Container()->disposalActions[type].push_back(std::move(action));
}

}  // namespace Qorva
