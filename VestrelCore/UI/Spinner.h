#pragma once
// The app's own progress ring (`Spinner`), the platform's activity indicator
// (`ActivityIndicator`) and the pulsing placeholder of a loading icon (`IconLoadingAnimation`).
// Each fills the frame its container gives it; the page draws and animates them.
#include "ui/Binding.h"
#include "ui/View.h"

namespace hvk {

/// A faint full circle under an arc that turns once a second and swings between a tenth and
/// four fifths of the circle. Both animations start one main-queue hop after it comes on screen.
struct Spinner {
    /// The arc's stroke; the background circle is drawn with 95 % of it.
    double lineWidth = 10;

    AnyView body(ViewContext& cx) const;
};

enum class ActivityIndicatorStyle { medium, large };

/// Turns while `isAnimating` is true (hidden while it stands still, as the platform's default).
/// The style is the one it was created with: a later change is not applied.
struct ActivityIndicator {
    Binding<bool> isAnimating;
    ActivityIndicatorStyle style = ActivityIndicatorStyle::medium;

    AnyView body(ViewContext& cx) const;
};

/// A round accent-coloured placeholder that fades between 0.4 and 0.2 opacity while it is shown.
struct IconLoadingAnimation {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
