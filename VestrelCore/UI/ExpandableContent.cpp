#include "VestrelCore/UI/ExpandableContent.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/Drawing.h"
#include "ui/Views.h"

#include <optional>
#include <utility>

namespace hvk {

ExpandableContent::ExpandableContent(Binding<bool> isExpanded, AnyView alwaysDisplayedContent,
                                     AnyView additionalContent)
    : isExpanded(std::move(isExpanded))
    , alwaysDisplayedContent(std::move(alwaysDisplayedContent))
    , additionalContent(std::move(additionalContent)) {}

AnyView ExpandableContent::body(ViewContext& cx) const {
    const bool expanded = isExpanded.get();
    // The value the last tap toggled to: only a tap animates, a change by the owner does not.
    auto& tappedTo = cx.state<std::optional<bool>>(std::nullopt);
    const bool animated = tappedTo.get() == expanded;
    auto chevron = Image::system("chevron.right").rotationEffect(chevronRotation(expanded));
    if (animated)
        chevron = chevron.animation(Animation::defaultAnimation());
    auto header = Button(
                      [isExpanded = isExpanded, tappedTo] {
                          const bool next = !isExpanded.get();
                          tappedTo.set(next);
                          isExpanded.set(next);
                      },
                      // The page draws a button's label in the accent colour, not its tint: both say it.
                      HStack({.alignment = VAlign::center}, {alwaysDisplayedContent, Spacer(), std::move(chevron)})
                          .foregroundColor(ColorAssets::typographyText()))
                      .tint(ColorAssets::typographyText());
    AnyView more;
    if (expanded)
        more = animated ? additionalContent.transition(Transition::fade()).animation(Animation::defaultAnimation())
                        : additionalContent;
    // Two siblings without a stack: they follow the container they are put in.
    return Group({std::move(header), std::move(more)});
}

} // namespace hvk
