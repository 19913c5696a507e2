/*
 * Builds the credit lines part of a list: a header, followed by either one error row or one
 * tappable row per credit line. A row shows the line's total balance and limit as far as they are
 * known, and opens the list of that line's positions. The factory for the pushed screen's view
 * model carries its own copies of the line, owner id, accounts and loading, so it needs nothing
 * from the section once it is built.
 */
#include "VestrelAccounts/Credits/CreditLinesSection.h"

#include "Credits/CreditViewParts.h"
#include "VestrelAccounts/Credits/CreditLinePositionsListView.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

#include <memory>
#include <utility>

namespace hvk {

AnyView CreditLineItem::body() const {
    const auto& total = creditLine.total;
    std::vector<AnyView> firstLine{Text(L10n::lm_financial_overview_credit_line())
                                       .foregroundColor(ColorAssets::typographyText())
                                       .font(Typography::bodyMediumM())
                                       .lineLimit(2),
                                   Spacer()};
    // Balance and limit are tested apart, so a total holding just one of them still shows that
    // one. Without a balance the first line is the label alone.
    if (total && total->balance)
        firstLine.push_back(
            AnyView(AmountView(total->balance->value, total->balance->currency, false, true, false, false,
                               ColorAssets::typographyText(), ColorAssets::typographyText()))
                .font(Typography::bodyMediumM())
                .accessibilityElement(AccessibilityChildBehavior::ignore));
    std::vector<AnyView> lines{HStack({.alignment = VAlign::center}, std::move(firstLine))};
    // The limit text stays on one line and may shrink to 60 percent of its size before it is cut.
    if (total && total->limit)
        lines.push_back(HStack({.alignment = VAlign::center},
                               {Text(L10n::lm_credit_line_limit_prefix(total->limit->description()))
                                    .foregroundColor(ColorAssets::typographyTextSecondary())
                                    .font(Typography::bodyRegularM())
                                    .lineLimit(1)
                                    .minimumScaleFactor(0.6),
                                Spacer()}));
    return HStack({.alignment = VAlign::center},
                  {assetImage("Illustrations/Assets/CreditLine/48x48")
                       .tint(ColorAssets::componentsMainNavigationFillGradient())
                       .accessibilityHidden(true),
                   VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines))
                       .padding(Edges::vertical, 10)
                       .accessibilityElement(AccessibilityChildBehavior::combine)})
        .accessibilityIdentifier("credit_line_item");
}

AnyView CreditLinesSection::body() const {
    auto header = credit_views::upperCaseHeader(L10n::lm_financial_overview_credit_lines_label())
                      .accessibilityIdentifier("credit_lines_label");
    // The error flag wins over the lines: when it is set, `creditLines` is not read at all. Header
    // and section identifier are the same in both cases.
    if (showCreditLinesError)
        return Section({credit_views::errorRow("Illustrations/Assets/CreditLineUnavailable/48x48",
                                               L10n::lm_credit_error_title(), ColorAssets::typographyText())
                            .listRowBackground(ColorAssets::backgroundSurface())
                            .accessibilityIdentifier("credit_lines_error")},
                       std::move(header))
            .accessibilityIdentifier("credit_lines_section");
    std::vector<std::pair<std::string, AnyView>> rows;
    for (std::size_t index = 0; index < creditLines.size(); ++index) {
        const auto& line = creditLines[index];
        // The positions of the groups are joined into one flat list just to form the row key.
        // Groups without positions add nothing, and a line without groups gives an empty list.
        std::vector<CreditLinesCreditPosition> positions;
        if (line.groupedPositions)
            for (const auto& group : *line.groupedPositions)
                if (group.positions)
                    positions.insert(positions.end(), group.positions->begin(), group.positions->end());
        // For the line at index 1 with two positions, the first with id "a" and the second without
        // an id, the key is "1|a|". With no positions it is "1". The index keeps two lines with
        // the same ids apart.
        rows.emplace_back(credit_views::rowKey(index, std::optional(positions)), [&] {
            // `line` is a reference into `creditLines`, but capturing it by value copies the
            // credit line, so the closure can run long after this loop. The enclosing lambda may
            // capture by reference because it is called on the spot.
            auto destination = [line, owner = accountOwnerId, accounts = accounts, loading = loading] {
                return drillDownContext(AnyView(CreditLinePositionsListView{[=] {
                                            return std::make_shared<CreditLinePositionsListViewModel>(
                                                line, owner, accounts, loading);
                                        }}),
                                        DrillDownContext::details);
            };
            return NavigationLink(AnyView(CreditLineItem{line}), destination)
                .listRowBackground(ColorAssets::backgroundSurface());
        }());
    }
    return Section({detail::forEach(std::move(rows))}, std::move(header))
        .accessibilityIdentifier("credit_lines_section");
}

} // namespace hvk
