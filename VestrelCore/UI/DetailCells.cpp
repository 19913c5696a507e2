/*
 * Assembles detail-screen pieces from stateless value types whose bodies turn stored texts,
 * colours and bindings into views. Optional texts decide which parts are built, and colours and
 * fonts follow from flags such as invertColors or an editing binding. The disclosure style and the
 * rounded title hold no open or editing state themselves: they read it through a binding on each
 * build. Two free functions apply these to an existing view, and the disclosure style uses its own
 * to pass itself on to nested content.
 */
#include "VestrelCore/UI/DetailCells.h"

#include "HyphenatedText/HyphenatedText.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ConditionalViewExtensions.h"
#include "VestrelCore/UI/ControlAccessibility.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

namespace {

/// The platform's tertiary label colour: the secondary label at half its opacity.
Color stockMarketChevronColor() {
    return Color::secondary.opacity(0.5);
}

/// Nothing for an absent or empty text.
AnyView optionalText(const std::optional<std::string>& text) {
    return text && !text->empty() ? Text(*text) : AnyView();
}

} // namespace

AnyView StockMarketInformationView::body(ViewContext& cx) const {
    // The button's action can run long after this build, so it captures shared ownership of the
    // model instead of a reference into the environment.
    auto navigationModel = cx.environmentObjectToActOn<NavigationModel>().shared_from_this();
    auto title = HStack({.alignment = VAlign::center},
                        {Text(L10n::trading_module_securities_stock_market_information()), Spacer(),
                         Image::system("chevron.right")
                             .font(Typography::bodyStrongXS())
                             .foregroundColor(stockMarketChevronColor())});
    auto icon = Image::asset("Icons/Indicators/Information/Outlined-20").foregroundColor(ColorAssets::graphicsIconStandard());
    auto label = HStack({icon, title}).foregroundColor(ColorAssets::typographyText());
    return Button(
               [navigationModel, url = url] {
                   navigationModel->present(*URL::parse("//trading/stockMarketInformation"), url,
                                            NavigationModel::NavigationType::sheet);
               },
               label)
        .accessibilityIdentifier("stock_market_information");
}

// The colouring depends on whether further lines exist. With textTop "A" and bottomTexts "B",
// none, "C", the further lines are B and C: normally A is secondary and B and C are emphasised,
// and invertColors turns that round.
AnyView SummaryRowView::body() const {
    std::vector<std::string> further;
    // Only absent entries are dropped. An empty string is kept and counts as a further line, so it
    // also selects the multi-line layout below.
    for (const auto& line : bottomTexts)
        if (line)
            further.push_back(*line);
    AnyView values;
    // A single value has nothing to contrast with, so it is emphasised whatever invertColors says.
    if (further.empty()) {
        values = optionalText(textTop).foregroundStyle(ColorAssets::typographyText());
    } else {
        const auto emphasised = [](AnyView v) { return v.foregroundStyle(ColorAssets::typographyText()); };
        // The secondary look also sets a font, whereas the emphasised one changes the colour alone
        // and takes its font from the surroundings.
        const auto secondary = [](AnyView v) {
            return v.foregroundStyle(ColorAssets::typographyTextSecondary()).font(Typography::bodyRegularM());
        };
        std::vector<std::pair<std::string, AnyView>> lines;
        for (const auto& line : further)
            lines.emplace_back(line, invertColors ? secondary(Text(line)) : emphasised(Text(line)));
        auto first = invertColors ? emphasised(optionalText(textTop)) : secondary(optionalText(textTop));
        values = VStack({.alignment = HAlign::leading}, {first, detail::forEach(std::move(lines))});
    }
    // The column is narrow for a long word at a large text size ("Belastungskonto"): it breaks at
    // its hyphenation points.
    AnyView titleText = title && !title->empty() ? AnyView(HyphenatedText(*title, true)) : AnyView();
    // Padding comes before the background, so the surface colour fills the margins too. Combining
    // the children makes the title and its values one accessibility element.
    return HStack({.alignment = VAlign::top},
                  {titleText
                       .frame(FrameSpec{.width = 80.0, .alignment = Alignment::topLeading})
                       .foregroundStyle(ColorAssets::typographyTextSecondary()),
                   values, Spacer()})
        .padding(Edges::leading)
        .padding(Edges::vertical)
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier("summary_row");
}

// The value gets a spoken replacement only when one is present. The empty fallback in the capture
// is there because the closure is built in either case; it is not applied when the replacement is
// absent.
AnyView VerticalDetailsCell::body() const {
    std::vector<AnyView> parts{Text(title)
                                   .font(Typography::bodyRegularXS())
                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                   .padding(Edges::bottom, 2),
                               if_(Text(value).font(Typography::bodyRegularS()), valueAccessibility.has_value(),
                                   [spoken = valueAccessibility.value_or("")](const AnyView& text) {
                                       return text.accessibilityLabel(spoken);
                                   })};
    // Presence decides here, not content: an empty description still adds a text with its top
    // padding.
    if (description)
        parts.push_back(Text(*description)
                            .font(Typography::bodyRegularXS())
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .padding(Edges::top, 2));
    return VStack({.alignment = HAlign::leading}, std::move(parts))
        .padding(Edges::vertical, 8)
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier("vertical_details_cell");
}

// The open state lives in the configuration's binding. A tap writes the opposite value there, and
// the next build reads it again to choose the header text and decide whether the content is
// included.
AnyView CustomDisclosureGroupStyle::makeBody(const Configuration& configuration, ViewContext&) const {
    const bool expanded = configuration.isExpanded.get();
    std::vector<AnyView> parts;
    if (!shouldHide) {
        auto stateText =
            plainTextCase(Text(expanded ? L10n::accounts_financial_overview_accounts_collapse()
                                        : L10n::accounts_financial_overview_accounts_expand())
                              .font(Typography::bodyMediumXS())
                              .foregroundColor(ColorAssets::typographyTitle()))
                .transformElements([expanded](Element& e) {
                    // The tap gesture sits on the row and gives this text no role of its own, so
                    // the button trait and the spoken state are set on the element by hand.
                    e.setAttribute("accessibilityTraits", "button");
                    e.setAttribute("accessibilityValue", expanded ? L10n::accounts_financial_overview_hides_account_voice()
                                                                  : L10n::accounts_financial_overview_shows_account_voice());
                })
                .accessibilityIdentifier("disclosure_state");
        // The content shape is set before the tap gesture so that the empty stretch made by the
        // Spacer reacts to taps as well as the texts.
        parts.push_back(HStack({.alignment = VAlign::center}, {configuration.label, Spacer(), stateText})
                            .contentShape()
                            .onTapGesture([isExpanded = configuration.isExpanded] { isExpanded.set(!isExpanded.get()); })
                            .listRowBackground(ColorAssets::backgroundDefault())
                            .accessibilityIdentifier("disclosure_header"));
    }
    // While collapsed the content is left out of the tree altogether. When present it receives
    // this style again with the same shouldHide, so groups nested inside it look and behave alike.
    if (expanded)
        parts.push_back(customDisclosureGroupStyle(configuration.content, shouldHide));
    // The platform's default animation for the opening and closing.
    return Group(std::move(parts)).animation(Animation::defaultAnimation());
}

AnyView customDisclosureGroupStyle(const AnyView& view, bool shouldHide) {
    return view.disclosureGroupStyle(std::make_shared<CustomDisclosureGroupStyle>(shouldHide));
}

// The editing flag swaps the pill's colours: off gives highlightColor text on a clear ground, on
// gives textColor on a highlightColor ground. Clipping follows the background so that the fill
// gets the rounded corners. The pill is hidden from accessibility, so the content has to carry its
// own spoken label.
AnyView HighlightedRoundedTitle::body(const AnyView& content) const {
    const bool editing = isEditing.get();
    auto pill = Text(titleKey)
                    .padding(Edges::all, 4)
                    .font(Typography::bodyRegularS())
                    .foregroundColor(editing ? textColor : highlightColor)
                    .background(editing ? highlightColor : Color::clear, Edges::all)
                    .clipShape(RoundedRectangle(8, RoundedCornerStyle::continuous))
                    .animation(Animation::linear())
                    .accessibilityHidden()
                    .accessibilityIdentifier("highlighted_title");
    auto titleRow = HStack({.alignment = VAlign::center}, {pill, Spacer()})
                        .padding(Edges::horizontal, 8)
                        .padding(Edges::top, 12);
    return VStack({.alignment = HAlign::center}, {titleRow, content});
}

AnyView highlightedRoundedTitle(const AnyView& view, std::string title, Color highlightColor, Color textColor,
                                Binding<bool> isEditing) {
    return view.modifier(
        HighlightedRoundedTitle{std::move(title), std::move(highlightColor), std::move(textColor), std::move(isEditing)});
}

} // namespace hvk
