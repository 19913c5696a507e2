#include "VestrelAuthenticationCore/WelcomeBack/BiometricsInformationView.h"

#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

namespace hvk {

namespace {

AnyView enrolmentIllustration(LABiometryType type) {
    const double side = 120;
    switch (type) {
    case LABiometryType::touchID:
        return Image::asset(std::string(Asset::Illustrations::Auth::TouchId::size120x120)).resizable().frame(side, side);
    case LABiometryType::faceID:
        return Image::asset(std::string(Asset::Illustrations::Auth::FaceId::size120x120)).resizable().frame(side, side);
    case LABiometryType::none:
        break;
    }
    // No illustration: the square stays, empty.
    return AnyView(Color::clear).frame(side, side);
}

std::string enrolmentFirstBody(LABiometryType type) {
    switch (type) {
    case LABiometryType::none:
        return L10n::authentication_activation_activate_biometrics_pin_body_1();
    case LABiometryType::touchID:
        return L10n::authentication_activation_activate_biometrics_touch_body_1();
    case LABiometryType::faceID:
        return L10n::authentication_activation_activate_biometrics_face_body_1();
    }
    return {};
}

std::string enrolmentButtonTitle(LABiometryType type) {
    switch (type) {
    case LABiometryType::none:
        return L10n::authentication_activation_activate_biometrics_pin_confirm_button();
    case LABiometryType::touchID:
    case LABiometryType::faceID:
        return L10n::authentication_activation_activate_biometrics_confirm_button(localizedName(type));
    }
    return {};
}

} // namespace

AnyView BiometricsInformationView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto& optional = cx.state<bool>(isBiometricsOptional);
    const auto type = model.biometryType();
    std::weak_ptr<BiometricsInformationViewModel> weak = viewModel;

    std::vector<AnyView> rows{
        Spacer(),
        enrolmentIllustration(type).frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::center})
            .padding(Edges::bottom, 24),
        Text(L10n::authentication_activation_activate_biometrics_title())
            .font(Typography::titleStrongXL())
            .foregroundColor(ColorAssets::typographyTitle())
            .multilineTextAlignment(TextAlignment::leading)
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
        Text(title.value_or(enrolmentFirstBody(type)))
            .font(Typography::bodyRegularM())
            .foregroundColor(ColorAssets::typographyText())
            .multilineTextAlignment(TextAlignment::leading)
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
            .padding(Edges::vertical, 16),
        Text(description.value_or(model.biometryBodyText()))
            .font(Typography::bodyRegularS())
            .foregroundColor(ColorAssets::typographyText())
            .multilineTextAlignment(TextAlignment::leading)
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
        Spacer(),
    };
    if (optional.get())
        rows.push_back(AnyView(StatusBanner::initWithHtmlContent(
                                   status_banner::Information{.dismissible = false, .autoDismiss = false},
                                   std::nullopt, {},
                                   L10n::authentication_activation_activate_biometrics_warning_ios(localizedName(type)),
                                   false, true, optional.binding()))
                           .padding(Edges::horizontal, -16)
                           .padding(Edges::vertical, 16)
                           .accessibilityIdentifier("biometrics_information_banner"));
    rows.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                        enrolmentButtonTitle(type),
                                                        [weak] {
                                                            if (auto self = weak.lock())
                                                                self->activate();
                                                        }))
                       .accessibilityIdentifier("biometrics_information_confirm"));

    auto content = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(rows))
                       .padding(EdgeInsets{.top = 0, .leading = 16, .bottom = 48, .trailing = 16})
                       .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity});
    return loadingOverlay(addBackgroundColor(content), {model.isLoading.value()})
        .accessibilityIdentifier("biometrics_information_view");
}

} // namespace hvk
