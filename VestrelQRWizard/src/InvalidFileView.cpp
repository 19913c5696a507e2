#include "VestrelQRWizard/InvalidFileView.h"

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

#include <memory>
#include <string>

namespace hvk {

AnyView InvalidFileView::body(ViewContext& cx) const {
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    // The chosen screen takes the wizard's place.
    const auto replaceWith = [navigationModel](std::string_view route) {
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
    if (AppCore::shared().isLoggedIn())
        actions = HStack({.alignment = VAlign::center},
                         {tile("Icons/TransactionType/Out/Outlined-30", L10n::payment_module_new_payment(),
                               replaceWith(newPaymentURL)),
                          tile("Icons/Docs/Scanner/Outlined-30", L10n::payment_module_scan_invoice(),
                               replaceWith(scanPaymentURL))})
                      .padding()
                      .accessibilityIdentifier("invalid_file_tiles");
    else
        actions = AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                       L10n::qr_wizard_vestrel_dashboard_button(),
                                                       [navigationModel] { navigationModel->dismiss(); }))
                      .padding(Edges::leading | Edges::trailing | Edges::bottom)
                      .accessibilityIdentifier("invalid_file_dashboard_button");

    return VStack({.alignment = HAlign::center},
                  {Divider()
                       .overlay(AnyView(ColorAssets::backgroundSurface()))
                       .background(ColorAssets::backgroundSurface())
                       .padding(Edges::bottom),
                   FeatureNotAvailableView{.image = "Illustrations/Auth/InvalidQr/120x120",
                                           .title = L10n::qr_wizard_invalid_file_title(),
                                           .text = L10n::qr_wizard_invalid_file_message(),
                                           .info = std::nullopt,
                                           .padding = 20},
                   actions})
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .navigationTitle(L10n::qr_wizard_scan_file())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("invalid_file_view");
}

} // namespace hvk
