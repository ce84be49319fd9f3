/*
 * Takes a dialog from request to screen and back. PresentDialog asks the factory for a view,
 * Deliver ties view and controller together and has the view filled, and RemoveDialog undoes this.
 * The weak _loading names the one load that still counts, and _view the view on show; with both
 * unset the dialog can be presented again.
 */
#include "framework/ui/dialogs/DialogControllerBase.h"

#include "framework/ui/dialogs/UIRoot.h"

namespace VeskEngineCore {

struct DialogController::Presentation {
    std::shared_ptr<DialogController> controller;
    Action callback;
};

void DialogController::PresentDialog(engine::GameObject* parent, Action callback) {
    if (_view || !_loading.expired()) return;

    const auto presentation = std::make_shared<Presentation>(Presentation{shared_from_this(), std::move(callback)});
    _loading = presentation;
    const auto onViewReady = [this, presentation](DialogViewBase& view) {
        // A load that was cancelled, or cancelled and then started anew, no longer matches
        // _loading, so its late view is dismissed at once.
        if (_loading.lock() == presentation)
            Deliver(view, presentation->callback);
        else
            Dismiss(view);
    };
    UIRoot::Instance()->GetDialogFactory().CreateDialog(GetDialogViewPrefabPath(), onViewReady, parent);
}

void DialogController::RemoveDialog() {
    if (!_view && _loading.expired()) return;

    // The view may hold the last reference to this controller, which clearing _controller below
    // would release.
    const auto self = shared_from_this();
    _loading.reset();
    if (_view) {
        Dismiss(*_view);
        _view->_controller = nullptr;
        _view = nullptr;
    }
    OnRemoveDialog();
}

void DialogController::Deliver(DialogViewBase& view, const Action& callback) {
    _loading.reset();
    _view = view;
    view._controller = shared_from_this();
    try {
        ConfigureView();
    } catch (...) {
        RemoveDialog();  // With its buttons not wired, it would block the screen for good.
        throw;
    }
    if (callback) callback();
}

void DialogController::Dismiss(DialogViewBase& view) const {
    if (DisableOnHide()) return view.Hide();
    view.GetGameObject().SetActive(false);  // It is not to run, or be tapped, for the rest of the frame.
    engine::Destroy(view.GetGameObject());
}

}  // namespace VeskEngineCore
