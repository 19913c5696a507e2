#pragma once
// The full-screen waiting layer (`LoadingView`): a background that covers the screen, a
// 100-point spinner and an optional label below it. `LoadingOverlay` lays it, blurred, over any
// view while a flag is set; screens reach it through `loadingOverlay` and `loadingOverlayWithText`.
#include "ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace hvk {

enum class LoadingViewScheme { solid, blur };

struct LoadingView {
    LoadingViewScheme scheme = LoadingViewScheme::solid;
    /// The view below the spinner; none: no label.
    std::function<AnyView()> label = nullptr;
    /// Seconds the fade-in waits after the view is inserted.
    double animationInsertionDelay = 0;

    AnyView body() const;
};

struct LoadingOverlay {
    bool isLoading = false;
    std::function<AnyView()> label = nullptr;
    double animationInsertionDelay = 0;

    AnyView body(const AnyView& content) const;
};

/// The loading layer, without a label, while at least one of `isLoading` is true.
AnyView loadingOverlay(const AnyView& view, const std::vector<bool>& isLoading,
                       double animationInsertionDelay = 0);
/// The loading layer with `text` (shown as it is) below the spinner while `isLoading` is true.
AnyView loadingOverlayWithText(const AnyView& view, bool isLoading, std::string text,
                               double animationInsertionDelay = 0);

} // namespace hvk
