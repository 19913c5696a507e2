/*
 * Builds the two closures through which the currency table learns of a full login and fetches its
 * decimals over the module routes.
 */
#include "VestrelCore/App/AppCurrencies.h"

#include "VestrelCore/App/AppCore.h"
#include "foundation/URL.h"

#include <string>

namespace hvk {

// Both closures keep a reference to core, so core must outlive the returned source.
CurrenciesStore::Source currenciesSource(AppCore& core) {
    return {
        .isFullyLoggedIn = [&core] { return core.authenticationState.value().isFullyLoggedIn(); },
        .currencyDecimals = [&core]() -> std::optional<CurrenciesStore::CurrencyDecimalsPublisher> {
            static const auto route = URL::parse(std::string(CurrenciesStore::currencyDecimalsRoute));
            if (!route)
                return std::nullopt;
            const auto answer = core.response(*route);
            if (!answer)
                return std::nullopt;
            return answer->dataAs<CurrenciesStore::CurrencyDecimalsPublisher>();
        },
    };
}

} // namespace hvk
