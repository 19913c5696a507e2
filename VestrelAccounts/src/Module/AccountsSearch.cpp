/*
 * Answers a typed text with account entries and transaction entries. accountsTextSearch gets the
 * accounts, matches them locally and publishes that list, while a second list gathers the
 * back-end's hits for the payment accounts. Errors become empty lists at two levels, per account
 * and for the whole search, so one failing account leaves the hits of the others intact. The
 * closures run after their makers may have returned, so they hold copies of the text, the client
 * and the account pointers.
 */
#include "Module/AccountsSearch.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/AmountText.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace hvk::accounts_module {

namespace {

using Result = SearchModel::Result;
using AccountsSearchList = std::vector<std::shared_ptr<const AccountProtocol>>;

/// A transaction entry with its booking date, so that the hits of several accounts can be ordered.
struct AccountsSearchHit {
    Result entry;
    // May be absent; such hits sort behind all dated ones and are the first to fall to the cut.
    std::optional<Date> bookingDate;
};

std::string accountsSearchWithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

/// The texts an account is found by: its name, its number and its IBAN, the last also without spaces.
std::string accountsSearchKeywords(const AccountProtocol& account) {
    // Line breaks keep the fields apart. An IBAN written "CH93 0076" is added as "CH930076" too,
    // so both ways of typing it match.
    std::string keywords = account.displayCategory() + "\n" + account.accountNumber();
    if (const auto iban = account.iban())
        keywords += "\n" + *iban + "\n" + accountsSearchWithoutSpaces(*iban);
    return keywords;
}

// Without a transaction id the link opens the account's details and searchText is ignored.
URL accountsSearchDetailURL(const std::string& accountId, const std::optional<std::string>& transactionId,
                            const std::string& searchText = {}) {
    std::map<std::string, std::string, std::less<>> query{{"accountId", accountId}};
    if (transactionId) {
        query.emplace("transactionId", *transactionId);
        query.emplace("searchText", searchText);
    }
    // The ids are escaped as query values: nothing in them can change the route. A transaction
    // opens in its account's list, not through the detail route, which hands it to the finance manager.
    return appendingQueryParameters(urlFromStaticString(transactionId ? "//accounts/transaction" : "//accounts/detail"),
                                    query);
}

// Each account is asked for the full final count, newest first: the overall newest ten can hold at
// most ten from one account, so no further page is needed.
AccountTransactionsSearchRequest accountsSearchRequest(const std::string& text) {
    AccountTransactionsSearchRequest request;
    request.searchTerm = text;
    request.limit = accountsSearchMaximumTransactions;
    request.offset = 0;
    request.sortField = AccountTransactionsSearchDateField::bookingDate;
    request.sortOrder = SortOrder::descending;
    return request;
}

/// The hits of the first payment accounts, newest first, cut to the maximum: one list once every
/// account has answered (a failed account adds nothing).
AnyPublisher<SearchResults, Error> accountsSearchTransactions(const AccountsSearchList& accounts,
                                                              const std::string& text,
                                                              const AccountsSearchClient& client) {
    std::vector<AnyPublisher<std::vector<AccountsSearchHit>, Never>> searches;
    for (const auto& account : accounts) {
        // Counts the searches started, not the accounts looked at, so accounts of other types do
        // not use up the limit of five.
        if (searches.size() == accountsSearchMaximumAccounts)
            break;
        if (account->type() != AccountType::account)
            continue;
        // The closure shares ownership of the account, which keeps it alive until the answer
        // arrives. The error is replaced inside each search, before the merge, where it would
        // otherwise end the hits of the other accounts as well.
        searches.push_back(client.searchTransactions(account->id(), accountsSearchRequest(text))
                               .map([account, text](const AccountTransactionsSearchResponse& response) {
                                   std::vector<AccountsSearchHit> hits;
                                   for (const auto& hit : response.transactions)
                                       if (auto entry = transactionSearchEntry(*account, hit, text))
                                           hits.push_back({std::move(*entry), hit.bookingDate});
                                   return hits;
                               })
                               .replaceError({}));
    }
    // Without a payment account the second list is still published, only empty.
    if (searches.empty())
        return Just(SearchResults{}).setFailureType<Error>();
    // Merging delivers the answers as they arrive, and collect waits until all searches have
    // finished. The order of the lists is thus that of arrival, not that of the accounts.
    return merge(std::move(searches))
        .collect()
        .map([](const std::vector<std::vector<AccountsSearchHit>>& perAccount) {
            std::vector<AccountsSearchHit> all;
            for (const auto& hits : perAccount)
                all.insert(all.end(), hits.begin(), hits.end());
            // Dated hits come first, newest leading; two undated hits count as equal, which keeps
            // the ordering consistent. Stability leaves hits of the same date in the order they
            // were gathered.
            std::stable_sort(all.begin(), all.end(), [](const AccountsSearchHit& a, const AccountsSearchHit& b) {
                if (!a.bookingDate || !b.bookingDate)
                    return a.bookingDate.has_value() && !b.bookingDate.has_value();
                return *a.bookingDate > *b.bookingDate;
            });
            SearchResults entries;
            for (auto& hit : all) {
                // Five accounts with ten hits each give 50 candidates, of which the first ten
                // remain.
                if (std::ssize(entries) == accountsSearchMaximumTransactions)
                    break;
                entries.push_back(std::move(hit.entry));
            }
            return entries;
        })
        .setFailureType<Error>();
}

/// The hit's amount as its account sees it: the search answers a debit's amount without a sign.
std::optional<Amount> accountsSearchSignedAmount(const AccountTransactionsSearchResult& hit) {
    if (!hit.amount)
        return std::nullopt;
    const auto& value = hit.amount->value;
    // A debit of 25.00 becomes -25.00. One that is already negative keeps its sign, so it is not
    // flipped back, and zero stays as it is.
    if (hit.bookingType == BookingType::debit && !value.isNegative() && !value.isZero())
        return Amount(-value, hit.amount->currency);
    return hit.amount;
}

} // namespace

AccountsSearchClient AccountsSearchClient::live() {
    return AccountsSearchClient{
        .accounts = [] { return AccountsModule::apiClient()->getAccounts(false); },
        .searchTransactions =
            [](std::string accountId, const AccountTransactionsSearchRequest& request) {
                return AccountsModule::apiClient()->searchTransactions(std::move(accountId), request);
            },
    };
}

AccountsSearchClient& accountsSearchClient() {
    // One instance for the whole program, returned by mutable reference: a replacement stays in
    // force until it is replaced again.
    static AccountsSearchClient client = AccountsSearchClient::live();
    return client;
}

std::optional<Result> accountSearchEntry(const AccountProtocol& account, std::string_view text) {
    // The empty text is refused here as well, since this function can be called without
    // accountsTextSearch.
    if (text.empty() || !keywordsContain(accountsSearchKeywords(account), text))
        return std::nullopt;
    const auto balance = account.balance();
    // The confidence lies above the 0.8 of a transaction entry. The keywords are the same text the
    // match was made on.
    return Result::make({.title = account.displayCategory(),
                         .summary = account.accountNumber(),
                         .resultValue = balance ? std::optional(amountText(*balance)) : std::nullopt,
                         .confidence = 0.9F,
                         .provider = L10n::accounts_module_account_overview(),
                         .url = accountsSearchDetailURL(account.id(), std::nullopt),
                         .type = Result::ResultType::list,
                         .keywords = accountsSearchKeywords(account),
                         .dismissible = false});
}

std::optional<Result> transactionSearchEntry(const AccountProtocol& account, const AccountTransactionsSearchResult& hit,
                                             const std::string& searchText) {
    // The id is what the entry's link opens, so a hit without one is dropped.
    if (!hit.id || hit.id->empty())
        return std::nullopt;
    std::string summary = account.displayCategory();
    if (hit.bookingDate)
        summary += " · " + dayMonthYearText(*hit.bookingDate);
    // A missing and an empty description are the same: the entry gets the general title and no
    // keywords.
    const bool hasDescription = hit.description && !hit.description->empty();
    const auto amount = accountsSearchSignedAmount(hit);
    return Result::make({.title = hasDescription ? *hit.description : L10n::generic_transactions(),
                         .summary = std::move(summary),
                         .resultValue = amount ? std::optional(amountText(*amount)) : std::nullopt,
                         .confidence = 0.8F,
                         .provider = L10n::accounts_module_account_overview(),
                         // The transaction's screen finds it again by the same search.
                         .url = accountsSearchDetailURL(account.id(), hit.id, searchText),
                         .type = Result::ResultType::transactions,
                         .keywords = hasDescription ? *hit.description : std::string(),
                         .dismissible = false});
}

SearchPublisher accountsTextSearch(std::string_view text, const AccountsSearchClient& client) {
    // Both calls are checked up front, because invoking an empty std::function throws.
    if (text.empty() || !client.accounts || !client.searchTransactions)
        return Just(SearchResults{});
    // The text is copied out of the view and the client is copied too, so replacing the shared
    // client does not affect a search already running. If the accounts call itself fails, the
    // result is one empty list.
    return client.accounts()
        .flatMap([query = std::string(text), client](const AccountsResponse& response) {
            const auto accounts = response.accounts();
            SearchResults entries;
            for (const auto& account : accounts)
                if (auto entry = accountSearchEntry(*account, query))
                    entries.push_back(std::move(*entry));
            // The account entries are ready at once and do not wait for the transaction searches,
            // which deliver their own list later.
            return merge(std::vector<AnyPublisher<SearchResults, Error>>{
                Just(std::move(entries)).setFailureType<Error>(), accountsSearchTransactions(accounts, query, client)});
        })
        .replaceError({});
}

} // namespace hvk::accounts_module
