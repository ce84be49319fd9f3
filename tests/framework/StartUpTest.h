// StartUpTest: a small app on the framework, with every start-up step, its own resources and an empty game scene.
#pragma once

#include <gmock/gmock.h>

#include "framework/startup/Core.h"
#include "tests/support/AppTest.h"

namespace test {

/// A bridge that has a session at once, and keeps what it is told.
class FakeBridge final : public engine::Component, public VeskEngineCore::IParloBridge {
public:
    void Initialize(const std::string& appId, const std::string& appVersion,
                    const VeskEngineCore::AdjustConfigData& adjustConfigData) override;
    const SessionEvent& SessionAcquired() const override { return _sessionAcquired; }
    void LogCount(const VeskEngineCore::TrackedCount& count) override { counts.push_back(count); }
    std::string OperatingSystem() const override { return "TestOS"; }
    std::string DeviceModel() const override { return "TestPhone"; }

    std::vector<std::string> initializedWith;
    std::vector<VeskEngineCore::TrackedCount> counts;

private:
    SessionEvent _sessionAcquired;
};

class StartUpTest : public AppTest {
protected:
    /// The seed gives the player 7 coins. Gems are capped at 100 and shown in hundredths; favours can be negative.
    static constexpr int kCoins = 1, kGems = 2, kFavours = 3, kMills = 4;

    /// Opens the start-up scene, and steps until the loading indicator has gone.
    void StartUp(const std::function<void(VeskEngineCore::Core::Parts&)>& adjust = {});
    void RestartApp();

    static engine::GameObject& Canvas();
    static bool IsGameSceneOpen();
    static bool ShowsFailure() { return engine::Scenes::FindObject("Failure") != nullptr; }
    static VeskEngineCore::IUserWallet& Wallet() { return *VeskEngineCore::UserWallet::Instance(); }
    std::string WalletFile() const { return DataPath("UserDataModels/UserWalletDataModel.json"); }

    /// In place of the fixture's own. No text hides the resource.
    std::map<std::string, std::optional<std::string>> resources;
    std::string gameScene = "Game";
    std::vector<std::string> additionalScenes;
};

}  // namespace test
