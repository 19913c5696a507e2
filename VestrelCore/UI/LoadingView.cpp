#include "VestrelCore/UI/LoadingView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Drawing.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <limits>

namespace hvk {

namespace {

// The progress ring: a faint full circle under an arc of a tenth of it, 100 points wide.
AnyView loadingSpinner(double lineWidth) {
    Path arc;
    arc.addArc(50, 50, 50 - lineWidth / 2, 0.45 * 360, 0.55 * 360, true);
    return ZStack({.alignment = Alignment::center},
                  {
                      Circle().stroke(ColorAssets::standardMain100(), 0.95 * lineWidth),
                      arc.stroke(ColorAssets::graphicsIconStandard(), lineWidth).rotationEffect(180),
                  })
        .frame(100, 100)
        .accessibilityIdentifier("spinner");
}

} // namespace

AnyView LoadingView::body(ViewContext&) const {
    const double infinity = std::numeric_limits<double>::infinity();
    const FrameSpec fullScreen{.maxWidth = infinity, .maxHeight = infinity};
    AnyView background =
        scheme == LoadingViewScheme::solid
            ? AnyView(ColorAssets::backgroundSurface()).frame(fullScreen).background(ColorAssets::backgroundSurface(),
                                                                                      Edges::all)
            // A dark translucent layer stands in for the platform's thin dark material.
            : AnyView(Color::black.opacity(0.55)).frame(fullScreen).background(Color::black.opacity(0.55), Edges::all);
    AnyView labelView = label ? Text(label()).padding(Edges::top, 28) : AnyView();
    return ZStack({.alignment = Alignment::center},
                  {
                      std::move(background),
                      VStack({.alignment = HAlign::center, .spacing = 0}, {loadingSpinner(10), labelView}),
                  })
        .transition(Transition::fade())
        .animation(Animation::easeOut(0.25).delayed(animationInsertionDelay))
        .accessibilityIdentifier(scheme == LoadingViewScheme::solid ? "loading_view_solid" : "loading_view_blur");
}

} // namespace hvk
