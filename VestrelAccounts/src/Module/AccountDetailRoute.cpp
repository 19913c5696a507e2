/*
 * Chooses the screen for an account link from its query: the assets view behind a login without an
 * account id, the account's details with only that id, and the transaction list or a redirect once
 * a transaction id is present. The view factories capture the ids by value, because they run after
 * this function has returned.
 */
#include "VestrelAccounts/Module/AccountDetailRoute.h"

#include "VestrelAccounts/AccountsModule.h"

#include "VestrelAccounts/Details/AccountDetailsView.h"
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelAccounts/Transactions/TransactionsListView.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/LazyView.h"

#include <string>
#include <utility>

namespace hvk::accounts_module {

ModularResponse
accountDetailResponse(const URL& url,
                      const std::optional<ContractResponse::FinancialOverviewType>& overviewType) {
    const auto query = queryParameters(url);
    const auto accountIdItem = query.find("accountId");
    // A missing and an empty account id are treated alike.
    if (accountIdItem == query.end() || accountIdItem->second.empty())
        return ModularResponse::makeView([] { return loginRequired(AssetsView{}); });
    const std::string accountId = accountIdItem->second;

    const auto transactionIdItem = query.find("transactionId");
    if (transactionIdItem == query.end())
        return ModularResponse::makeView([accountId] {
            // The view model is made in a nested factory, so building the route's answer does not
            // yet create one.
            return LazyView([accountId] {
                return AccountDetailsView(
                    [accountId] { return std::make_shared<AccountDetailsViewModel>(accountId); }, false,
                    false);
            });
        });
    const std::string transactionId = transactionIdItem->second;

    // Only a link from outside the app carries a scheme; the basic overview opens the
    // transaction itself, every other case leaves it to the finance manager.
    const bool isOutsideLink = url.absoluteString().find("://") != std::string::npos;
    // An absent overview type compares unequal to basic, so such a link takes the redirect below.
    if (isOutsideLink && overviewType == ContractResponse::FinancialOverviewType::basic)
        return ModularResponse::makeView([accountId, transactionId] {
            return LazyView([accountId, transactionId] {
                return TransactionsListView([accountId, transactionId] {
                    return std::make_shared<TransactionsListViewModel>(
                        accountId, TransactionsStatus::PROCESSED, transactionId);
                });
            });
        });
    // The ids travel as a std::any, which only gives its content back for the exact type: the
    // receiver must cast to a pair of two std::string, account id first. Changing the pair here
    // means changing that cast too.
    return ModularResponse::redirect{urlFromStaticString(financeManagerTransactionsRoute),
                                     std::any(std::pair<std::string, std::string>(accountId, transactionId))};
}

} // namespace hvk::accounts_module
