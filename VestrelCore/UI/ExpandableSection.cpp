/*
 * Builds a list section whose header is a button and whose rows exist only while the bound flag is
 * true. Each `body` pass reads the flag, compares it with the value remembered from the last tap
 * to decide on animation, then assembles the header label and the rows. A tap writes both the
 * remembered value and the binding, and the next pass draws the result.
 */
#include "VestrelCore/UI/ExpandableSection.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Drawing.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hvk {

namespace {

/// The plain look: the label keeps its own colours, with no tint of the button.
class ExpandableSectionHeaderStyle final : public ButtonStyle {
public:
    // A press shows only as dimming: opacity 0.6 while held, 1 otherwise.
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return configuration.label.foregroundColor(ColorAssets::typographyText())
            .opacity(configuration.isPressed ? 0.6 : 1);
    }
};

} // namespace

// The builder runs here even if the section starts closed, and later openings reuse its result.
// Inside the initialiser's brackets `content` is the parameter, not the member; a missing builder
// gives an empty view.
ExpandableSection::ExpandableSection(AnyView header, AnyView footer, Indication indicationType,
                                     Binding<bool> isExpanded, const std::function<AnyView()>& content)
    : isExpanded(std::move(isExpanded))
    , header(std::move(header))
    , footer(std::move(footer))
    , content(content ? content() : AnyView())
    , indicationType(indicationType) {}

const std::string& ExpandableSection::showHideText(bool isExpanded) {
    return isExpanded ? L10n::accounts_financial_overview_accounts_collapse()
                      : L10n::accounts_financial_overview_accounts_expand();
}

AnyView ExpandableSection::body(ViewContext& cx) const {
    const bool expanded = isExpanded.get();
    // The value the last tap toggled to: only a tap animates, a change by the owner does not.
    auto& tappedTo = cx.state<std::optional<bool>>(std::nullopt);
    // An empty optional equals neither true nor false, so the first display is not animated. A tap
    // on a closed section stores true and opens it: true equals true, animated. If the owner then
    // closes it, true differs from false and it closes at once.
    const bool animated = tappedTo.get() == expanded;
    // The caller's header comes first; the spacer added below pushes the indication to the far
    // edge.
    std::vector<AnyView> label{header};
    switch (indicationType) {
    case Indication::disclosureIndicator: {
        auto chevron = Image::system("chevron.right").rotationEffect(chevronRotation(expanded));
        label.push_back(Spacer());
        label.push_back(animated ? chevron.animation(Animation::defaultAnimation()) : chevron);
        break;
    }
    case Indication::showHideLabel:
        label.push_back(Spacer());
        // Kept as written: section headers are not upper-cased for it.
        label.push_back(plainTextCase(Text(showHideText(expanded))
                                          .font(Typography::titleRegularS())
                                          .foregroundColor(ColorAssets::typographyTitle())));
        break;
    // Without an indication no spacer is added either, so the header alone is the label.
    case Indication::none:
        break;
    }
    // One style object serves all sections; it is const and holds no state.
    static const auto headerStyle = std::make_shared<const ExpandableSectionHeaderStyle>();
    auto headerButton = Button(
                            [isExpanded = isExpanded, tappedTo] {
                                // Reads the binding at the time of the tap, as it may have changed
                                // since this button was built.
                                const bool next = !isExpanded.get();
                                // Stored before the binding changes, so whatever reacts to the
                                // binding already finds the matching value and animates.
                                tappedTo.set(next);
                                isExpanded.set(next);
                            },
                            HStack({.alignment = VAlign::center}, std::move(label)))
                            .buttonStyle(headerStyle);
    // Closed, the section gets an empty list of rows but keeps its header and footer.
    std::vector<AnyView> rows;
    if (expanded)
        rows.push_back(animated ? content.transition(Transition::fade()).animation(Animation::defaultAnimation())
                                : content);
    return Section(std::move(rows), std::move(headerButton), footer);
}

} // namespace hvk
