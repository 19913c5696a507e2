#pragma once
// A colour of the app's colour catalogue: a named pair of values, one for the light and one for
// the dark appearance. The process-wide constants are made once per token, on first read.
#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Style.h"

#include <string>

namespace hvk {

class UIColor {
public:
    UIColor(std::string name, Color::RGBA light, Color::RGBA dark)
        : name_(std::move(name))
        , light_(light)
        , dark_(dark) {}

    const std::string& name() const noexcept { return name_; }
    const Color::RGBA& light() const noexcept { return light_; }
    const Color::RGBA& dark() const noexcept { return dark_; }
    const Color::RGBA& resolved(ColorScheme scheme) const noexcept {
        return scheme == ColorScheme::dark ? dark_ : light_;
    }
    friend bool operator==(const UIColor&, const UIColor&) = default;

    /// The catalogue colour of a token; the first read looks it up, a missing one stops the process.
    static const UIColor& named(ColorAssets::Token token);

#define HVK_UICOLOR_CONSTANT(name)                                                                           \
    static const UIColor& name() {                                                                           \
        return named(ColorAssets::Token::name);                                                              \
    }
    HVK_COLOR_TOKENS(HVK_UICOLOR_CONSTANT)
#undef HVK_UICOLOR_CONSTANT

private:
    std::string name_;
    Color::RGBA light_, dark_;
};

} // namespace hvk
