// Components and classes without game behaviour, which a scene or a template may carry.
#pragma once

#include <cstdio>

#include "platform/engine/scene/Component.h"

namespace Brindlewick {

class GravityController final : public engine::Component {};

class TestCompression final : public engine::Component {};

class GenericNativeBindings {};

namespace Stats {

/// Shows on standard output that its scene has started.
class CheckClass final : public engine::Component {
    void Start() override { std::puts("Hi"); }
};

}  // namespace Stats
}  // namespace Brindlewick
