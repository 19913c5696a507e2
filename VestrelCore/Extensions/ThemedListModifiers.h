#pragma once
// List looks that follow the app's style configuration: inset or plain grouped lists, clipped
// cells and sections, and the row insets of the menu, the home screen and owner sections.
// Each reads the configuration when its body is built, so a changed configuration shows at once.
#include "VestrelCore/Extensions/ListTheme.h"
#include "ui/View.h"

#include <optional>

namespace hvk {

/// One themed look; `apply` decides it for a given theme.
struct ThemedListModifier {
    enum class Kind { listStyle, cellClip, sectionClip, listRowInsets, menuRowInsets, homeRowInsets };
    Kind kind = Kind::listStyle;
    bool addPadding = false; // cellClip only
    /// Fixed theme; none reads the current one.
    std::optional<ListTheme> theme = std::nullopt;

    AnyView body(AnyView content) const;
    static AnyView apply(const AnyView& content, Kind kind, bool addPadding, const ListTheme& theme);
};

/// The list style `theme` gives lists: inset grouped or plain grouped.
ListStyleKind themedListStyleKind(const ListTheme& theme);
AnyView themedListStyle(const AnyView& view);
AnyView themedCellClip(const AnyView& view, bool addPadding);
AnyView themedSectionClip(const AnyView& view);
AnyView themedListRowInsets(const AnyView& view);
AnyView themedMenuRowInsets(const AnyView& view);
AnyView themedHomeRowInsets(const AnyView& view);

} // namespace hvk
