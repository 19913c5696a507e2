/*
 * Turns a list theme into concrete view changes. The free functions wrap a view in a modifier that
 * carries just a kind and a padding switch. When the view is built, body settles which theme
 * counts and passes it to the static apply, where one switch maps kind and theme to insets, clips
 * or a list style. Most kinds hinge on whether the theme is inset.
 */
#include "VestrelCore/Extensions/ThemedListModifiers.h"

namespace hvk {

namespace {
// The framework's default padding.
constexpr double defaultPadding = 16;
} // namespace

ListStyleKind themedListStyleKind(const ListTheme& theme) {
    return theme.inset ? ListStyleKind::insetGrouped : ListStyleKind::grouped;
}

// A theme set on the modifier wins over the current one, which gives a caller a fixed look
// whatever the app's configuration says.
AnyView ThemedListModifier::body(AnyView content) const {
    return apply(content, kind, addPadding, theme ? *theme : ListTheme::current());
}

AnyView ThemedListModifier::apply(const AnyView& content, Kind kind, bool addPadding,
                                  const ListTheme& theme) {
    const bool inset = theme.inset;
    switch (kind) {
    case Kind::listStyle:
        return content.listStyle(themedListStyleKind(theme));
    case Kind::cellClip: {
        if (!inset)
            return content;
        auto clipped = content.clipShape(RoundedRectangle{10, RoundedCornerStyle::continuous});
        // The padding comes after the clip, so the 16 points lie outside the rounded shape instead
        // of being cut with it.
        return addPadding ? clipped.padding(Edges::all, defaultPadding) : clipped;
    }
    case Kind::sectionClip:
        if (!inset)
            return content;
        return content.cornerRadius(static_cast<double>(theme.toDoListInsets.value_or(0)))
            .padding(Edges::all, defaultPadding);
    case Kind::listRowInsets:
        // Without any configuration the owner sections still get their insets.
        if (!theme.configured || inset)
            return content.listRowInsets(EdgeInsets{.top = 0, .leading = 20, .bottom = 10, .trailing = 0});
        return content;
    case Kind::menuRowInsets:
        if (!inset)
            return content;
        return content.listRowInsets(EdgeInsets{.top = 10, .leading = 0, .bottom = 10, .trailing = 0});
    case Kind::homeRowInsets:
        // A plain theme gets explicit zero insets here, whereas the menu rows above are returned
        // untouched.
        if (!inset)
            return content.listRowInsets(EdgeInsets{});
        return content.listRowInsets(EdgeInsets{.top = 0, .leading = 20, .bottom = 0, .trailing = 20});
    }
    return content;
}

namespace {
AnyView themed(const AnyView& view, ThemedListModifier::Kind kind, bool addPadding = false) {
    return view.modifier(ThemedListModifier{.kind = kind, .addPadding = addPadding});
}
} // namespace

AnyView themedListStyle(const AnyView& view) {
    return themed(view, ThemedListModifier::Kind::listStyle);
}
AnyView themedCellClip(const AnyView& view, bool addPadding) {
    return themed(view, ThemedListModifier::Kind::cellClip, addPadding);
}
AnyView themedSectionClip(const AnyView& view) {
    return themed(view, ThemedListModifier::Kind::sectionClip);
}
AnyView themedListRowInsets(const AnyView& view) {
    return themed(view, ThemedListModifier::Kind::listRowInsets);
}
AnyView themedMenuRowInsets(const AnyView& view) {
    return themed(view, ThemedListModifier::Kind::menuRowInsets);
}
AnyView themedHomeRowInsets(const AnyView& view) {
    return themed(view, ThemedListModifier::Kind::homeRowInsets);
}

} // namespace hvk
