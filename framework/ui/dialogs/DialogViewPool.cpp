/*
 * Keeps hidden views in a queue and hands one out by its path. Both public methods first drop the
 * entries whose view was destroyed elsewhere, so that later steps can use the handles and dead
 * ones take no room.
 */
#include "framework/ui/dialogs/DialogViewPool.h"

#include <algorithm>

namespace VeskEngineCore {

DialogViewBase* DialogViewPool::TryGetDialogViewFromPool(const std::string& prefabPath, engine::GameObject& parent) {
    ForgetDestroyedViews();
    const auto item = std::ranges::find(_pool, prefabPath, &PoolItem::prefabPath);
    if (item == _pool.end()) return nullptr;

    DialogViewBase& view = *item->view;
    _pool.erase(item);
    view.GetGameObject().SetActive(true);
    view.GetGameObject().SetParent(&parent);
    return &view;
}

void DialogViewPool::AddDialogViewToPool(const std::string& prefabPath, DialogViewBase& view) {
    ForgetDestroyedViews();
    // A view listed twice could be handed to two dialogs at once.
    if (std::ranges::count(_pool, engine::Handle(view), &PoolItem::view) > 0) return;

    // With 20 views held, the front one goes and the new one makes 20 again.
    if (_pool.size() >= kMaxPrefabsInPool) {
        engine::Destroy(_pool.front().view->GetGameObject());
        _pool.pop_front();
    }
    view.GetGameObject().SetActive(false);
    view.GetGameObject().SetParent(&GetGameObject());
    _pool.push_back({prefabPath, view});
}

void DialogViewPool::ForgetDestroyedViews() {
    std::erase_if(_pool, [](const PoolItem& item) { return !item.view; });
}

}  // namespace VeskEngineCore
