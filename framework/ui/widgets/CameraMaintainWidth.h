// CameraMaintainWidth: sizes a camera so that it sees the same width on a screen of any shape.
#pragma once

#include "platform/engine/render/Camera.h"

namespace VeskEngineCore {

/// It acts once, when it wakes.
class CameraMaintainWidth final : public engine::Component {
public:
    struct Settings {
        /// The screen shape on which the camera has the reference size.
        float referenceScreenWidth = 16;
        float referenceScreenHeight = 9;
        float referenceOrthographicSize = 4;
        // Either may be absent.
        engine::Handle<engine::Camera> targetCamera;
        engine::Handle<engine::VirtualCamera> targetVirtualCamera;
    };

    explicit CameraMaintainWidth(Settings settings) : _settings(std::move(settings)) {}

private:
    void Awake() override;

    Settings _settings;
};

}  // namespace VeskEngineCore
