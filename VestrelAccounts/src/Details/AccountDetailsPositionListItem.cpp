/*
 * Draws one row of a custody account's position list. The first line pairs the security's short
 * description with the position's value, the second its symbol with a performance badge and, where
 * known, the gain or loss as an amount, and the last tells how much is held and at which rate. The
 * texts of that last line come from AccountDetailsViewModel, which must be in the environment when
 * body runs.
 */
#include "VestrelAccounts/Details/AccountDetailsPositionListItem.h"

#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TokenColor.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// A position without a value is shown as zero with an empty currency, so the first line keeps its
// shape.
AnyView valueAmount(const Position& position) {
    std::optional<Amount> value;
    if (position.positionValue)
        value = position.positionValue->valueIncludingAccruedInterest;
    return AnyView(AmountView(value ? value->value : Decimal(0), value ? value->currency : "", false, true,
                              false, false, ColorAssets::semanticNegative500(),
                              ColorAssets::typographyText()))
        .foregroundColor(ColorAssets::typographyText())
        .font(Typography::bodyStrongS());
}

// Text, colours and spoken label all derive from the same percentage. The tint is the trend's
// background colour at 15 percent opacity, and the inner padding is a quarter of the row's, so 8
// becomes 2. The spoken label gets the number rounded to two decimals: 3.456 is read as 3.46.
AnyView performanceBadge(const Decimal& percent, double padding) {
    return Text(signedPercentText(percent))
        .padding(padding * 0.25)
        .foregroundColor(design::tokenColor(trendForegroundColor(percent)))
        .font(Typography::bodyStrongS())
        .background(design::tokenColor(trendBackgroundColor(percent)).opacity(0.15))
        .clipShape(RoundedRectangle(4, RoundedCornerStyle::continuous))
        .accessibilityLabel(L10n::accounts_account_details_overall_performance_voice(
            twoDecimalsText(percent.rounded(2, RoundingMode::plain))))
        .fixedSize(true, true)
        .accessibilityIdentifier(AccountDetailsPositionListItem::performanceBadgeIdentifier);
}

} // namespace

AnyView AccountDetailsPositionListItem::body(ViewContext& cx) const {
    auto& viewModel = cx.environmentObject<AccountDetailsViewModel>();
    (void)viewModel; // the texts below are its operations, which read none of its state
    const auto& security = position.security;
    // No performance at all and a performance without a percentage both end up as zero, so the
    // badge is drawn in either case.
    const Decimal percent =
        position.performance ? position.performance->performanceInPercent.value_or(Decimal(0)) : Decimal(0);

    std::vector<AnyView> secondLine{
        AnyView(nonEmptyText(security.symbol))
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .padding(padding * 0.25),
        Spacer(),
        performanceBadge(percent, padding),
    };
    // The amount goes last, to the right of the badge. Without performance data it is left out, as
    // there is no currency to show a zero in.
    if (position.performance)
        secondLine.push_back(
            AnyView(AmountView(position.performance->performanceAmount.value,
                               position.performance->performanceAmount.currency, false, true, true, false,
                               ColorAssets::semanticNegative500(), ColorAssets::semanticPositive500()))
                .font(Typography::bodyStrongS()));

    // The inner stack holds the two lines that stretch across the row and takes the trailing
    // padding; the description sits outside it, aligned to the leading edge and kept to a single
    // line.
    return VStack({.alignment = HAlign::leading},
                  {
                      VStack({.alignment = HAlign::center},
                             {
                                 HStack({.alignment = VAlign::center},
                                        {
                                            Text(security.shortDescription)
                                                .foregroundColor(ColorAssets::typographyText())
                                                .font(Typography::bodyStrongS()),
                                            Spacer(),
                                            valueAmount(position),
                                        }),
                                 HStack({.alignment = VAlign::center}, std::move(secondLine)),
                             })
                          .padding(Edges::trailing)
                          .padding(Edges::top, padding),
                      Text(AccountDetailsViewModel::stockDescription(position, maxAllowedDigitsToDisplay))
                          .padding(Edges::bottom, padding)
                          .lineLimit(1)
                          .font(Typography::bodyRegularS())
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .accessibilityIdentifier(stockDescriptionIdentifier),
                  });
}

} // namespace hvk
