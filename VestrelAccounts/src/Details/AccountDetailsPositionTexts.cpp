// The stock description of a position row: how much is held, and at which rate.
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"

#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"

namespace hvk {

namespace {

// For these positions the stock is a sum of money and the rate a percentage; for the others the
// stock is a plain count and the rate a price.
bool isNominal(const Position& position) {
    return position.security.calculationType == CalculationType::PERCENT;
}

std::string tradingCurrency(const Position& position) {
    return position.tradingPlace.tradingCurrency.value_or("");
}

} // namespace

std::string AccountDetailsViewModel::stockDescription(const Position& position,
                                                      int maxAllowedDigitsToDisplay) {
    const auto stock = formattedStock(position, maxAllowedDigitsToDisplay);
    const auto rate = formattedRate(position);
    if (isNominal(position))
        return L10n::accounts_account_details_custody_account_stock_description_type_percent(stock, rate);
    return L10n::accounts_account_details_custody_account_stock_description(stock, rate);
}

// With a limit of 6, a nominal stock of 250000 has six digits and is written as a full amount,
// while 2500000 has seven and is shortened, with the currency appended by hand. A count that is
// not nominal goes through the shortening whatever its length and gets no currency.
std::string AccountDetailsViewModel::formattedStock(const Position& position, int maxAllowedDigitsToDisplay) {
    const auto plain = stringValue(position.stock);
    if (!isNominal(position))
        return truncatedNumberText(plain, maxAllowedDigitsToDisplay);
    if (digitCount(position.stock) > maxAllowedDigitsToDisplay)
        return truncatedNumberText(plain, maxAllowedDigitsToDisplay) + " " + tradingCurrency(position);
    return Amount(position.stock, tradingCurrency(position)).description();
}

// Without a rate the text is empty, and stockDescription still fills its sentence with it.
std::string AccountDetailsViewModel::formattedRate(const Position& position) {
    const auto& rate = position.tradingPlace.rate;
    if (!rate)
        return "";
    if (!isNominal(position))
        return Amount(*rate, tradingCurrency(position)).description();
    // Rounded before formatting to two decimals, so 98.456 becomes 98.46.
    return Percent(rate->rounded(2, RoundingMode::plain), 2).description();
}

} // namespace hvk
