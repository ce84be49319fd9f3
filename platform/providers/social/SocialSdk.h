// SocialSdk: stands in for the social network's SDK, which does not exist on a desktop. It contacts nobody.
#pragma once

#include <functional>
#include <string>

namespace providers {

/// Main thread only.
class SocialSdk {
public:
    static SocialSdk& Shared();

    const std::string& AppId() const { return _appId; }
    /// Without an app id the SDK fails to initialise.
    void SetAppId(std::string appId) { _appId = std::move(appId); }

    /// Calls `onComplete` in the next frame, whether or not it worked; IsInitialized() then tells.
    void Init(std::function<void()> onComplete, std::function<void(bool isGameShown)> onVisibilityChanged);
    bool IsInitialized() const { return _initialized; }

    /// Throws base::InvalidOperationException unless the SDK is initialised.
    void ActivateApp();
    bool IsAppActivated() const { return _activated; }

    /// Reports that one of the SDK's own screens has covered the game, or gone again.
    void SetGameShown(bool shown) const;

private:
    std::string _appId = "stand-in";
    std::function<void(bool)> _onVisibilityChanged;
    bool _initialized = false;
    bool _activated = false;
};

}  // namespace providers
