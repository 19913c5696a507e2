/*
 * Renders the cards part of the financial overview in one of four states: loading, a list of
 * cards, an error cell with a retry, or nothing at all. The state is worked out from the section's
 * own fields at each call, and the order of the tests decides which one wins when several hold.
 */
#include "VestrelAccounts/FinancialOverview/CardsSection.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// The trailing Spacer keeps the text at the leading edge. Both the card list and the error cell
// take their header from here, so it stays the same when one replaces the other.
AnyView labelRow(const std::string& label) {
    return HStack({.alignment = VAlign::center},
                  {Text(uppercasedText(label))
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   Spacer()})
        .listRowBackground(ColorAssets::backgroundDefault());
}

} // namespace

AnyView CardsSection::body(ViewContext&) const {
    // Tested first, so a reload shows the spinner even while cards are still held. This state has
    // no header.
    if (dataIsLoading)
        return Section({}, HStack({.alignment = VAlign::center}, {Spacer(), ProgressView(), Spacer()})
                               .accessibilityIdentifier("cards_section_loading"));
    // Cards come before the error: if a reload fails while cards are still held, the list stays
    // and the error is not shown.
    if (!cards.empty()) {
        std::vector<std::pair<std::string, AnyView>> rows;
        for (const auto& card : cards)
            rows.emplace_back(card->id(), AnyView(CardListItem{card, onCardUpdate}));
        return Section({detail::forEach(std::move(rows))}, labelRow(sectionLabel));
    }
    if (error)
        return Section({ErrorCell{.image = assetImage("Icons/Card/Unavailable/Outlined-30"),
                                  .imageBackground = ColorAssets::backgroundDefault(),
                                  .title = L10n::general_cards_cant_be_loaded_title(),
                                  .description = L10n::general_cards_cant_be_loaded_description(),
                                  .action = retryAction}
                            .body()
                            .padding(Edges::vertical)
                            .accessibilityIdentifier("cards_section_error")},
                       labelRow(sectionLabel));
    // Not loading, no cards and no error: the header is left out too.
    return EmptyView();
}

} // namespace hvk
