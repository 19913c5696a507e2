#include "VestrelAccounts/FinancialOverview/TotalBalanceItem.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "ui/Views.h"

namespace hvk {

AnyView TotalBalanceItem::body(ViewContext& cx) const {
    const double height = cellHeight.value(cx.environment<DynamicTypeSizeKey>());
    // The hidden illustration keeps the caption in line with the text of the account rows.
    auto amount =
        AnyView(AmountView(total.value, total.currency, false, false, false, false,
                           ColorAssets::typographyTextSecondary(), ColorAssets::typographyTextSecondary()))
            .font(Typography::bodyRegularS())
            .padding(Edges::trailing, 25);
    return HStack({.alignment = VAlign::center},
                  {assetImage("Illustrations/Assets/AccountCustody/48x48").hidden(),
                   Text(label)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   Spacer(), amount})
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityLabel(L10n::accounts_financial_overview_total_balance_voice(total.description(), ""))
        .foregroundColor(Color::gray)
        // At least the scaled height: at the largest text sizes the amount moves under the label,
        // and a row of exactly that height cut it off.
        .frame(FrameSpec{.minHeight = height})
        .accessibilityIdentifier("total_balance_item");
}

} // namespace hvk
