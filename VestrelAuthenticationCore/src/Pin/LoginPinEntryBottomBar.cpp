/*
 * Draws the row under the keypad with a button for biometrics, where the device has them, and one
 * for a forgotten PIN. The kind of biometry decides whether the first button exists and which icon
 * and title it has; the two flags from the owner decide whether it can be pressed. Presses go
 * straight to the closures handed in, and the row keeps no state of its own.
 */
#include "VestrelAuthenticationCore/Pin/LoginPinEntryBottomBar.h"

#include "PinServices.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

GeneralButton bottomBarButton(std::string icon, std::string title, std::function<void()> action) {
    // Two buttons share one row: a long title (the German one) wraps in a column of its own
    // instead of keeping its line beside the icon and being cut.
    return GeneralButton::initWithLabelView(
        ButtonScheme::secondary,
        ButtonSize::medium(ImageSource{.kind = ImageSource::Kind::asset, .name = std::move(icon)}),
        VStack({.alignment = HAlign::leading},
               {Text(std::move(title)).multilineTextAlignment(TextAlignment::leading)}),
        std::move(action));
}

} // namespace

// The client comes from the shared services and not from the caller, so it must be resolvable
// before this view is created.
LoginPinEntryBottomBar::LoginPinEntryBottomBar(std::function<void()> biometricsAction,
                                               std::function<void()> pinForgottenAction,
                                               bool biometricsButtonDisabled, bool biometricsChanged)
    : laContextClient(pin::resolveLAContextClient())
    , biometricsAction(std::move(biometricsAction))
    , pinForgottenAction(std::move(pinForgottenAction))
    , biometricsButtonDisabled(biometricsButtonDisabled)
    , biometricsChanged(biometricsChanged) {}

AnyView LoginPinEntryBottomBar::body(ViewContext&) const {
    // A client without a biometryType function counts as having no biometry; calling an empty
    // std::function would throw.
    std::vector<AnyView> buttons;
    // Read on every draw: enrolment can change while the screen is shown.
    const auto type = laContextClient.biometryType ? laContextClient.biometryType() : LABiometryType::none;
    // Other kinds than these two have no icon or title here, so the button is left out and the
    // forgotten PIN button stands alone.
    if (type == LABiometryType::touchID || type == LABiometryType::faceID) {
        const bool touch = type == LABiometryType::touchID;
        // Either flag disables the button but leaves it in place, so the row does not shift when
        // availability changes.
        buttons.push_back(AnyView(bottomBarButton(touch ? "Icons/Admin/BiometricsFingerprint/Outlined-30"
                                                        : "Icons/Admin/BiometricsFaceId/Outlined-30",
                                                  touch ? L10n::generic_touch_id() : L10n::generic_face_id(),
                                                  biometricsAction))
                              .disabled(biometricsButtonDisabled || biometricsChanged)
                              .accessibilityIdentifier("pin_biometrics_button"));
    }
    // Added in every case and never disabled, so there is a way on when biometrics are missing or
    // blocked.
    buttons.push_back(
        AnyView(bottomBarButton("Icons/Indicators/Question/Inverted-20",
                                L10n::authentication_enter_app_pin_forgot_pin(), pinForgottenAction))
            .accessibilityIdentifier("pin_forgotten_button"));
    return HStack({.alignment = VAlign::center, .spacing = 11}, std::move(buttons));
}

} // namespace hvk
