#pragma once
// The gallery page "//gallery/web-login" of the test build: a simulated strong-authentication SDK
// in a temporary folder, enrolled with the SDK PIN and locked, and its service, which creates web
// logins and offline QR codes. The page opens the web-login confirmation and the offline signing
// screen full screen, as the QR scan would, and reports what the service made of the answers; an
// offline code typed into the page is checked by the service. Every visit starts with a fresh SDK.
#include "foundation/URL.h"
#include "ui/View.h"

#include <any>
#include <optional>

namespace hvk::gallery {

/// The PIN the page's SDK was enrolled with.
inline constexpr const char* webLoginGalleryPin = "246813";

struct WebLoginGalleryPage {
    AnyView body(ViewContext& cx) const;
};

/// The screens the page presents: "//gallery/web-login/login" with a pending session and
/// "//gallery/web-login/offline" with the QR text; none for any other route or data.
std::optional<AnyView> webLoginGalleryScreen(const URL& url, const std::any& data);

} // namespace hvk::gallery
