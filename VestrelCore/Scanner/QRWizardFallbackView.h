#pragma once
// The layout of the screens that stand in for a QR bill the app cannot take: an illustration
// with a title and a text, then, for a logged-in user, tiles to a new payment or to the camera
// scan of a bill in the presentation's place, or, with nobody logged in, the way back to the
// dashboard. Needs the `NavigationModel` in its environment.
#include "ui/View.h"

#include <string>
#include <string_view>

namespace hvk {

struct QRWizardFallbackView {
    static constexpr std::string_view newPaymentURL = "//payments/payment";
    static constexpr std::string_view scanPaymentURL = "//payments/scan";

    std::string image;
    std::string title;
    std::string text;
    /// Accessibility identifiers of the tiles and of the dashboard button; empty ones are not set.
    std::string tilesIdentifier;
    std::string dashboardButtonIdentifier;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
