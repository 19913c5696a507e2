/*
 * Splits a flat list of accounts into groups by owner, account id or configured group, and answers
 * two questions about such a list. The three groupings share one template that takes the key as a
 * callable; the one by account group also sorts its result. The input is only borrowed and the
 * results hold copies, so they stay valid after the input is gone.
 */
#include "VestrelAccounts/Models/AccountList.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace hvk {

namespace {

template <class Key, class KeyOf>
std::vector<std::vector<Account>> groupedBy(std::span<const Account> accounts, KeyOf keyOf) {
    // Holds positions, because growing the vector of groups can move them and leave references
    // dangling.
    std::map<Key, std::size_t> indexOfKey;
    std::vector<std::vector<Account>> groups;
    for (const auto& account : accounts) {
        // For the keys A, B, A the offered positions are 0, 1 and 2; the third insert finds A
        // already there, so A keeps 0 and the groups are {A, A} and {B}.
        auto [it, isNew] = indexOfKey.try_emplace(keyOf(account), groups.size());
        if (isNew)
            groups.emplace_back();
        groups[it->second].push_back(account);
    }
    return groups;
}

} // namespace

std::vector<std::vector<Account>> groupedByAccountOwnerId(std::span<const Account> accounts) {
    return groupedBy<std::string>(accounts, [](const Account& a) { return a.accountOwnerId(); });
}

std::vector<std::vector<Account>> groupedByAccountId(std::span<const Account> accounts) {
    return groupedBy<std::string>(accounts, [](const Account& a) { return a.id(); });
}

std::vector<std::vector<Account>> groupedByAccountGroup(std::span<const Account> accounts) {
    std::vector<std::int64_t> configuredIds;
    for (auto kind : Account::Group::Kind::allCases())
        configuredIds.push_back(kind.rawValue());
    const auto isConfigured = [&](std::int64_t id) {
        return std::ranges::find(configuredIds, id) != configuredIds.end();
    };
    const std::int64_t otherKey = Account::Group::Kind(Account::Group::Kind::other).rawValue();

    auto groups = groupedBy<std::int64_t>(
        accounts, [&](const Account& a) { return isConfigured(a.group().id) ? a.group().id : otherKey; });
    // The first account with a configured id decides for its group. A group without one has no
    // order key and sorts after those that have.
    const auto orderKey = [&](const std::vector<Account>& group) -> std::optional<std::int64_t> {
        for (const auto& account : group)
            if (isConfigured(account.group().id))
                return account.group().sortOrder;
        return std::nullopt;
    };
    // Stable, so that equal order keys keep the order of first appearance.
    std::ranges::stable_sort(groups, [&](const auto& lhs, const auto& rhs) {
        const auto l = orderKey(lhs), r = orderKey(rhs);
        if (l && r)
            return *l < *r;
        return l.has_value() && !r.has_value();
    });
    return groups;
}

bool hasMultipleOwners(std::span<const Account> accounts) {
    std::set<std::string> names;
    // Owners are told apart by name, not by id, and the loop stops at the second distinct name.
    for (const auto& account : accounts)
        if (names.insert(account.accountOwnerName()).second && names.size() > 1)
            return true;
    return false;
}

std::optional<std::string> iban(std::span<const Account> accounts,
                                const std::optional<std::string>& accountNumber) {
    if (!accountNumber)
        return std::nullopt;
    for (const auto& account : accounts)
        if (account.accountNumber() == *accountNumber)
            return account.iban();
    return std::nullopt;
}

} // namespace hvk
