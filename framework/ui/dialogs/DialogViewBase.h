// DialogViewBase: the half of a dialog that is seen. It is the component on the root of the dialog's template.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore {

class DialogController;

/// A view that is reused keeps whatever its last use left in it.
class DialogViewBase : public engine::Component {
public:
    /// Tells the view which template it was made from.
    void Init(std::string prefabPath) { _prefabPath = std::move(prefabPath); }

    /// Puts the view into the pool.
    virtual void Hide();

private:
    friend class DialogController;

    std::string _prefabPath;
    std::shared_ptr<DialogController> _controller;  // While it is shown.
};

}  // namespace VeskEngineCore
