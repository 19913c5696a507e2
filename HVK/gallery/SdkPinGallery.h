#pragma once
// The gallery page "//gallery/sdk-pin" of the test build: a simulated strong-authentication SDK in
// a temporary folder, enrolled with the SDK PIN and locked, behind the one-app unlock helper. Asking
// for the unlock shows the SDK PIN entry; the page reports how the attempt ended. This SDK allows
// three wrong PINs, so the hard lock is near. Every visit starts with a fresh SDK.
#include "ui/View.h"

namespace hvk::gallery {

/// The PIN the page's SDK was enrolled with.
inline constexpr const char* sdkPinGalleryPin = "246813";

struct SdkPinGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
