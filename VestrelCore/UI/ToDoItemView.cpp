/*
 * Draws a to-do as one tappable row and, on request, dresses that row as a list cell. The row
 * takes the navigation model from its environment and hands it to the tap closure, which presents
 * the item's route and then runs the optional callback. The cell form wraps the same row, and its
 * one spacing value decides the rounding, the space below and the bars around it.
 */
#include "VestrelCore/UI/ToDoItemView.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ImageTitleSubtitleSectionItem.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Views.h"

#include <limits>
#include <utility>
#include <vector>

namespace hvk {

AnyView CellSpacingModifier::body(const AnyView& content) const {
    // A spacing of zero or less returns the content itself, with no stack around it. With 8 the
    // content gets a bar of 8 points above and another below.
    if (spacing <= 0)
        return content;
    const auto bar = [this] {
        return AnyView(ColorAssets::backgroundDefault())
            .frame(FrameSpec{.height = spacing, .maxWidth = std::numeric_limits<double>::infinity()});
    };
    return VStack({.alignment = HAlign::center, .spacing = 0}, {bar(), content, bar()});
}

ToDoItemView::ToDoItemView(ToDoItem item, bool isLastItem, std::function<void()> action)
    : item(std::move(item))
    , isLastItem(isLastItem)
    , action(std::move(action)) {}

AnyView ToDoItemView::body(ViewContext& cx) const {
    // An owning pointer, because the tap closure keeps it: the model then lives at least as long
    // as the button's action.
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    const double spacing = ScaledMetric{spacingBase}.value(cx.environment<DynamicTypeSizeKey>());

    std::vector<AnyView> texts{Text(item.title).font(Typography::bodyMediumM()).lineLimit(2)};
    if (item.description)
        texts.push_back(Text(*item.description).font(Typography::bodyRegularM()).lineLimit(3));
    auto row = HStack({.alignment = VAlign::center, .spacing = spacing},
                      {assetImage(item.icon)
                           .resizable()
                           .foregroundColor(ColorAssets::graphicsIconStandard())
                           .aspectRatio(ContentMode::fit)
                           .frame(iconSize, iconSize)
                           .padding(),
                       VStack({.alignment = HAlign::leading, .spacing = spacing}, std::move(texts))
                           .padding(Edges::vertical)
                           .foregroundColor(ColorAssets::typographyText()),
                       Spacer(),
                       Image::system("chevron.right")
                           .font(Typography::bodyStrongXS())
                           .foregroundColor(Color::named("text-tertiary"))
                           .padding()})
                   .accessibilityElement(AccessibilityChildBehavior::combine);
    std::vector<AnyView> stack{row};
    if (!isLastItem)
        stack.push_back(Divider().padding(Edges::leading));
    auto label = VStack({.alignment = HAlign::center, .spacing = 0}, std::move(stack))
                     .background(ColorAssets::backgroundSurface(), Edges::all);

    // Copied to locals so that the closure holds its own values and does not depend on this view
    // value still existing when the tap comes.
    const auto url = item.action;
    const auto after = action;
    return Button(
               [navigationModel, url, after] {
                   navigationModel->present(url, {}, NavigationModel::NavigationType::fullScreen);
                   if (after)
                       after();
               },
               label)
        .buttonStyle(PlainButtonStyle::shared())
        // The page lays the row out across its column, its texts leading.
        .transformElements([](Element& e) { e.setAttribute("role", "toDoRow"); });
}

AnyView ToDoItemView::toDoCellStyle(double spacing, double cornerRadius) const {
    // The clip comes before the bottom padding, so the space stays outside the rounded shape. A
    // radius of 12 with spacing 0 becomes 0: cells that touch have square corners and join without
    // notches.
    auto cell =
        AnyView(*this)
            .background(ColorAssets::backgroundSurface(), Edges::all)
            .clipShape(RoundedRectangle(spacing > 0 ? cornerRadius : 0, RoundedCornerStyle::continuous))
            .padding(Edges::bottom, spacing);
    return cell.modifier(CellSpacingModifier{spacing}).listRowInsets(EdgeInsets{0, 0, 0, 0});
}

} // namespace hvk
