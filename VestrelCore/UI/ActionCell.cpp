/*
 * Builds a button whose content is a horizontal stack: icon and label, a spacer that pushes what
 * follows to the trailing edge, and the chevron. An absent icon becomes an empty view, so the
 * label takes the same path through the style either way.
 */
#include "VestrelCore/UI/ActionCell.h"

#include "VestrelCore/Design/ButtonStyles.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "ui/Views.h"

#include <vector>

namespace hvk {

namespace {
/// The system's tertiary label colour: the secondary label at half its opacity.
Color actionCellChevronColor() {
    return Color::secondary.opacity(0.5);
}
} // namespace

AnyView ActionCell::body() const {
    std::vector<AnyView> parts{
        HorizontalLabelStyle{.spacing = 8}.makeBody(
            icon.value_or(AnyView()),
            Text(label).font(Typography::bodyMediumM()).foregroundColor(ColorAssets::typographyText())),
        Spacer(),
    };
    // Compares the optional itself, so an absent value is never dereferenced: `nullopt != true`
    // holds.
    if (chevronHidden != true)
        parts.push_back(Image::system("chevron.right")
                            .font(Typography::bodyStrongXS())
                            .foregroundColor(actionCellChevronColor())
                            .accessibilityIdentifier("action_cell_chevron"));
    return Button(action, HStack({.alignment = VAlign::center, .spacing = 0}, std::move(parts)));
}

} // namespace hvk
