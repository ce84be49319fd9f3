// The half of a dialog that decides: it gets its view, fills it, and reacts to it.
//
//     DialogController::Create<UIHelpController>()->PresentDialog();
#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "base/types/SharedObject.h"
#include "framework/ui/dialogs/DialogViewBase.h"
#include "framework/utils/Action.h"

namespace VeskEngineCore {

/// Always held by a shared_ptr. A dialog that is shown or loading keeps its controller alive, so only those who want
/// to remove it need to hold it. Derive from DialogControllerBase.
class DialogController : public base::SharedObject<DialogController> {
protected:
    /// Only Create() makes one, so that no controller is made outside a shared_ptr.
    class Token {
        friend DialogController;
        Token() = default;
    };

public:
    /// Every controller is made here: its constructors take a Token first and hand it on.
    template <std::derived_from<DialogController> TController, typename... Args>
    static std::shared_ptr<TController> Create(Args&&... args) {
        return std::make_shared<TController>(Token(), std::forward<Args>(args)...);
    }

    explicit DialogController(Token) {}
    virtual ~DialogController() = default;

    /// Gets the view, configures it and calls `callback`: inside this call if the view was pooled, and otherwise in a
    /// later frame. While the dialog is shown or loading, it does nothing.
    void PresentDialog(engine::GameObject* parent = nullptr, Action callback = {});
    /// Hides or destroys the view, or cancels a presentation that is still loading. Otherwise it does nothing.
    void RemoveDialog();

    bool IsShowingDialog() const { return static_cast<bool>(_view); }

protected:
    /// Whether a removed view goes into the pool instead of being destroyed.
    virtual bool DisableOnHide() const { return true; }
    virtual std::string GetDialogViewPrefabPath() const = 0;
    /// Runs on every presentation, and must set everything that the view shows. If it throws, the dialog is removed.
    virtual void ConfigureView() = 0;
    virtual void OnRemoveDialog() {}

    /// A member function as a callback that may be kept for good: it does nothing unless the dialog is shown, and the
    /// controller lives through the call.
    template <typename TController, typename... Args>
    std::function<void(Args...)> Bind(void (TController::*handler)(Args...)) {
        return [weak = weak_from_this(), handler](Args... args) {
            if (const auto self = weak.lock(); self && self->IsShowingDialog())
                (static_cast<TController&>(*self).*handler)(args...);
        };
    }

    DialogViewBase& UntypedView() const { return *_view; }

private:
    struct Presentation;

    void Deliver(DialogViewBase& view, const Action& callback);
    void Dismiss(DialogViewBase& view) const;

    engine::Handle<DialogViewBase> _view;
    std::weak_ptr<Presentation> _loading;  // The load owns it, so a load that fails ends it too.
};

template <std::derived_from<DialogViewBase> V>
class DialogControllerBase : public DialogController {
public:
    using DialogController::DialogController;

    /// Throws when no dialog is shown, or its view is of another type.
    V& View() const { return dynamic_cast<V&>(UntypedView()); }
};

}  // namespace VeskEngineCore
