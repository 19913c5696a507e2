#include "VestrelAuthenticationCore/Activation/NotActivatedView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "ui/Views.h"

namespace hvk {

namespace {

/// The entry for `route` when a module serves it, presented full screen.
std::optional<AnyView> optionalEntry(const std::string& route, const std::string& title,
                                     const std::shared_ptr<NavigationModel>& navigationModel,
                                     const std::string& id) {
    const auto url = *URL::parse(route);
    if (!AppCore::canHandle(url))
        return std::nullopt;
    return AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(), title,
                                        [navigationModel, url] {
                                            navigationModel->present(url, {},
                                                                     NavigationModel::NavigationType::fullScreen);
                                        }))
        .accessibilityIdentifier(id);
}

} // namespace

AnyView NotActivatedView::body(ViewContext& cx) const {
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    std::vector<AnyView> rows{
        HStack({.alignment = VAlign::center},
               {
                   assetImage(Asset::Brand::Logos::OnDefaultBackground::regular)
                       .resizable()
                       .aspectRatio(ContentMode::fit)
                       .frame(FrameSpec{.height = 43}),
                   Spacer(),
                   Button(menuTapped, assetImage(Asset::Icons::Navigation::Menu::outlined30))
                       .accessibilityIdentifier("not_activated_menu"),
               })
            .padding(Edges::bottom, 50),
        Text(L10n::authentication_activation_title_bold())
            .font(Typography::titleStrongXL())
            .foregroundColor(ColorAssets::typographyTitle()),
        Text(L10n::authentication_activation_title())
            .font(Typography::titleRegularXL())
            .foregroundColor(ColorAssets::typographyTitle()),
        Spacer(),
        assetImage(Asset::Illustrations::Onboarding::Start::size343x201)
            .resizable()
            .aspectRatio(ContentMode::fill)
            .frame(FrameSpec{.maxWidth = 343, .maxHeight = 201}),
        Spacer(),
        AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), primaryButton.text,
                                     primaryButton.action))
            .accessibilityIdentifier("not_activated_primary"),
    };
    if (auto onboarding = optionalEntry("//digital-onboarding", L10n::authentication_activation_digital_onboarding(),
                                        navigationModel, "not_activated_digital_onboarding"))
        rows.push_back(*onboarding);
    if (auto scanner = optionalEntry("//scanner-plus", L10n::authentication_activation_scanner_plus(),
                                     navigationModel, "not_activated_scanner_plus"))
        rows.push_back(*scanner);
    return addBackgroundColor(ZStack({VStack({}, std::move(rows))
                                          .padding(Edges::top, 26)
                                          .padding(Edges::horizontal, 32)
                                          .padding(Edges::bottom, 34)}))
        .accessibilityIdentifier("not_activated_view");
}

} // namespace hvk
