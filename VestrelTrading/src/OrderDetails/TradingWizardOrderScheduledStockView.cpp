/*
 * Builds the row that shows how much stock is scheduled for the order's security, and yields an
 * empty view while that amount is zero. The row reads the shared order model from the environment,
 * so its parent passes nothing in. The calculation type decides whether the amount appears as
 * money or as a signed count.
 */
#include "VestrelTrading/OrderDetails/TradingWizardOrderScheduledStockView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"
#include "ui/Views.h"

#include <array>

namespace hvk {

// Sign and number are separate arguments: 5 gives "+" and "5", while zero or a negative count
// gives an empty sign and leaves any minus to the number's own text.
std::string scheduledStockCountText(const Decimal& count) {
    const bool positive = !count.isZero() && !count.isNegative();
    const std::array<TextArgument, 2> arguments{std::string(positive ? "+" : ""), stringValue(count)};
    return L10n::lookup("%@ %@", arguments);
}

AnyView TradingWizardOrderScheduledStockView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<TradingWizardOrderDetailsViewModel>();
    const Decimal& count = model.scheduledStockCount.value();
    if (count.isZero())
        return EmptyView();

    AnyView value;
    // PERCENT shows the count as an amount in the security's currency; other types use the signed
    // text.
    if (model.calculationType() == CalculationType::PERCENT)
        value = AnyView(AmountView(count, model.securityCurrency(), false, false, false, false,
                                   ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                    .font(Typography::bodyRegularS());
    else
        value = Text(scheduledStockCountText(count))
                    .font(Typography::bodyRegularS())
                    .foregroundColor(ColorAssets::typographyTextSecondary());

    const auto& label = L10n::trading_wizard_scheduled_stock_text();
    return HStack({.alignment = VAlign::center},
                  {Text(label)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .accessibilityLabel(label),
                   Spacer(), value.accessibilityIdentifier("trading_wizard_scheduled_stock_value")})
        .accessibilityIdentifier("trading_wizard_scheduled_stock");
}

} // namespace hvk
