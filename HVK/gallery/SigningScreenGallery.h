#pragma once
// The gallery page "//gallery/signing-screen" of the test build: the transaction signing screen over
// a simulated strong-authentication SDK in a temporary folder, enrolled with the SDK PIN and locked.
// Its buttons create a pending payment, login or short-lived session at the simulated service and
// open the screen for it as a push message would, or start an in-app payment signature whose
// back-end answers point at a new payment session. The query "?open=payment|login|short|in-app"
// opens one at once. The page reports what the service and the back-end were told.
#include "VestrelCore/App/Modular.h"
#include "ui/View.h"

#include <any>
#include <optional>
#include <string>

namespace hvk::gallery {

/// The PIN the page's SDK was enrolled with.
inline constexpr const char* signingScreenGalleryPin = "246813";
/// Seconds a short-lived session lasts.
inline constexpr double signingScreenShortLifetime = 8;

struct SigningScreenGalleryPage {
    std::optional<std::string> open;
    AnyView body(ViewContext& cx) const;
};

/// The page and the screen it presents ("/signing-screen/screen", with its request as data).
std::optional<ModularResponse> signingScreenGalleryResponse(const URL& url, const std::any& data);

} // namespace hvk::gallery
