// Qdk: the container that creates the kit's services, owns them, and disposes them in reverse order.
//
//     class QdkDependencyPost final : public Qdk::Dependency<QdkDependencyCoreUtil> {
//         void Init(Qdk::Builder& builder) override {
//             builder.SetType<IMailbox, Mailbox, PreferencesBase, IHeartBeat>();
//             builder.SetFactory<Postman>([](const Qdk::Initializer& qdk) { return Hire(qdk.Get<IMailbox>()); });
//         }
//     };
//
//     Qdk::Builder builder({.appId = "17", .appVersion = "1.0"});
//     builder.Register<QdkDependencyPost>();
//     const Qdk qdk = builder.Build();
//
// Nothing here locks: one thread builds and disposes, and in between any number may look services up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/events/Subscription.h"
#include "kit/foundation/container/ServiceInstance.h"

namespace Qorva {

struct QdkSettings {
    std::string appId;
    std::string appVersion;
};

class Qdk {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Qdk";

    class Builder;
    class Initializer;
    class Module;
    template <typename... TPrerequisites>
    class Dependency;
    struct DependencyUnion;

    Qdk(Qdk&&) noexcept = default;
    /// Disposes.
    ~Qdk();

    /// Null for a service that was set to null. Throws for a type that was not registered, and after Dispose().
    template <typename T>
    std::shared_ptr<T> Get() const {
        return Find(typeid(T)).template As<T>();
    }

    /// From the newest service to the oldest: runs its disposal actions, last added first, and then its Dispose().
    /// Failures are logged. The container ends empty.
    void Dispose();

private:
    struct Registrations;
    struct State;

    explicit Qdk(std::shared_ptr<State> state) : _state(std::move(state)) {}
    detail::ServiceInstance Find(const std::type_info& type) const;

    std::shared_ptr<State> _state;
};

/// What factories and decorators reach other services through. A handler may keep a copy, which does not keep the
/// container alive: once that is destroyed, its functions throw base::ObjectDisposedException.
class Qdk::Initializer {
public:
    /// Creates the service if that has not happened yet. Throws for a type without a factory, and for a cycle.
    template <typename T>
    std::shared_ptr<T> Get() const {
        return GetOrCreate(typeid(T)).template As<T>();
    }

    /// `action` runs just before the `T` is disposed.
    template <typename T>
    void OnDispose(std::function<void()> action) const {
        AddDisposalAction(typeid(T), std::move(action));
    }

    /// Keeps a handler subscribed until the `T` is disposed.
    template <typename T>
    void Keep(base::Subscription subscription) const {
        OnDispose<T>([kept = std::make_shared<base::Subscription>(std::move(subscription))] { kept->Reset(); });
    }

private:
    friend class Builder;

    explicit Initializer(std::weak_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> Container() const;
    detail::ServiceInstance GetOrCreate(const std::type_info& type) const;
    void AddDisposalAction(const std::type_info& type, std::function<void()> action) const;

    std::weak_ptr<State> _state;
};

/// If one module is registered, another has to be. Both are given by their dotted full names, of which only the class
/// names are compared.
struct Qdk::DependencyUnion {
    static constexpr std::string_view kTypeName = "Qorva.Core.Qdk+DependencyUnionExpectedAttribute";

    std::string ifPresent;
    std::string thenRequired;
    /// Otherwise a breach is only a warning.
    bool isRequired = true;
};

/// Installs the services of one area of the kit. Modules derive from Qdk::Dependency.
class Qdk::Module {
public:
    virtual ~Module() = default;

    virtual void RegisterDependencies(Builder& builder) const = 0;
    virtual void Init(Builder& builder) = 0;
    virtual std::vector<DependencyUnion> DependencyUnions() const { return {}; }
};

/// An empty factory, decorator or action throws base::ArgumentNullException.
class Qdk::Builder {
public:
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>(const Initializer&)>;
    template <typename T>
    using Decorator = std::function<std::shared_ptr<T>(const Initializer&, std::shared_ptr<T>)>;

    explicit Builder(QdkSettings settings);
    Builder(Builder&&) noexcept;
    ~Builder();

    /// Once per type: registers the module's prerequisites, then runs its Init().
    template <std::derived_from<Module> TModule>
    void Register() {
        if (!IsRegistered(typeid(TModule))) Register(std::make_shared<TModule>());
    }
    void Register(const std::shared_ptr<Module>& module);
    /// For a module that a build may lack. False when ReflectionHelper does not know the name.
    bool TryRegister(std::string_view typeName);
    /// Registers every module that ReflectionHelper knows.
    void RegisterAll();

    /// Replaces an earlier factory of `T`, and takes its place in the order of creation.
    template <typename T>
    void SetFactory(Factory<T> factory) {
        RequireFunction(factory != nullptr, "factory");
        SetFactory(typeid(T), [factory = std::move(factory)](const Initializer& qdk) { return Erased(factory(qdk)); });
    }

    /// The container disposes it like a service of its own making.
    template <typename T>
    void Set(std::type_identity_t<std::shared_ptr<T>> instance) {
        SetFactory<T>([instance = std::move(instance)](const Initializer&) { return instance; });
    }

    /// The `T` is a `TImplementation`, constructed from the services `TArguments`, which are created in that order.
    template <typename T, typename TImplementation = T, typename... TArguments>
    void SetType() {
        SetFactory<T>([]([[maybe_unused]] const Initializer& qdk) {
            const auto construct = [](auto... services) { return std::make_shared<TImplementation>(services...); };
            return std::apply(construct, std::tuple<std::shared_ptr<TArguments>...>{qdk.Get<TArguments>()...});
        });
    }

    /// The `T` is the same object as the `TOther`.
    template <typename T, typename TOther>
    void SetAlias() {
        SetFactory<T>([](const Initializer& qdk) { return qdk.Get<TOther>(); });
    }

    /// Decorators run in the order they were added, and each one's result replaces the instance.
    template <typename T>
    void AddDecorator(Decorator<T> decorator) {
        RequireFunction(decorator != nullptr, "decorator");
        AddDecorator(typeid(T), [decorator = std::move(decorator)](const Initializer& qdk, const Erased& instance) {
            return Erased(decorator(qdk, instance.As<T>()));
        });
    }

    /// `action` runs just before the `T` is disposed.
    template <typename T>
    void OnDispose(std::function<void()> action) {
        AddDisposalAction(typeid(T), std::move(action));
    }

    /// Creates every service. Throws what a factory throws, and for a breach of a required union; what was created by
    /// then is released without being disposed. Each call makes a new container.
    Qdk Build(bool validateDependencyUnions = true) const;

private:
    friend class Initializer;
    using Erased = detail::ServiceInstance;

    static void RequireFunction(bool isPresent, std::string_view parameter);
    void SetFactory(const std::type_info& type, std::function<Erased(const Initializer&)> factory);
    void AddDecorator(const std::type_info& type, std::function<Erased(const Initializer&, const Erased&)> decorator);
    void AddDisposalAction(const std::type_info& type, std::function<void()> action);

    std::unique_ptr<Registrations> _registrations;
    bool IsRegistered(const std::type_info& moduleType) const;

    std::vector<std::shared_ptr<Module>> _modules;
};

/// The base of a module that needs the listed modules to be registered first.
template <typename... TPrerequisites>
class Qdk::Dependency : public Module {
public:
    void RegisterDependencies([[maybe_unused]] Builder& builder) const override {
        (builder.Register<TPrerequisites>(), ...);
    }
};

}  // namespace Qorva
