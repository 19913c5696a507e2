/*
 * Turns a submitted order request and the data gathered around it into the texts of the order
 * summary. The constructor only stores its inputs, and each text is computed afresh from them when
 * asked for. The quantity appears in one of two places: on top for an order by quantity, or as the
 * first detail line for an order by amount. Limit lines share one formatter, which chooses between
 * percent and currency notation.
 */
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelTrading/Models/LimitDecimals.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

constexpr const char* orderSummaryLabelSeparator = ": ";

} // namespace

// The parameters share the members' names, so std::move here takes from the parameter and fills
// the member. Security details, selected limit and approximate amount may be missing, and the text
// methods below check for that.
TradingSummaryViewModel::TradingSummaryViewModel(CreateTradingOrderRequest tradingOrderRequestData,
                                                 std::optional<SecurityDetailsResponse> securityDetails,
                                                 AccountPtr custodyAccount, AccountPtr cashAccount,
                                                 std::optional<RateLimit> selectedRateLimit,
                                                 std::optional<Amount> approximateAmount, OrderKind orderKind)
    : tradingOrderRequestData(std::move(tradingOrderRequestData))
    , securityDetails(std::move(securityDetails))
    , custodyAccount(std::move(custodyAccount))
    , cashAccount(std::move(cashAccount))
    , selectedRateLimit(std::move(selectedRateLimit))
    , approximateAmount(std::move(approximateAmount))
    , orderKind(orderKind)
    , stockExchangeShortcutURL(DataURL::Trading::stockExchangeOrders()) {}

// Missing security details and a missing description both put an empty name into the title.
std::string TradingSummaryViewModel::titleText() const {
    const std::string name = securityDetails ? securityDetails->description.value_or("") : std::string();
    return orderKind == OrderKind::sell ? L10n::trading_summary_sell_order_registered_title(name)
                                        : L10n::trading_summary_buy_order_registered_title(name);
}

// An order without an end date is shown as valid until revoked, so there is text in either case.
std::string TradingSummaryViewModel::validityText() const {
    const auto& date = tradingOrderRequestData.validToDate;
    if (!date)
        return L10n::trading_wizard_date_until_revoked_text();
    return L10n::trading_wizard_valid_until_text() + " " + dayMonthYearText(*date);
}

namespace {

// Returns nullopt when the request has no such limit, which lets callers drop the line. A percent
// security shows its limit as a percentage; without security details the limit is treated as a
// currency amount.
std::optional<std::string> orderSummaryLimitLine(const TradingSummaryViewModel& model,
                                                 const std::optional<Decimal>& limit, const std::string& label) {
    if (!limit)
        return std::nullopt;
    std::string value;
    if (model.securityDetails && model.securityDetails->isPercentCalculation())
        value = Percent(*limit, 2).description();
    else {
        // The limit as typed: the order is placed at it, whatever the currency's decimals.
        const auto& currency = model.tradingOrderRequestData.tradingCurrency;
        // Uses the larger of the currency's decimals and the limit's own digits. With a
        // two-decimal currency, a limit counted as having 4 fraction digits is shown with 4, and
        // one counted as having 0 is still shown with 2.
        value = amountText(Amount(*limit, currency),
                           {.fractionDigits = std::max(CurrenciesStore::shared().decimals(currency), limitFractionDigits(*limit)),
                            .useCurrencyDecimals = false});
    }
    return label + orderSummaryLabelSeparator + value;
}

} // namespace

std::optional<std::string> TradingSummaryViewModel::rateLimitText() const {
    return orderSummaryLimitLine(*this, tradingOrderRequestData.rateLimit, L10n::trading_wizard_rate_limit_text());
}

std::optional<std::string> TradingSummaryViewModel::triggerLimitText() const {
    return orderSummaryLimitLine(*this, tradingOrderRequestData.triggerLimit,
                                 L10n::trading_wizard_trigger_limit_text());
}

// An order by amount has no top text, because orderDetailTexts puts the quantity text on its own
// labelled line. For other orders missing security details give an empty string, not nullopt.
std::optional<std::string> TradingSummaryViewModel::quantityTopText() const {
    if (tradingOrderRequestData.quantityAmount)
        return std::nullopt;
    return securityDetails ? tradingOrderRequestData.quantityText(*securityDetails) : std::string();
}

std::vector<std::string> TradingSummaryViewModel::orderDetailTexts() const {
    std::vector<std::string> lines;
    if (tradingOrderRequestData.quantityAmount)
        lines.push_back(L10n::trading_wizard_equivalent_value_text() + orderSummaryLabelSeparator +
                        (securityDetails ? tradingOrderRequestData.quantityText(*securityDetails) : std::string()));
    // A limit line needs both the value in the request and the matching member of the selected
    // limit. A request with a rate limit but no selectedRateLimit therefore gets no line; the
    // trigger limit follows the same rule.
    if (auto text = rateLimitText(); text && selectedRateLimit && selectedRateLimit->rateLimit)
        lines.push_back(*text);
    if (auto text = triggerLimitText(); text && selectedRateLimit && selectedRateLimit->triggerLimit)
        lines.push_back(*text);
    if (approximateAmount)
        lines.push_back(L10n::trading_module_stock_market_orders_details_indicative_order_text() +
                        orderSummaryLabelSeparator + approximateAmount->description());
    // Added unconditionally and last, so the result holds at least this line.
    lines.push_back(validityText());
    return lines;
}

} // namespace hvk
