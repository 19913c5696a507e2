/*
 * Reads the starting values of an account transfer from a URL's query, replacing absent parameters
 * with defaults and never rejecting the route.
 */
#include "VestrelPayments/Wizard/AccountTransferEntryRoute.h"

#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "foundation/URL.h"

namespace hvk {

AccountTransferRoute accountTransferFromRoute(const URL& url) {
    const auto parameters = queryParameters(url);
    const auto value = [&parameters](std::string_view name) -> std::string {
        const auto found = parameters.find(name);
        return found == parameters.end() ? std::string() : found->second;
    };
    AccountTransferRoute route;
    route.iban = value("iban");
    // A missing or unparsable amount becomes zero.
    route.entry.amount = Decimal::parse(value("amount")).value_or(Decimal(0));
    route.entry.accountNumber = value("accountId");
    // Only the exact text "true" sets the flag; "1" or "True" leaves it false.
    route.entry.isStandingOrder = value("isStandingOrder") == "true";
    return route;
}

} // namespace hvk
