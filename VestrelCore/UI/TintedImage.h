#pragma once
// A picture tinted with a colour that keeps its own light and dark detail:
//
//     tintedOverlay(Image::asset("Illustrations/Cards/Debit"), ColorAssets::standardMain500())
#include "ui/Style.h"
#include "ui/View.h"

namespace hvk {

/// The image in its own colours under the same image as a template filled with `tint`, drawn
/// with the overlay blend mode.
AnyView tintedOverlay(const AnyView& image, const Color& tint);

} // namespace hvk
