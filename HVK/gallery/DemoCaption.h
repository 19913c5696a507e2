#pragma once

#include "ui/Views.h"

#include <string>

namespace hvk {

/// The small grey line under a demonstration control that reports what it did.
inline AnyView caption(std::string text, std::string identifier) {
    return Text(std::move(text))
        .font(Font::footnote)
        .foregroundColor(Color::secondary)
        .accessibilityIdentifier(std::move(identifier));
}

} // namespace hvk
