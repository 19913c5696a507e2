#pragma once
// What fills the space where a feature has nothing to show: a centred block of image, title and
// text for an empty list or section (`EmptyStateView`), and the full screen that explains that a
// feature cannot be used (`FeatureNotAvailableView`). Texts are shown as the caller gives them.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct EmptyStateView {
    /// Asset name of the image at the top; none: no image.
    std::optional<std::string> image;
    std::optional<std::string> title;
    /// The explanation, built and styled by the caller.
    AnyView textView;
    /// A thin rounded border around the padded block.
    bool hasOverlay = false;

    AnyView body() const;
};

/// The screen's toolbar comes from the navigation model and contexts of the environment.
struct FeatureNotAvailableView {
    std::optional<std::string> image;
    std::optional<std::string> title;
    std::optional<std::string> text;
    /// A further hint below the text.
    std::optional<std::string> info;
    /// The one spacing around the illustration and the texts.
    double padding = 16;

    AnyView body() const;
};

} // namespace hvk
