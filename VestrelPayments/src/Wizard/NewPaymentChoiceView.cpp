/*
 * Shows a list offering a domestic or an international payment, with a cancel button in the
 * toolbar. Choosing a row replaces the current route with that payment's route in full-screen
 * mode, while cancelling dismisses the view. Both actions go through the navigation model found in
 * the environment.
 */
#include "VestrelPayments/Wizard/NewPaymentChoiceView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Views.h"

#include <memory>

namespace hvk {

AnyView NewPaymentChoiceView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // The button actions run after body has returned, so they capture this handle by value and not
    // a reference to a local.
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // Builds one row. The route is captured as a bare pointer and read only on a tap, so it must
    // outlive the button, as the string literals passed below do.
    const auto row = [navigation](const char* route, const char* icon, const std::string& title, const char* id) {
        // The trailing spacer takes up the free width, which keeps the icon and title at the
        // leading edge.
        return Button([navigation, route] {
                          navigation->replace(urlFromStaticString(route), {},
                                              NavigationModel::NavigationType::fullScreen);
                      },
                      HStack({.alignment = VAlign::center},
                             {assetImage(icon).foregroundColor(ColorAssets::standardMain500()), Text(title), Spacer()}))
            .buttonStyle(PlainButtonStyle::shared())
            .font(Typography::bodyMediumM())
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier(id);
    };
    // A further payment kind needs one more row call here, with its own route and accessibility
    // identifier.
    auto list = themedListStyle(List({Section({
        row("//payments/domestic", "Icons/TransactionType/OutDomestic/Outlined-30",
            L10n::payment_wizard_domestic_payment_title(), "new_payment_domestic"),
        row("//payments/international", "Icons/TransactionType/OutInternational/Outlined-30",
            L10n::payment_wizard_international_payment_title(), "new_payment_international"),
    })}));
    // The list's own background is hidden so that the colour set here can show behind the rows.
    return backport(list.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .navigationTitle(L10n::payment_module_new_payment())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                Button(L10n::generic_cancel(), [navigation] { navigation->dismiss(); })
                                    .buttonStyle(PlainButtonStyle::shared()))})
        .accessibilityIdentifier("new_payment_choice");
}

} // namespace hvk
