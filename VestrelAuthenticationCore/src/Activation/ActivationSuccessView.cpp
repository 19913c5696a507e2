#include "VestrelAuthenticationCore/Activation/ActivationSuccessView.h"

#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

AnyView successLayout(const std::string& title, const std::string& text, std::optional<AnyView> extra,
                      const std::function<void()>& getStartedTapped, const std::string& id) {
    std::vector<AnyView> rows{
        Spacer(),
        assetImage(Asset::Illustrations::Onboarding::End::size343x201)
            .resizable()
            .aspectRatio(ContentMode::fit)
            .frame(FrameSpec{.height = 200})
            .padding(Edges::bottom, 24),
        Text(title)
            .font(Typography::titleStrongXL())
            .foregroundColor(ColorAssets::typographyTitle())
            .padding(Edges::bottom, 16)
            .accessibilityIdentifier(id + "_title"),
        Text(text)
            .font(Typography::bodyMediumM())
            .foregroundColor(ColorAssets::typographyText())
            .accessibilityIdentifier(id + "_text"),
    };
    if (extra)
        rows.push_back(*extra);
    rows.push_back(Spacer());
    rows.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                L10n::authentication_activation_success_button_title(),
                                                getStartedTapped))
                       .accessibilityIdentifier(id + "_button"));
    return addBackgroundColor(VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(rows))
                                  .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY,
                                                   .alignment = Alignment::topLeading})
                                  .padding(Edges::horizontal, 16)
                                  .padding(Edges::bottom, 48))
        .accessibilityIdentifier(id);
}

} // namespace

ActivationSuccessView::ActivationSuccessView(std::function<void()> getStartedTapped)
    : ActivationSuccessView(loginUserDefaultsClient(), std::move(getStartedTapped)) {}

ActivationSuccessView::ActivationSuccessView(UserDefaultsClient userDefaultsClient,
                                             std::function<void()> getStartedTapped)
    : userDefaultsClient(std::move(userDefaultsClient))
    , getStartedTapped(std::move(getStartedTapped)) {}

AnyView ActivationSuccessView::body() const {
    std::optional<AnyView> reactivated;
    const auto marker = userDefaultsClient.getAppReactivationAfterDeviceChange
                            ? userDefaultsClient.getAppReactivationAfterDeviceChange()
                            : std::nullopt;
    if (marker.value_or(false))
        reactivated = Text(L10n::authentication_reactivated_device_copy())
                          .font(Typography::bodyMediumM())
                          .foregroundColor(ColorAssets::typographyText())
                          .padding(Edges::top, 16)
                          .accessibilityIdentifier("activation_success_reactivated");
    return successLayout(L10n::authentication_activation_success_title(),
                         L10n::authentication_activation_success_text(), reactivated, getStartedTapped,
                         "activation_success");
}

AnyView AddContractSuccessView::body() const {
    return successLayout(L10n::authentication_activation_add_contract_success_title(),
                         L10n::authentication_activation_add_contract_success_text(), std::nullopt,
                         getStartedTapped, "add_contract_success");
}

} // namespace hvk
