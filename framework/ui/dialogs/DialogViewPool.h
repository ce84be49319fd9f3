// DialogViewPool: keeps hidden dialog views for reuse, as inactive children of its own object.
#pragma once

#include <deque>
#include <string>

#include "framework/ui/dialogs/DialogViewBase.h"

namespace VeskEngineCore {

class DialogViewPool final : public engine::Component {
public:
    /// Of all paths together.
    static constexpr std::size_t kMaxPrefabsInPool = 20;

    /// The view of that path that was hidden first, now active and under `parent`. Null when there is none.
    DialogViewBase* TryGetDialogViewFromPool(const std::string& prefabPath, engine::GameObject& parent);
    /// A full pool destroys its oldest view. A view that is in the pool already stays as it is.
    void AddDialogViewToPool(const std::string& prefabPath, DialogViewBase& view);

private:
    struct PoolItem {
        std::string prefabPath;
        engine::Handle<DialogViewBase> view;
    };

    void ForgetDestroyedViews();

    std::deque<PoolItem> _pool;  // Oldest first.
};

}  // namespace VeskEngineCore
