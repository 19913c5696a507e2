#pragma once
// The text-search entries of the customer's own data: the accounts whose name, number or IBAN
// holds the text, and the transactions of the payment accounts that the back-end's transaction
// search finds for it. Only the typed-text search asks for them; places (tabs, menu) keep the
// module's fixed entries.
#include "VestrelCore/App/Searchable.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "reactive/AnyPublisher.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

class AccountsResponse;
struct AccountTransactionsSearchRequest;
struct AccountTransactionsSearchResponse;
struct AccountTransactionsSearchResult;

namespace accounts_module {

/// The two back-end calls the search makes; the module's client unless a test gives its own.
struct AccountsSearchClient {
    std::function<AnyPublisher<AccountsResponse, Error>()> accounts;
    std::function<AnyPublisher<AccountTransactionsSearchResponse, Error>(std::string accountId,
                                                                        const AccountTransactionsSearchRequest&)>
        searchTransactions;

    /// Through `AccountsModule::apiClient()`, asked at each call.
    static AccountsSearchClient live();
};

/// The client the module's text search uses (replaceable for tests).
AccountsSearchClient& accountsSearchClient();

/// Payment accounts whose transactions are searched, in the answer's order.
inline constexpr std::size_t accountsSearchMaximumAccounts = 5;
/// Hits asked of each account, and kept in all (newest booking first).
inline constexpr std::int64_t accountsSearchMaximumTransactions = 10;

/// The account entries and then, once the back-end answers, the transaction entries: two lists
/// (each published when ready, so other modules' results never wait for them). A failed call
/// gives no entries of its kind; an empty text gives none at all.
SearchPublisher accountsTextSearch(std::string_view text, const AccountsSearchClient& client);

/// The entry of one account when its name, number or IBAN holds `text` (letters without case).
std::optional<SearchModel::Result> accountSearchEntry(const AccountProtocol& account, std::string_view text);
/// The entry of one hit of `account`'s transaction search; none without a transaction id.
std::optional<SearchModel::Result> transactionSearchEntry(const AccountProtocol& account,
                                                          const AccountTransactionsSearchResult& hit,
                                                          const std::string& searchText);

} // namespace accounts_module
} // namespace hvk
