/*
 * Init() keeps the visibility callback at once but settles the initialised flag in a posted call,
 * so ActivateApp() throws until that call has run with an app id set.
 */
#include "platform/providers/social/SocialSdk.h"

#include "base/errors/Exception.h"
#include "base/process/Global.h"
#include "platform/engine/MainThread.h"

namespace providers {

SocialSdk& SocialSdk::Shared() {
    return base::Global<SocialSdk>();
}

void SocialSdk::Init(std::function<void()> onComplete, std::function<void(bool)> onVisibilityChanged) {
    _onVisibilityChanged = std::move(onVisibilityChanged);
    engine::MainThread::Post([this, onComplete = std::move(onComplete)] {
        // The id is read here, so a SetAppId() made after Init() but before this call still
        // counts.
        _initialized = !_appId.empty();
        if (onComplete) onComplete();
    });
}

void SocialSdk::ActivateApp() {
    if (!_initialized) throw base::InvalidOperationException("The social SDK has not been initialised.");
    _activated = true;
}

void SocialSdk::SetGameShown(bool shown) const {
    if (_onVisibilityChanged) _onVisibilityChanged(shown);
}

}  // namespace providers
