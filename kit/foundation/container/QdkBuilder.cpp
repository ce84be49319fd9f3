#include "kit/foundation/container/QdkState.h"
#include "kit/foundation/util/ReflectionHelper.h"
#include "kit/logger/Log.h"

namespace Qorva {
namespace {

using detail::ServiceKey;
using Modules = std::vector<std::shared_ptr<Qdk::Module>>;
using ApplicationException = base::NamedException<"ApplicationException">;

ServiceKey KeyOf(const Qdk::Module& module) {
    return typeid(module);
}

bool HasModule(const Modules& modules, std::string_view fullName) {
    return std::ranges::any_of(modules, [className = base::ShortName(fullName)](const auto& module) {
        return base::EqualsIgnoreCase(KeyOf(*module).ToString(), className);
    });
}

std::string_view PackageOf(std::string_view fullName) {
    return fullName.substr(0, fullName.rfind('.'));
}

std::string DescribeBreach(const Qdk::Module& declarer, const Qdk::DependencyUnion& rule) {
    return base::Format(
        "The class {0} {1} {2} if {3} is registered. Please either register the package {4} containing {2} or remove "
        "the package {5} containing {3}",
        KeyOf(declarer), rule.isRequired ? "requires" : "suggests", base::ShortName(rule.thenRequired),
        base::ShortName(rule.ifPresent), PackageOf(rule.thenRequired), PackageOf(rule.ifPresent));
}

void ValidateDependencyUnions(const Modules& modules) {
    for (const auto& module : modules) {
        for (const auto& rule : module->DependencyUnions()) {
            if (!HasModule(modules, rule.ifPresent) || HasModule(modules, rule.thenRequired)) continue;
            if (rule.isRequired) throw ApplicationException(DescribeBreach(*module, rule));
            Log<Qdk::DependencyUnion>::Warn(DescribeBreach(*module, rule) + " to remove this warning.");
        }
    }
}

}  // namespace

Qdk::Builder::Builder(QdkSettings settings) : _registrations(std::make_unique<Registrations>()) {
    Set<QdkSettings>(std::make_shared<QdkSettings>(std::move(settings)));
}

Qdk::Builder::Builder(Builder&&) noexcept = default;
Qdk::Builder::~Builder() = default;

bool Qdk::Builder::IsRegistered(const std::type_info& moduleType) const {
    const ServiceKey key = moduleType;
    return std::ranges::any_of(_modules, [key](const auto& known) { return KeyOf(*known) == key; });
}

void Qdk::Builder::Register(const std::shared_ptr<Module>& module) {
    const ServiceKey key = KeyOf(*module);
    if (IsRegistered(typeid(*module))) return;
    _modules.push_back(module);
    module->RegisterDependencies(*this);
    Log<Qdk>::Trace("Registering {0}", key);
    module->Init(*this);
}

bool Qdk::Builder::TryRegister(std::string_view typeName) {
    const auto module = ReflectionHelper::TryResolve<Module>(typeName);
    if (module) Register(module);
    return module != nullptr;
}

void Qdk::Builder::RegisterAll() {
    for (const auto& typeName : ReflectionHelper::Types().Names()) TryRegister(typeName);
}

Qdk Qdk::Builder::Build(bool validateDependencyUnions) const {
    if (validateDependencyUnions) ValidateDependencyUnions(_modules);
    const auto state = std::make_shared<State>(*_registrations);
    const Initializer initializer(state);
    for (const auto& [key, factory] : state->factories) initializer.GetOrCreate(key.Type());
    return Qdk(state);
}

void Qdk::Builder::RequireFunction(bool isPresent, std::string_view parameter) {
    if (!isPresent)
        throw base::ArgumentNullException(base::Format("Value cannot be null. Parameter name: {0}", parameter));
}

void Qdk::Builder::SetFactory(const std::type_info& type, std::function<Erased(const Initializer&)> factory) {
    Log<Qdk>::Trace("Setting factory to {0}", ServiceKey(type));
    _registrations->factories.Set(type, std::move(factory));
}

void Qdk::Builder::AddDecorator(const std::type_info& type,
                                std::function<Erased(const Initializer&, const Erased&)> decorator) {
    Log<Qdk>::Trace("Adding decorator to {0}", ServiceKey(type));
    _registrations->decorators[type].push_back(std::move(decorator));
}

void Qdk::Builder::AddDisposalAction(const std::type_info& type, std::function<void()> action) {
    RequireFunction(action != nullptr, "action");
    Log<Qdk>::Trace("OnDispose {0}", ServiceKey(type));
    _registrations->disposalActions[type].push_back(std::move(action));
}

}  // namespace Qorva
