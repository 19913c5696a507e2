#pragma once
// Operations on lists of accounts seen through `AccountProtocol`: grouping by owner or
// portfolio, the custody accounts that may trade, payment approval, sorting by account number
// and the route of an account's detail screen. Elements may be accounts themselves or
// pointers to them (`std::shared_ptr<const AccountProtocol>` as the features hold them).
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/AccountType.h"
#include "VestrelCore/Models/SortingOrder.h"
#include "foundation/URL.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace detail {
template <class E> const AccountProtocol& accountOf(const E& element) {
    if constexpr (std::derived_from<E, AccountProtocol>)
        return element;
    else
        return *element;
}

/// Groups in the order of each key's first element; `key` gives none for elements that take
/// no part, `partakes` says whether an element is grouped at all.
template <std::ranges::input_range S, class Key, class Partakes>
auto groupedBy(const S& accounts, Key key, Partakes partakes) {
    using E = std::ranges::range_value_t<S>;
    using K = std::invoke_result_t<Key&, const AccountProtocol&>;
    std::map<K, std::vector<E>> groups;
    std::vector<K> order;
    std::set<K> seen;
    for (const auto& element : accounts) {
        const auto& account = accountOf(element);
        K k = key(account);
        if (seen.insert(k).second)
            order.push_back(k);
        if (partakes(account))
            groups[k].push_back(element);
    }
    std::vector<std::vector<E>> result;
    for (const auto& k : order)
        if (auto it = groups.find(k); it != groups.end())
            result.push_back(std::move(it->second));
    return result;
}

inline bool hasPortfolio(const AccountProtocol& account) {
    return account.portfolio().has_value();
}
} // namespace detail

/// Groups by `accountOwnerId`, in the order of each owner's first account.
template <std::ranges::input_range S> auto groupedByOwner(const S& accounts) {
    return detail::groupedBy(
        accounts, [](const AccountProtocol& a) { return a.accountOwnerId(); },
        [](const AccountProtocol&) { return true; });
}

/// The accounts with a portfolio, grouped by the portfolio's `id`.
template <std::ranges::input_range S> auto groupedByPortfolio(const S& accounts) {
    return detail::groupedBy(
        accounts,
        [](const AccountProtocol& a) {
            auto portfolio = a.portfolio();
            return portfolio ? std::optional(portfolio->id) : std::nullopt;
        },
        detail::hasPortfolio);
}

/// The accounts with a portfolio, grouped by `accountOwnerId`.
template <std::ranges::input_range S> auto withPortfolioGroupedByOwner(const S& accounts) {
    return detail::groupedBy(
        accounts, [](const AccountProtocol& a) { return a.accountOwnerId(); }, detail::hasPortfolio);
}

/// Custody accounts that allow stock-exchange orders; an absent or empty `allowedTypes` admits
/// every kind.
template <std::ranges::input_range S>
auto tradableCustodyAccounts(const S& accounts,
                             const std::optional<std::vector<AccountType>>& allowedTypes = std::nullopt) {
    std::vector<std::ranges::range_value_t<S>> result;
    for (const auto& element : accounts) {
        const auto& account = detail::accountOf(element);
        if (!account.isCustody() || !account.stockExchangeAllowed())
            continue;
        if (allowedTypes && !allowedTypes->empty() &&
            std::ranges::find(*allowedTypes, account.type()) == allowedTypes->end())
            continue;
        result.push_back(element);
    }
    return result;
}

template <std::ranges::input_range S> bool containsPaymentApprovalAccount(const S& accounts) {
    for (const auto& element : accounts)
        if (detail::accountOf(element).eligibleForPaymentApproval())
            return true;
    return false;
}

/// The account number's decimal digits, the key of `sortedByAccountNumber`.
std::string accountNumberSortKey(const AccountProtocol& account);

/// Sorted by the digits of `accountNumber` compared as texts ("10" before "9" ascending).
/// Accounts with the same digits keep their order in the input.
template <std::ranges::input_range C> auto sortedByAccountNumber(const C& accounts, SortingOrder order) {
    using E = std::ranges::range_value_t<C>;
    std::vector<std::pair<std::string, E>> keyed;
    for (const auto& element : accounts)
        keyed.emplace_back(accountNumberSortKey(detail::accountOf(element)), element);
    if (keyed.size() >= 2)
        std::ranges::stable_sort(keyed, [order](const auto& a, const auto& b) {
            return order == SortingOrder::ascending ? a.first < b.first : b.first < a.first;
        });
    std::vector<E> result;
    result.reserve(keyed.size());
    for (auto& entry : keyed)
        result.push_back(std::move(entry.second));
    return result;
}

/// "//accounts/detail?accountId=<id>".
URL detailRoute(const AccountProtocol& account);

} // namespace hvk
