#include "VestrelOneApp/Pin/FuturaePinForgottenView.h"

#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "VestrelOneApp/Futurae/FuturaeProtocol.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

LAContextClient resolveLAContextClient() {
    auto& container = Container::shared();
    if (auto client = container.optional<LAContextClient>())
        return *client;
    if (auto device = container.optional<SimulatedDevice>())
        return LAContextClient::live(device);
    LAContextClient none;
    none.biometryType = [] { return LABiometryType::none; };
    none.canEvaluatePolicy = [](LAPolicy, std::optional<LAError>*) { return false; };
    return none;
}

} // namespace

FuturaePinForgottenView::FuturaePinForgottenView(Binding<bool> isBackButtonEnabled,
                                                 std::function<void()> backButtonTapped,
                                                 std::function<void()> biometricsButtonTapped)
    : laContextClient(resolveLAContextClient())
    , authClient(Container::shared().resolve<AuthenticationProtocol>())
    , futuraeClient(Container::shared().resolve<FuturaeProtocol>())
    , isBackButtonEnabled(std::move(isBackButtonEnabled))
    , backButtonTapped(std::move(backButtonTapped))
    , biometricsButtonTapped(std::move(biometricsButtonTapped)) {}

void FuturaePinForgottenView::reactivate() const {
    authClient->clearAllUserActivations();
    auto& core = AppCore::shared();
    core.setNotAuthenticated(std::nullopt);
    core.logoutState = LogoutState::forcedLogout{};
}

AnyView FuturaePinForgottenView::body(ViewContext& cx) const {
    auto& isBiometricsEnabled = cx.state<bool>(false);
    const std::string biometry =
        localizedName(laContextClient.biometryType ? laContextClient.biometryType() : LABiometryType::none);
    auto self = *this;
    auto reactivateAction = [self] { self.reactivate(); };

    std::vector<AnyView> buttons;
    if (isBiometricsEnabled.get()) {
        buttons.push_back(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       L10n::authentication_forgot_app_pin_login_button_text(biometry),
                                                       biometricsButtonTapped));
        buttons.push_back(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                       L10n::authentication_login_error_reactivate_app_button_title(),
                                                       reactivateAction));
    } else {
        buttons.push_back(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       L10n::authentication_login_error_reactivate_app_button_title(),
                                                       reactivateAction));
    }

    std::vector<AnyView> column;
    if (isBackButtonEnabled.get())
        column.push_back(Button(backButtonTapped, Image::asset("Icons/Indicators/ArrowLeft/Outlined-30"))
                             .padding(Edges::all, 10)
                             .modifier(PaddingViewModifier{false, Edges::leading})
                             .accessibilityIdentifier("sdk_pin_forgotten_back_button"));
    column.push_back(
        VStack({.alignment = HAlign::leading, .spacing = 0},
               {
                   Image::asset("Illustrations/Auth/PinForgotten/120x120")
                       .resizable()
                       .aspectRatio(ContentMode::fit)
                       .frame(FrameSpec{.minHeight = 10, .idealHeight = 120, .maxHeight = 120})
                       .padding(Edges::bottom, 24),
                   Text(L10n::authentication_forgot_app_pin_title())
                       .font(Font::title)
                       .foregroundColor(ColorAssets::typographyTitle())
                       .padding(Edges::bottom, 10),
                   Text(L10n::authentication_forgot_app_pin_copy(biometry))
                       .font(Font::body)
                       .foregroundColor(ColorAssets::typographyText()),
                   VStack({.alignment = HAlign::center, .spacing = 10}, std::move(buttons)).padding(Edges::top, 10),
               })
            .modifier(PaddingViewModifier{false, Edges::all}));

    auto client = futuraeClient;
    auto enabled = isBiometricsEnabled;
    return addBackgroundColor(VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(column))
                                  .frame(FrameSpec{.maxWidth = infinity,
                                                   .maxHeight = infinity,
                                                   .alignment = Alignment::topLeading}))
        .navigationBarHidden()
        .onAppear([client, enabled] {
            // What the SDK has active decides; the device's biometrics do not.
            enabled.set(client->checkActiveUnlockMethods() == FuturaeUnlockType::biometrics);
        })
        .accessibilityIdentifier("sdk_pin_forgotten_view");
}

} // namespace hvk
