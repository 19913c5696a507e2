/*
 * Small contact and contract views that DashboardModule answers for its routes or the menu places
 * in its footer: the app version, a call button, the contract number and the screen for closing a
 * contract. The call buttons here go to CallCenter::callMenuSupport(), while the contact sheet
 * uses the general support call. ContractNumberView is the one that depends on changing data, the
 * profile's contract identifier and the login state.
 */
#include "VestrelDashboard/Contact/ContactViews.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/ProfileViewModel.h"
#include "VestrelCore/UI/AppVersionView.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Views.h"

namespace hvk {

AnyView AppInfoView::body() const {
    return VStack({.alignment = HAlign::leading, .spacing = 15}, {AnyView(AppVersionView{})})
        .font(Typography::bodyRegularS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityIdentifier("app_info_view");
}

AnyView ContactView::body() const {
    return Button([] { CallCenter::callMenuSupport(); },
                  Label(L10n::menu_call_button_text(),
                        assetImage("Icons/Contact/Phone/Outlined-20").resizable().aspectRatio(ContentMode::fit)))
        .accessibilityIdentifier("contact_call_button");
}

ContractNumberView::ContractNumberView(std::shared_ptr<ProfileViewModel> profileViewModel)
    : profileViewModel(std::move(profileViewModel)) {}

// The profile is observed before the login check, so the view is subscribed to it even while it
// draws nothing. A null profile gives an empty identifier instead of a crash.
AnyView ContractNumberView::body(ViewContext& cx) const {
    // The identifier arrives after the profile has loaded; the login state is read at each drawing.
    const std::string identifier = profileViewModel ? cx.observedObject(profileViewModel).contractIdentification.value() : "";
    // Logged out, a clear view of height 0 takes the line's place and keeps the same accessibility
    // identifier.
    if (!AppCore::shared().isLoggedIn())
        return AnyView(Color::clear).frame(FrameSpec{.height = 0}).accessibilityIdentifier("contract_number_view");
    auto line = plainTextCase(Text(L10n::menu_contract_number_text(identifier))
                                  .font(Typography::bodyRegularM())
                                  .foregroundColor(ColorAssets::typographyText()));
    return themedMenuRowInsets(line)
        .padding(Edges::top, -14)
        .padding(Edges::bottom)
        .accessibilityLabel(L10n::menu_contract_number_text_voice(identifier))
        .accessibilityIdentifier("contract_number_view");
}

CancelContractView::CancelContractView(Binding<bool> isPresented)
    : isPresented(std::move(isPresented)) {}

AnyView CancelContractView::body(ViewContext& cx) const {
    // Fetched here because the context is at hand only while drawing; the cancel button keeps its
    // own copy for the later tap.
    auto dismiss = cx.dismiss();
    // ErrorView serves as the layout for picture, title, text and two buttons; no error has
    // occurred. The first button calls support, the second just dismisses the screen.
    auto screen = ErrorView::initWithText(
        ErrorView::ErrorImage::originalImage("Illustrations/Onboarding/End/343x201"), L10n::dashboard_close_contract_title(),
        L10n::dashboard_close_contract_description(),
        ButtonConfiguration{L10n::dashboard_close_contract_call_button(), [] { CallCenter::callMenuSupport(); }},
        ButtonConfiguration{L10n::generic_cancel(), [dismiss] { dismiss(); }});
    return AnyView(screen).accessibilityIdentifier("cancel_contract_view");
}

} // namespace hvk
