#pragma once
// The size of a general button.
#include "ui/Element.h"

#include <optional>

namespace hvk {

/// `medium` with an optional icon (shown ahead of the title) or `small`; the style uses the
/// size only to choose the font.
class ButtonSize {
public:
    static ButtonSize medium(std::optional<ImageSource> icon = std::nullopt) {
        return ButtonSize(false, std::move(icon));
    }
    static ButtonSize small() { return ButtonSize(true, std::nullopt); }

    bool isSmall() const noexcept { return small_; }
    const std::optional<ImageSource>& icon() const noexcept { return icon_; }
    friend bool operator==(const ButtonSize&, const ButtonSize&) = default;

private:
    ButtonSize(bool small, std::optional<ImageSource> icon)
        : small_(small)
        , icon_(std::move(icon)) {}
    bool small_;
    std::optional<ImageSource> icon_;
};

} // namespace hvk
