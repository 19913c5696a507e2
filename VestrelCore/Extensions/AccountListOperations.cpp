#include "VestrelCore/Extensions/AccountListOperations.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"

namespace hvk {

std::string accountNumberSortKey(const AccountProtocol& account) {
    return digitsOnly(account.accountNumber());
}

URL detailRoute(const AccountProtocol& account) {
    static const URL route = urlFromStaticString("//accounts/detail");
    return appendingQueryParameters(route, {{"accountId", account.id()}});
}

} // namespace hvk
