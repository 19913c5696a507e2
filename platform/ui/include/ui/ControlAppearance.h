#pragma once
// How tab bars, switches, page controls and segmented controls look app-wide (the appearance
// proxies). Unset parts keep the page's own look. Main queue only.
#include "ui/Style.h"

#include <optional>

namespace hvk {

struct TabBarLook {
    std::optional<Color> background;
    struct Item {
        std::optional<Color> title;
        std::optional<Color> icon;
        std::optional<Font> font;
        friend bool operator==(const Item&, const Item&) = default;
    };
    Item selected;
    Item normal;
    friend bool operator==(const TabBarLook&, const TabBarLook&) = default;
};

/// The bar's look while content scrolls under it, and at the bottom edge of the content.
struct TabBarLooks {
    TabBarLook standard;
    TabBarLook scrollEdge;
    friend bool operator==(const TabBarLooks&, const TabBarLooks&) = default;

    /// Content never scrolls under the page's tab bar: it shows the scroll-edge look, or the
    /// standard one when no scroll-edge look is set.
    const TabBarLook& restingLook() const;

    static const TabBarLooks& appearance();
    static void setAppearance(TabBarLooks looks);
};

struct ControlLooks {
    std::optional<Color> switchOnTint;
    std::optional<Color> pageIndicatorCurrent;
    std::optional<Color> pageIndicator;
    struct Segment {
        std::optional<Font> font;
        std::optional<Color> color;
        friend bool operator==(const Segment&, const Segment&) = default;
    };
    Segment segmentNormal;
    Segment segmentSelected;
    friend bool operator==(const ControlLooks&, const ControlLooks&) = default;

    static const ControlLooks& appearance();
    static void setAppearance(ControlLooks looks);
};

} // namespace hvk
