/*
 * Builds one limit row, with the texts leading and the amount trailing, and returns it as a plain
 * stack or, when `editable` is set, wrapped in a link that serves as a button.
 */
#include "CardFeatures/LimitManagement/CardLimitRow.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

AnyView CardLimitRow::body() const {
    std::vector<AnyView> texts{Text(title).font(Typography::bodyMediumM())};
    if (temporary)
        texts.push_back(Text(L10n::cards_limit_management_temporary_limit_label())
                            .font(Typography::bodyRegularS())
                            .foregroundColor(ColorAssets::typographyTextSecondary()));
    std::vector<AnyView> content{
        VStack({.alignment = HAlign::leading, .spacing = 3}, std::move(texts)),
        Spacer(),
        AnyView(AmountView(limit.value, limit.currency, false, false, false, true,
                           ColorAssets::semanticNegative500(), ColorAssets::typographyTextSecondary()))
            .font(Typography::bodyRegularM()),
    };
    if (!editable)
        return HStack({.alignment = VAlign::center}, std::move(content));

    // A navigation row that goes nowhere: its tap is the creator's action; the list gives it the
    // disclosure chevron of a navigation row.
    Binding<bool> tapped([] { return false; },
                         [action = action](bool active) {
                             // The getter stays false, so the link never opens its empty
                             // destination. A tap arrives as `active` true and runs the action, if
                             // one is set; a change to false is ignored. `action` is copied into
                             // the closure, which can run after this struct is gone.
                             if (active && action)
                                 action();
                         });
    return NavigationLink(
               std::move(tapped), [] { return AnyView(); },
               HStack({.alignment = VAlign::center}, std::move(content)))
        .foregroundColor(Color::primary)
        .disabled(!enabled);
}

} // namespace hvk
