/*
 * Finds a view for a dialog, trying the pool first and loading the prefab only when the pool has
 * none for that path. Both ways end in the callback, with a view that knows its path, which Hide
 * later uses as the pool key.
 */
#include "framework/ui/dialogs/DialogFactory.h"

#include "framework/logging/Assertions.h"
#include "framework/services/PrefabLoader.h"
#include "framework/ui/dialogs/UIRoot.h"

namespace VeskEngineCore {

void DialogFactory::CreateDialog(const std::string& prefabPath, std::function<void(DialogViewBase&)> callback,
                                 engine::GameObject* parent) {
    const UIRoot& root = *UIRoot::Instance();
    if (!parent) parent = &root.MainCanvas().GetGameObject();

    if (DialogViewBase* pooled = root.GetDialogViewPool().TryGetDialogViewFromPool(prefabPath, *parent)) {
        if (callback) callback(*pooled);
        return;
    }
    PrefabLoader::Instance()->InstantiateAsynchronous(
        prefabPath, parent, [prefabPath, callback = std::move(callback)](engine::GameObject& object) {
            auto* view = object.GetComponent<DialogViewBase>();
            if (!view) engine::Destroy(object);  // Nobody could ever remove it.
            Assertions::Verify(view != nullptr, "Dialog Prefab should be a DialogViewBase | prefabPath=" + prefabPath);
            // Without this the view would later be pooled under an empty path and not be found
            // again.
            view->Init(prefabPath);
            if (callback) callback(*view);
        });
}

}  // namespace VeskEngineCore
