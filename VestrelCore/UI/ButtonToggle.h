#pragma once
// `ButtonToggle`: an on/off switch drawn as an outlined button with an optional icon and label
// (the code scanner's light and information switches). Icon and outline take `tintColor` while
// the switch is on and grey while it is off.
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct ButtonToggle {
    /// How the switch looks: the whole outlined box toggles on a single tap.
    struct ButtonToggleStyle {
        std::optional<std::string> image;
        Color tintColor;

        struct Configuration {
            AnyView label;
            Binding<bool> isOn;
        };
        AnyView makeBody(const Configuration& configuration) const;
    };

    std::optional<std::string> image;
    /// Shown verbatim.
    std::optional<std::string> label;
    Color tintColor;
    Binding<bool> isOn;

    AnyView body() const;
};

} // namespace hvk
