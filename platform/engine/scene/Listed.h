// Listed<T>: the base of a component class whose enabled instances the engine needs to find.
#pragma once

#include <vector>

#include "base/process/Global.h"
#include "platform/engine/scene/Component.h"

namespace engine {

/// An override of OnEnable() or OnDisable() calls the one here.
template <typename T>
class Listed : public Component {
public:
    /// In the order in which they were enabled.
    static const std::vector<T*>& Enabled() { return base::Global<List>().instances; }

protected:
    void OnEnable() override { base::Global<List>().instances.push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(base::Global<List>().instances, static_cast<T*>(this)); }

private:
    struct List {
        std::vector<T*> instances;
    };
};

}  // namespace engine
