#pragma once
// The general button's style and the two label styles.
//
//     Button([model] { model->pay(); }, Text(title))
//         .buttonStyle(std::make_shared<Styler::GeneralButton>(ButtonScheme::primary, ButtonSize::medium()))
#include "VestrelCore/Design/ButtonScheme.h"
#include "VestrelCore/Design/ButtonSize.h"
#include "VestrelCore/Design/ElementLook.h"
#include "ui/View.h"

#include <functional>
#include <optional>

namespace hvk {

struct Styler {
    class GeneralButton final : public ButtonStyle {
    public:
        GeneralButton(ButtonScheme scheme, ButtonSize size, double buttonHeight = 22,
                      double verticalPadding = 15)
            : scheme(scheme)
            , size(std::move(size))
            , buttonHeight(buttonHeight)
            , verticalPadding(verticalPadding) {}

        AnyView makeBody(const Configuration& configuration, ViewContext& cx) const override;
        /// The body for an explicit state, with the element look given (none: no style configuration).
        AnyView makeBody(const Configuration& configuration, bool isEnabled, ColorScheme colorScheme,
                         const std::optional<ElementLook>& look) const;

        ButtonScheme scheme;
        ButtonSize size;
        double buttonHeight;
        double verticalPadding;
    };
};

/// Icon in a 20-point frame in the standard icon colour, then the title in the medium body font.
/// `labelStyle(CenteredLabelStyle::shared())` lays out every label inside so.
struct CenteredLabelStyle : CustomLabelStyle {
    static const std::shared_ptr<const CenteredLabelStyle>& shared();
    AnyView makeBody(const AnyView& icon, const AnyView& title) const;
    AnyView makeBody(const Configuration& configuration) const override;
};

/// Icon and title side by side, unchanged, `spacing` apart.
struct HorizontalLabelStyle {
    double spacing = 8;
    AnyView makeBody(const AnyView& icon, const AnyView& title) const;
};

} // namespace hvk
