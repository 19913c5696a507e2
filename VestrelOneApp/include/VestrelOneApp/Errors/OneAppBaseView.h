#pragma once
// The one-app page: an illustration, a title, a description and one or two buttons at the bottom.
#include "VestrelCore/Models/StartupRecords.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct OneAppBaseView {
    std::string image;
    std::string title;
    std::string description;
    std::optional<bool> isDescriptionHtml;
    ButtonConfiguration primaryButton;
    std::optional<ButtonConfiguration> secondaryButton;
    double imageHeightAndWeight = 120;
    std::optional<Color> imageForegroundColor;

    AnyView body() const;
};

} // namespace hvk
