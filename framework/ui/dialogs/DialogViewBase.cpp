/*
 * Hides a view by handing it to the root's pool under its prefab path.
 */
#include "framework/ui/dialogs/DialogViewBase.h"

#include "framework/ui/dialogs/UIRoot.h"

namespace VeskEngineCore {

void DialogViewBase::Hide() {
    UIRoot::Instance()->GetDialogViewPool().AddDialogViewToPool(_prefabPath, *this);
}

}  // namespace VeskEngineCore
