#include "VestrelAccounts/Custody/ChartSummaryView.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Views.h"

#include <string>
#include <vector>

namespace hvk {

namespace {

AnyView amountRow(std::string title, const Amount& amount, std::optional<URL> infoURL, bool profit,
                  const char* identifier) {
    const bool notNegative = amount.value.sign() >= 0;
    auto content = profit ? AmountView(amount.value, amount.currency, false, false, notNegative, false,
                                       ColorAssets::semanticNegative500(), ColorAssets::semanticPositive500())
                          : AmountView(amount.value, amount.currency, false, false, true, false,
                                       ColorAssets::typographyText(), ColorAssets::typographyText());
    return AnyView(SimpleListItem(std::move(title), AnyView(content), false, std::move(infoURL),
                                  ColorAssets::backgroundSurface()))
        .accessibilityIdentifier(identifier);
}

} // namespace

AnyView ChartSummaryView::body(ViewContext&) const {
    std::vector<AnyView> rows;
    if (assetTrendsResponse) {
        auto start = Text(dayMonthYearText(assetTrendsResponse->startDate))
                         .foregroundColor(ColorAssets::typographyText())
                         .font(Typography::bodyMediumS());
        rows.push_back(AnyView(SimpleListItem(L10n::trading_module_performance_info_start_date_text(), start,
                                              false, std::nullopt, ColorAssets::backgroundSurface()))
                           .accessibilityIdentifier("chart_summary_start_date"));
    }
    if (performanceResponse) {
        rows.push_back(amountRow(L10n::trading_module_performance_info_valuation_text(),
                                 performanceResponse->valuation, std::nullopt, false,
                                 "chart_summary_valuation"));
        rows.push_back(amountRow(L10n::trading_module_performance_info_invested_capital_text(),
                                 performanceResponse->costValue, std::nullopt, false,
                                 "chart_summary_invested_capital"));
        rows.push_back(amountRow(L10n::accounts_position_details_positive_profit_per_item_label(),
                                 performanceResponse->unrealizedGain,
                                 DataURL::Trading::infoUnrealizedSuccess(), true,
                                 "chart_summary_unrealized_profit"));
    }
    return VStack({.alignment = HAlign::center, .spacing = 17}, std::move(rows))
        .font(Typography::bodyMediumS())
        .padding(Edges::horizontal, 5)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
