/*
 * Supplies the screens shown when the app is not activated and for the activation terms. Callers
 * go through resolve, which prefers an implementation registered in the container and otherwise
 * hands out a simple built-in one, so they get a usable object in both cases.
 */
#include "VestrelOneApp/Errors/OneAppActivationScreens.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "ui/Views.h"

#include <cmath>

namespace hvk {

namespace {

/// Without the activation module: the start texts, so the screen is never blank.
class StandInActivationScreens final : public OneAppActivationScreens {
public:
    // The trailing Spacer takes the remaining height and keeps both titles at the top of the
    // full-size frame.
    AnyView notActivated() const override {
        return addBackgroundColor(VStack({.spacing = 8},
                                         {
                                             Text(L10n::authentication_activation_title_bold())
                                                 .font(Typography::titleStrongXL())
                                                 .foregroundColor(ColorAssets::typographyTitle()),
                                             Text(L10n::authentication_activation_title())
                                                 .font(Typography::titleRegularXL())
                                                 .foregroundColor(ColorAssets::typographyTitle()),
                                             Spacer(),
                                         })
                                      .padding(Edges::horizontal, 32)
                                      .padding(Edges::top, 26)
                                      .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY}))
            .accessibilityIdentifier("one_app_not_activated_view");
    }
    AnyView termsConditions(const std::optional<std::string>& terms) const override {
        // Missing terms are shown like an empty text: the scroll view is still there, with nothing
        // to read.
        return ScrollView({Text(terms.value_or(std::string()))
                              .font(Typography::bodyRegularM())
                              .foregroundColor(ColorAssets::typographyText())
                              .padding(Edges::all, 16)})
            .accessibilityIdentifier("one_app_terms_view");
    }
};

} // namespace

std::shared_ptr<const OneAppActivationScreens> OneAppActivationScreens::resolve() {
    if (auto screens = Container::shared().optional<OneAppActivationScreens>())
        return screens;
    // Created once on first need and shared by later callers, which works because it is const and
    // has no state of its own. It is not put into the container.
    static const auto standIn = std::make_shared<const StandInActivationScreens>();
    return standIn;
}

} // namespace hvk
