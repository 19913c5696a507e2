#include "VestrelCore/UI/GeneralErrorView.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

namespace {

AnyView illustration(const ErrorView::ErrorImage& image) {
    if (auto* original = std::get_if<ErrorView::ErrorImage::original>(&image.value))
        return Image::asset(original->name);
    const auto& fit = std::get<ErrorView::ErrorImage::fitToWidth>(image.value);
    return Image::asset(fit.name).resizable().aspectRatio(ContentMode::fit);
}

AnyView generalButton(const std::optional<ButtonConfiguration>& configuration, ButtonScheme scheme) {
    if (!configuration)
        return {};
    return Button(configuration->action, Text(configuration->text))
        .buttonStyle(std::make_shared<Styler::GeneralButton>(scheme, ButtonSize::medium()));
}

} // namespace

ErrorView ErrorView::initWithText(ErrorImage image, std::optional<std::string> title,
                                  std::optional<std::string> text,
                                  std::optional<ButtonConfiguration> primaryButton,
                                  std::optional<ButtonConfiguration> secondaryButton) {
    std::optional<AnyView> content;
    if (text && !text->empty())
        content = Text(*text);
    return ErrorView{std::move(image), std::move(title), std::move(content), std::move(primaryButton),
                     std::move(secondaryButton)};
}

AnyView ErrorView::body() const {
    const double infinity = std::numeric_limits<double>::infinity();
    AnyView body =
        content ? content->font(Typography::bodyRegularM()).foregroundColor(ColorAssets::typographyText())
                : AnyView();
    return VStack({.alignment = HAlign::leading, .spacing = 0},
                  {
                      Spacer(),
                      illustration(image)
                          .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center})
                          .padding(Edges::bottom, 24),
                      VStack({.alignment = HAlign::leading, .spacing = 16},
                             {
                                 Text(title)
                                     .font(Typography::titleStrongL())
                                     .foregroundColor(ColorAssets::typographyTitle()),
                                 body,
                             })
                          .padding(Edges::horizontal, 16),
                      Spacer(),
                      VStack({.alignment = HAlign::center, .spacing = 10},
                             {
                                 generalButton(primaryButton, ButtonScheme::primary),
                                 generalButton(secondaryButton, ButtonScheme::secondary),
                             })
                          .padding(Edges::horizontal, 16),
                  })
        .padding(Edges::bottom, 48)
        .background(ColorAssets::backgroundSurface(), Edges::all);
}

AnyView GeneralErrorView::body(ViewContext& cx) const {
    cx.environmentObject<NavigationModel>();
    auto navigationModel = cx.environmentValues().object<NavigationModel>();
    const bool isModal = cx.environment<ModalContextKey>() == ModalContext::modal;

    auto page = ErrorView::initWithText(
        ErrorView::ErrorImage{
            ErrorView::ErrorImage::original{std::string(Asset::Illustrations::Auth::Warning::size120x120)}},
        L10n::general_error_title(), std::nullopt,
        ButtonConfiguration{L10n::generic_call_hotline(), [] { CallCenter::callGeneralSupport(); }});

    std::vector<ToolbarItem> items;
    if (isModal)
        items.push_back(
            ToolbarItemAt(ToolbarPlacement::trailing,
                          Button(L10n::generic_cancel(), [navigationModel] { navigationModel->dismiss(); })));
    return AnyView(page).toolbar(std::move(items));
}

} // namespace hvk
