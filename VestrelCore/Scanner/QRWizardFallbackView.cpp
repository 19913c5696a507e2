/*
 * Lays out a notice whose bottom part depends on the login state: tiles that replace the
 * presentation with another route, or a button that dismisses it. The caller supplies the image,
 * the texts and the identifiers, and the navigation model carries out the actions.
 */
#include "VestrelCore/Scanner/QRWizardFallbackView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/TileButton.h"
#include "ui/Views.h"

#include <functional>
#include <memory>

namespace hvk {

namespace {

// An empty identifier leaves the view as it is instead of setting an empty name.
AnyView named(AnyView view, const std::string& identifier) {
    return identifier.empty() ? view : view.accessibilityIdentifier(identifier);
}

} // namespace

AnyView QRWizardFallbackView::body(ViewContext& cx) const {
    // The button actions run after body has returned, so they share ownership of the navigation
    // model.
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    // The chosen screen takes the presentation's place.
    const auto replaceWith = [navigationModel](std::string_view route) {
        // The route is parsed while the view is built, not at the tap, and the result is
        // dereferenced unchecked: a route passed here must parse.
        return [navigationModel, url = *URL::parse(std::string(route))] {
            navigationModel->replace(url, {}, NavigationModel::NavigationType::fullScreen);
        };
    };
    const auto tile = [](const char* image, const std::string& label, std::function<void()> action) {
        return AnyView(TileButton(assetImage(image), std::nullopt, label, std::nullopt,
                                  ColorAssets::typographyText(), TileButtonStyle::regular,
                                  ColorAssets::backgroundSurface(), Typography::bodyMediumS(),
                                  std::move(action)));
    };

    AnyView actions;
    // The login state comes from the shared core, so the environment needs to hold just the
    // navigation model.
    if (AppCore::shared().isLoggedIn())
        actions = named(HStack({.alignment = VAlign::center},
                               {tile("Icons/TransactionType/Out/Outlined-30",
                                     L10n::payment_module_new_payment(), replaceWith(newPaymentURL)),
                                tile("Icons/Docs/Scanner/Outlined-30", L10n::payment_module_scan_invoice(),
                                     replaceWith(scanPaymentURL))})
                            .padding(),
                        tilesIdentifier);
    else
        actions =
            named(AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                       L10n::qr_wizard_vestrel_dashboard_button(),
                                                       [navigationModel] { navigationModel->dismiss(); }))
                      .padding(Edges::leading | Edges::trailing | Edges::bottom),
                  dashboardButtonIdentifier);

    // The divider is covered and backed by the surface colour, so it adds space above the notice
    // without showing a line.
    return VStack({.alignment = HAlign::center},
                  {Divider()
                       .overlay(AnyView(ColorAssets::backgroundSurface()))
                       .background(ColorAssets::backgroundSurface())
                       .padding(Edges::bottom),
                   FeatureNotAvailableView{
                       .image = image, .title = title, .text = text, .info = std::nullopt, .padding = 20},
                   actions})
        .background(ColorAssets::backgroundSurface(), Edges::all);
}

} // namespace hvk
