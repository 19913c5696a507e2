#pragma once
// Screens that can be a tab's root, pushed, or presented modally put one control in the leading
// place of their navigation bar: a cancel button when modal, nothing when pushed (the back
// control serves), the app's item group at a root. A screen supplies three facts; the two
// defaults derive the control from them.
//
//     AnyView body(ViewContext& cx) const {
//         EnvironmentDismissible screen(cx);
//         return content().toolbar({ToolbarItemAt(ToolbarPlacement::leading, screen.leadingToolbarItem())});
//     }
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

class Dismissible {
public:
    virtual ~Dismissible() = default;
    virtual std::shared_ptr<NavigationModel> navigationModel() const = 0;
    virtual ModalContext modalContext() const = 0;
    virtual DrillDownContext drillDownContext() const = 0;

    /// Modal: the cancel button. Pushed as a detail: nothing. Else: the navigation-bar item group.
    virtual std::optional<AnyView> leadingToolbarItem() const;
    /// Modal only: "generic_cancel", dismissing the screen's presentation level.
    virtual std::optional<AnyView> cancelButton() const;
};

/// The three facts from the view environment; a missing navigation model stops the program.
class EnvironmentDismissible final : public Dismissible {
public:
    explicit EnvironmentDismissible(ViewContext& cx);
    std::shared_ptr<NavigationModel> navigationModel() const override { return navigationModel_; }
    ModalContext modalContext() const override { return modalContext_; }
    DrillDownContext drillDownContext() const override { return drillDownContext_; }

private:
    std::shared_ptr<NavigationModel> navigationModel_;
    ModalContext modalContext_;
    DrillDownContext drillDownContext_;
};

} // namespace hvk
