/*
 * Builds list rows and sections from plain values: each body assembles its views from the fields
 * and stores nothing between calls. Whether a SimpleListItem is hidden and which screen a route
 * leads to are settled in the constructors, and the bodies only read the outcome. Navigation
 * leaves through a NavigationLink or, for the information icon, through the NavigationModel in the
 * environment.
 */
#include "VestrelCore/UI/ListRows.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "VestrelCore/UI/NavigationBarModifiers.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk {

AnyView MultilineAddress::body() const {
    // This spacer and the one after the lines share the spare height, which centres the block.
    std::vector<AnyView> children{Spacer()};
    for (const auto& line : lines)
        children.push_back(Text(line));
    children.push_back(Spacer());
    return VStack({.alignment = HAlign::leading}, std::move(children))
        .accessibilityIdentifier("multiline_address");
}

// The random id keeps blocks with equal title and text apart. Copies of an item carry the same id,
// but an item constructed anew gets another, so recreating the items for a render gives their
// blocks new identities.
MultilineContent::Item::Item(std::optional<std::string> title, std::string text)
    : id(UUID::random())
    , title(std::move(title))
    , text(std::move(text)) {}

AnyView MultilineContent::body() const {
    std::vector<std::pair<std::string, AnyView>> blocks;
    for (const auto& item : items) {
        std::vector<AnyView> parts;
        if (item.title)
            parts.push_back(Text(*item.title).font(Typography::bodyStrongM()).padding(Edges::bottom, 2));
        // An empty text still keeps its line.
        parts.push_back(Text(item.text).frame(FrameSpec{.minHeight = 20.0}));
        blocks.emplace_back(item.id.uuidString(), VStack({.alignment = HAlign::leading}, std::move(parts))
                                                      .foregroundColor(ColorAssets::typographyText()));
    }
    return plainTextCase(
               VStack({.alignment = HAlign::leading, .spacing = 16}, {detail::forEach(std::move(blocks))}))
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier("multiline_content");
}

NavigationRow::NavigationRow(AnyView icon, AnyView text, std::optional<long long> count, AnyView destination,
                             std::optional<Binding<bool>> isActive)
    : icon(std::move(icon))
    , text(std::move(text))
    , count(count)
    , destination(std::move(destination))
    , isActive(std::move(isActive)) {}

// Delegates with the screen already resolved, so the lookup happens once per construction and body
// does not repeat it. It goes through AppCore::shared() since a constructor receives no
// ViewContext to read the environment from.
NavigationRow::NavigationRow(AnyView icon, AnyView text, std::optional<long long> count, const URL& route,
                             std::optional<Binding<bool>> isActive)
    : NavigationRow(std::move(icon), std::move(text), count, AppCore::shared().view(route),
                    std::move(isActive)) {}

namespace {

AnyView navigationRowBadge(const std::optional<long long>& count) {
    // The absent count has to be handled first, because dereferencing an empty optional is
    // undefined behaviour. After that, 0 and negative counts give an empty view, and 3 gives a
    // circle with "3".
    if (!count)
        return ProgressView().accessibilityIdentifier("navigation_row_spinner");
    if (*count < 1)
        return AnyView();
    // The circle and the outer frame have the same fixed size, so the badge takes equal room in
    // the row for 7 and for 1234.
    return ZStack({.alignment = Alignment::center},
                  {Circle().fill(ColorAssets::standardAccent500()).frame(26, 26),
                   Text(std::to_string(*count))
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::backgroundSurface())})
        .frame(26, 26)
        .accessibilityIdentifier("navigation_row_badge");
}

} // namespace

AnyView NavigationRow::body() const {
    // The title takes the width the label leaves it, as a label's title does, so its spacer puts
    // the badge at the trailing end.
    auto title = HStack({.alignment = VAlign::center}, {text.foregroundStyle(ColorAssets::typographyText()),
                                                        Spacer(), navigationRowBadge(count)})
                     .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
    // A label, so that the label style of the list around it (the menu's centred one) lays it out.
    auto label = Label(
        title,
        icon.resizable().aspectRatio(ContentMode::fit).foregroundStyle(ColorAssets::graphicsIconStandard()));
    // Holds its own copy of the destination, so it does not depend on this row value still
    // existing when the link calls it. The transparent bar is applied to the pushed screen, not to
    // the row.
    auto shown = [destination = destination] { return transparentNavigationBar(destination); };
    if (isActive)
        return NavigationLink(*isActive, shown, label).accessibilityIdentifier("navigation_row");
    return NavigationLink(label, shown).accessibilityIdentifier("navigation_row");
}

PlainListHeaderItem::PlainListHeaderItem(std::optional<EdgeInsets> edgeInsets,
                                         std::function<AnyView()> content)
    : edgeInsets(std::move(edgeInsets))
    , content(std::move(content)) {}

AnyView PlainListHeaderItem::body() const {
    auto header = plainTextCase(VStack({.alignment = HAlign::leading}, {content ? content() : AnyView()}))
                      .font(Font::body)
                      .foregroundStyle(Color::primary);
    // The capture is evaluated even when no insets were given, where value() would throw; the
    // fallback only fills the capture, as the condition is then false.
    header = if_(header, edgeInsets.has_value(),
                 [insets = edgeInsets.value_or(EdgeInsets{})](const AnyView& view) {
                     return view.listRowInsets(insets);
                 });
    return Section({}, header, AnyView());
}

namespace {

// Unicode's white space and line breaks: a value of no-break or ideographic spaces is blank too.
bool isBlankValue(const std::string& value) {
    return trimmingWhitespaceAndNewlines(value).empty();
}

} // namespace

// Content and visibility are decided separately. Without isHidden, an absent value, "" and "  "
// hide the row, while "12" shows it. A given isHidden wins: false with an absent value shows the
// title beside an empty view, and true hides even a filled row.
SimpleListItem::SimpleListItem(std::string title, const std::optional<std::string>& value,
                               std::optional<bool> isHidden, Color backgroundColor)
    : title(std::move(title))
    // A long value (a security's full name) wraps at the trailing edge instead of running out of
    // the row.
    , content(value && !value->empty()
                  ? Text(*value).fixedSize(false, true).multilineTextAlignment(TextAlignment::trailing)
                  : EmptyView())
    , isHidden(isHidden.value_or(!value || isBlankValue(*value)))
    , backgroundColor(std::move(backgroundColor)) {}

SimpleListItem::SimpleListItem(std::string title, AnyView content, bool isHidden, std::optional<URL> infoURL,
                               Color backgroundColor)
    : title(std::move(title))
    , content(std::move(content))
    , isHidden(isHidden)
    , infoURL(std::move(infoURL))
    , backgroundColor(std::move(backgroundColor)) {}

AnyView SimpleListItem::body(ViewContext& cx) const {
    if (isHidden)
        return AnyView();
    std::vector<AnyView> parts{
        Text(title).font(Typography::bodyRegularS()).foregroundColor(ColorAssets::typographyTextSecondary())};
    if (infoURL) {
        // Reached only for a visible row with an infoURL, so other rows do not look the model up
        // here. The tap closure keeps the shared pointer, so the model lives at least as long as
        // the closure.
        auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
        parts.push_back(Image::asset("Icons/Indicators/Information/Outlined-20")
                            .foregroundColor(ColorAssets::standardAccent500())
                            .onTapGesture([navigationModel, url = *infoURL] {
                                navigationModel->present(url, {}, NavigationModel::NavigationType::sheet);
                            })
                            .accessibilityIdentifier("simple_list_item_info"));
    }
    // Takes up the free width, which keeps title and icon at the leading edge and the content at
    // the trailing one.
    parts.push_back(Spacer());
    parts.push_back(content.font(Typography::bodyMediumS()));
    return HStack({.alignment = VAlign::center}, std::move(parts))
        .background(backgroundColor, Edges::all)
        .listRowBackground(backgroundColor)
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier("simple_list_item");
}

} // namespace hvk
