/*
 * Builds the waiting layer and lays it over other views. The two helper functions turn their input
 * into a LoadingOverlay modifier; its body creates a blur LoadingView while the flag is set and an
 * empty layer otherwise, and LoadingView stacks background, spinner and label. The label travels
 * as a closure and is called when the layer's body is built.
 */
#include "VestrelCore/UI/LoadingView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/Spinner.h"
#include "ui/Drawing.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

namespace {

// The colour is created on the first call and shared afterwards; the returned reference stays
// valid because a function-local static outlives the calls.
const Color& blurCover() {
    static const Color cover = Color::black.opacity(0.55);
    return cover;
}

} // namespace

AnyView LoadingView::body() const {
    const FrameSpec fullScreen{.maxWidth = infinity, .maxHeight = infinity};
    // The background covers all the layer is given. A dark translucent layer stands in for the
    // platform's thin material in the dark scheme.
    const Color& cover = scheme == LoadingViewScheme::solid ? ColorAssets::backgroundSurface() : blurCover();
    AnyView background = AnyView(cover).frame(fullScreen);
    AnyView labelView;
    if (label) {
        labelView = label();
        // A label closure can still return an empty view, as the one from loadingOverlay does.
        // Padding is added only to a real label, so an empty one does not push the spinner off
        // centre.
        if (!labelView.isEmpty())
            labelView = labelView.padding(Edges::top, 28);
    }
    return ZStack({.alignment = Alignment::center},
                  {
                      std::move(background),
                      VStack({.alignment = HAlign::center, .spacing = 0},
                             {AnyView(Spinner{.lineWidth = 10}).frame(100, 100), labelView}),
                  })
        .frame(fullScreen)
        // Fades in after the delay; the page fades it out when it leaves.
        .transition(Transition::fade())
        .animation(Animation::easeOut(0.25).delayed(animationInsertionDelay))
        .accessibilityIdentifier(scheme == LoadingViewScheme::solid ? "loading_view_solid" : "loading_view_blur");
}

AnyView LoadingOverlay::body(const AnyView& content) const {
    AnyView layer;
    if (isLoading)
        layer = LoadingView{.scheme = LoadingViewScheme::blur,
                            .label = label,
                            .animationInsertionDelay = animationInsertionDelay};
    // The overlay is applied in both states, with an empty layer when nothing loads, so content
    // itself is passed on unchanged.
    return content.overlay(layer, Alignment::center);
}

AnyView loadingOverlay(const AnyView& view, const std::vector<bool>& isLoading, double animationInsertionDelay) {
    // An empty list counts as not loading, since any_of over no elements is false; {false, true}
    // shows the layer.
    const bool anyLoading = std::any_of(isLoading.begin(), isLoading.end(), [](bool flag) { return flag; });
    return view.modifier(LoadingOverlay{.isLoading = anyLoading,
                                        .label = [] { return AnyView(); },
                                        .animationInsertionDelay = animationInsertionDelay});
}

AnyView loadingOverlayWithText(const AnyView& view, bool isLoading, std::string text,
                               double animationInsertionDelay) {
    // The closure owns the text, because it is called after this function has returned.
    auto label = [text = std::move(text)] {
        return Text(text)
            .font(Typography::bodyMediumM())
            .foregroundColor(ColorAssets::backgroundDefault())
            .multilineTextAlignment(TextAlignment::center)
            .padding(Edges::horizontal, 16);
    };
    return view.modifier(
        LoadingOverlay{.isLoading = isLoading, .label = label, .animationInsertionDelay = animationInsertionDelay});
}

} // namespace hvk
