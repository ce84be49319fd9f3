// The components that own tuning models, and the start-up step that loads them.
#pragma once

#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "framework/data/DataModelBase.h"
#include "framework/startup/IInitializable.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

/// Owns a fixed set of tuning models.
class DataModelsContainer : public engine::Component {
public:
    virtual std::vector<DataModelBase*> GetDataModels() = 0;
    virtual void OnDataModelLoaded(const std::string& dataModelName);
    /// Not called if a model could not be loaded.
    virtual void OnAllDataModelsLoaded();

protected:
    /// `name` is the short name of the container's class.
    explicit DataModelsContainer(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

/// A container of just one model. `Name` is what the container's class is called.
template <typename TModel, base::FixedString Name>
class SingleDataModelContainer final : public DataModelsContainer {
public:
    SingleDataModelContainer() : DataModelsContainer(std::string(Name.View())) {}

    const TModel& Model() const { return _model; }
    std::vector<DataModelBase*> GetDataModels() override { return {&_model}; }

private:
    TModel _model;
};

/// Loads the containers one after another, and the models of each together. The first failure faults the step, and
/// the later containers stay empty.
class DataModelsLoader final : public engine::Component, public IInitializable {
public:
    explicit DataModelsLoader(std::vector<engine::Handle<DataModelsContainer>> dataModelsContainers)
        : _dataModelsContainers(std::move(dataModelsContainers)) {}

    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "DataModelsLoader"; }

private:
    std::vector<engine::Handle<DataModelsContainer>> _dataModelsContainers;
};

}  // namespace VeskEngineCore
