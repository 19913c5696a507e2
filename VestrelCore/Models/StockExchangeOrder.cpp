/*
 * Works out the display values of an order from its optional fields. Missing input leads to an
 * empty optional, or to the unsigned value for the sign, so callers need no checks beforehand.
 */
#include "VestrelCore/Models/StockExchangeOrder.h"

#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"

namespace hvk {

std::optional<std::string> StockExchangeOrder::creationMonthTitle(Date now) const {
    if (!creationDate)
        return std::nullopt;
    const Calendar calendar = Calendar::current();
    DateFormatter formatter;
    // Both years come from the same calendar: an order of March 2024 reads as March during 2024
    // and as March 2024 in 2025.
    if (calendar.component(CalendarComponent::year, *creationDate) ==
        calendar.component(CalendarComponent::year, now))
        formatter.setLocalizedDateFormatFromTemplate("MMMM");
    else
        formatter.setDateFormat("MMMM yyyy");
    return formatter.string(*creationDate);
}

ValueSign StockExchangeOrder::valueSign() const {
    if (!orderKind)
        return ValueSign::unsigned_;
    return *orderKind == OrderKind::sell ? ValueSign::positive : ValueSign::negative;
}

std::optional<Amount> StockExchangeOrder::signedTradingAmount() const {
    if (!tradingAmount)
        return std::nullopt;
    // An absent kind compares unequal to buy, so the amount then passes through unchanged.
    if (orderKind == OrderKind::buy)
        return Amount(-tradingAmount->value, tradingAmount->currency);
    return tradingAmount;
}

std::optional<std::string> StockExchangeOrder::quantityText() const {
    if (!quantity)
        return std::nullopt;
    return quantity->description();
}

} // namespace hvk
