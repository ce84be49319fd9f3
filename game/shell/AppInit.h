// The game's two start-up steps.
#pragma once

#include "framework/startup/AppInitBase.h"
#include "framework/startup/AppLoaderBase.h"

namespace Brindlewick {

class AppInit final : public VeskEngineCore::AppInitBase {
public:
    std::string GetName() const override { return "AppInit"; }

private:
    base::Task<> Initialize() override;
};

class AppLoader final : public VeskEngineCore::AppLoaderBase {
public:
    using AppLoaderBase::AppLoaderBase;

    std::string GetName() const override { return "AppLoader"; }

private:
    base::Task<> OnAppScenesLoaded() override { return base::CompletedTask(); }
};

}  // namespace Brindlewick
