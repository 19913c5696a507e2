/*
 * Provides the screens that activation set-up hands over to, preferring an implementation
 * registered in the container. If there is none, callers share one built-in object whose screens
 * show just a title with the phone number, or a checkmark image.
 */
#include "VestrelOneApp/ActivationSetup/ActivationSetupSeams.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

/// Without the activation's code screens: the step's title, so the flow is never blank.
class StandInDestinations final : public ActivationSetupDestinations {
public:
    AnyView verificationCodeEntry(const std::optional<std::string>& phoneNumber) const override {
        // The frame grows to the available space before the background is applied, so the colour
        // fills the screen and not just the area of the texts. A missing phone number yields an
        // empty text in the same place.
        return addBackgroundColor(
                   VStack({.alignment = HAlign::leading, .spacing = 16},
                          {
                              Text(L10n::authentication_activation_code_sms_verification_title())
                                  .font(Typography::titleStrongL())
                                  .foregroundColor(ColorAssets::standardMain500()),
                              Text(phoneNumber.value_or(std::string()))
                                  .font(Typography::bodyRegularM())
                                  .foregroundColor(ColorAssets::typographyText())
                                  .accessibilityIdentifier("verification_code_phone_number"),
                              Spacer(),
                          })
                       .padding(Edges::horizontal, 16)
                       .padding(Edges::top, 34)
                       .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY}))
            .navigationBarBackButtonHidden(true)
            .accessibilityIdentifier("verification_code_entry_view");
    }
    AnyView checkmarkSuccess() const override {
        return assetImage("Illustrations/Auth/Success/120x120")
            .navigationBarBackButtonHidden(true)
            .accessibilityIdentifier("checkmark_success_view");
    }
};

} // namespace

// The container is asked on each call and the fallback is never stored as the answer, so an
// implementation registered later is used from then on.
std::shared_ptr<const ActivationSetupDestinations> ActivationSetupDestinations::resolve() {
    if (auto destinations = Container::shared().optional<ActivationSetupDestinations>())
        return destinations;
    // Created by the first call that finds nothing registered, then reused. The class has no
    // fields, so callers can share one object.
    static const auto standIn = std::make_shared<const StandInDestinations>();
    return standIn;
}

} // namespace hvk
