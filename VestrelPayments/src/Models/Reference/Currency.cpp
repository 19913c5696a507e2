/*
 * Builds currencies whose decimal places come from the shared currency store, and offers two fixed
 * currencies and the ISO codes of a list.
 */
#include "VestrelPayments/Models/Reference/Currency.h"

#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/CurrenciesStore.h"

namespace hvk {

Currency::Currency(std::string isoCode, std::string description, std::int64_t priority)
    : isoCode(std::move(isoCode))
    , description(std::move(description))
    , priority(priority) {
    // `this->` is essential: the parameter of the same name has already been moved from, so a
    // plain `isoCode` would look up the wrong text.
    decimalPlaces = CurrenciesStore::shared().decimals(this->isoCode);
}

// Function-local statics: built once, at first use, also when several threads ask at once.
const Currency& Currency::swissFranc() {
    static const Currency value("CHF", L10n::payment_wizard_swiss_franc(), 9999);
    return value;
}

const Currency& Currency::euro() {
    static const Currency value("EUR", L10n::payment_wizard_euro(), 2);
    return value;
}

std::vector<std::string> isoCodes(const std::vector<Currency>& currencies) {
    std::vector<std::string> codes;
    codes.reserve(currencies.size());
    for (const auto& currency : currencies)
        codes.push_back(currency.isoCode);
    return codes;
}

} // namespace hvk
