#pragma once
// The standard action button: one of three colour schemes, two sizes, an optional leading
// icon, a medium haptic tap before the action, and no second press for one second.
//
//     GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), L10n::generic_next(),
//                                  [model] { model->next(); })
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "ui/View.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct GeneralButton {
    using Icon = std::optional<ImageSource>;

    ButtonScheme scheme = ButtonScheme::primary;
    ButtonSize size = ButtonSize::medium();
    std::function<void()> action;
    std::function<AnyView()> label;

    /// How long a press keeps the button from firing again.
    static constexpr std::chrono::milliseconds firingInterval{1000};

    /// The title label, the title shown as written.
    static GeneralButton initWithTitle(ButtonScheme scheme, ButtonSize size, std::string title,
                                       std::function<void()> action);
    /// The label made by `label` from the size's icon (none for a small size or a medium one
    /// without an image).
    static GeneralButton initWithIconLabel(ButtonScheme scheme, ButtonSize size, std::function<void()> action,
                                           std::function<AnyView(const Icon&)> label);
    /// Like the title label, with `labelView` in place of the title text.
    static GeneralButton initWithLabelView(ButtonScheme scheme, ButtonSize size, AnyView labelView,
                                           std::function<void()> action);

    /// The icon, 22 by 22 points and 12 points before the content, when the size has one; then
    /// the content.
    static AnyView titleLabel(const ButtonSize& size, AnyView content);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
