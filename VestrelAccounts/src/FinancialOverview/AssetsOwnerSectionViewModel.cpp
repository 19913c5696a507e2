/*
 * Sorts one owner's accounts into the groups the overview shows and decides which of them are
 * merged. Group ids from the configuration drive everything: accountGroups() buckets and orders
 * the accounts by them, and the payment, savings, combined and separate views are derived from its
 * result. Nothing is cached, so each call groups the accounts afresh. combinesPaymentAndSavings()
 * decides whether payment and savings leave the separate groups, and combinedAccounts() supplies
 * them as one list for that case.
 */
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionViewModel.h"

#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/L10n/L10n.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

using GroupKind = Account::Group::Kind;

AccountGroupIds appAccountGroupIds() {
    const auto config = DefaultConfig::shared().accountConfig();
    // Without an account configuration no kind has an id, and configuredId() then answers -1 for
    // each of them.
    return config ? config->accountGroupIds : AccountGroupIds{};
}

// The result refers into ids, so ids must outlive it. The kind "other" leaves the switch and is
// answered by the last line, which also gives the function a return value for a kind without a
// case.
const std::optional<std::int64_t>& configuredGroupId(const AccountGroupIds& ids, GroupKind::Case kind) {
    switch (kind) {
    case GroupKind::payment:
        return ids.payment;
    case GroupKind::savings:
        return ids.savings;
    case GroupKind::financing:
        return ids.financing;
    case GroupKind::investment:
        return ids.investment;
    case GroupKind::investment2:
        return ids.investment2;
    case GroupKind::pension:
        return ids.pension;
    case GroupKind::insurance:
        return ids.insurance;
    case GroupKind::foreign:
        return ids.foreign;
    case GroupKind::other:
        break;
    }
    return ids.other;
}

// The digits are compared as text, character by character, so "100" comes before "20". The stable
// sort leaves accounts with equal digits in the order they had.
void sortByAccountNumberDigits(std::vector<Account>& accounts) {
    if (accounts.size() < 2)
        return;
    std::stable_sort(accounts.begin(), accounts.end(), [](const Account& lhs, const Account& rhs) {
        return accountNumberDigits(lhs.accountNumber()) < accountNumberDigits(rhs.accountNumber());
    });
}

} // namespace

std::string accountNumberDigits(const std::string& accountNumber) {
    std::string digits;
    // Spaces, letters and punctuation are dropped: "12-34 B5" becomes "12345". The cast is needed
    // because std::isdigit is undefined for a negative char other than EOF.
    for (const char character : accountNumber)
        if (std::isdigit(static_cast<unsigned char>(character)))
            digits.push_back(character);
    return digits;
}

// Group ids passed by the caller win over the app's configuration, which is read just when none
// are given. A missing onCardUpdate becomes an empty function, so it can be called without a
// check; cardsRetryAction gets no such replacement and may be empty.
AssetsOwnerSectionViewModel::AssetsOwnerSectionViewModel(Inputs inputs,
                                                         std::optional<AccountGroupIds> groupIds)
    : activeNonBlockedCreditCards(std::move(inputs.activeNonBlockedCreditCards))
    , activeNonBlockedNonCreditCards(std::move(inputs.activeNonBlockedNonCreditCards))
    , blockedCreditCards(std::move(inputs.blockedCreditCards))
    , blockedNonCreditCards(std::move(inputs.blockedNonCreditCards))
    , accounts(std::move(inputs.accounts))
    , timeDeposits(std::move(inputs.timeDeposits))
    , contovistaAccounts(std::move(inputs.contovistaAccounts))
    , multiBankingAccounts(std::move(inputs.multiBankingAccounts))
    , contovistaAccountsHasError(inputs.contovistaAccountsHasError)
    , cardsAreLoading(inputs.cardsAreLoading)
    , cardsError(std::move(inputs.cardsError))
    , cardsRetryAction(std::move(inputs.cardsRetryAction))
    , onCardUpdate(inputs.onCardUpdate ? std::move(inputs.onCardUpdate) : std::function<void()>([] {}))
    , groupIds_(groupIds ? std::move(*groupIds) : appAccountGroupIds()) {}

// An account with two such cards appears twice. The callers in this code search the list and do
// not count it.
std::vector<std::string> AssetsOwnerSectionViewModel::debitCardAccountIds() const {
    std::vector<std::string> ids;
    ids.reserve(activeNonBlockedNonCreditCards.size() + blockedNonCreditCards.size());
    for (const auto& card : activeNonBlockedNonCreditCards)
        ids.push_back(card->accountId());
    for (const auto& card : blockedNonCreditCards)
        ids.push_back(card->accountId());
    return ids;
}

std::int64_t AssetsOwnerSectionViewModel::configuredId(GroupKind::Case kind) const {
    return configuredGroupId(groupIds_, kind).value_or(-1);
}

bool AssetsOwnerSectionViewModel::isConfiguredId(std::int64_t id) const {
    for (const GroupKind kind : GroupKind::allCases())
        if (configuredId(kind.value()) == id)
            return true;
    return false;
}

// Accounts of unknown groups join the bucket of "other". With payment as 1 and other as 9,
// accounts of groups 1, 7, 1 give a bucket 1 with two accounts and a bucket 9 with one. Buckets
// are made from an account, so no group in the result is empty.
std::vector<std::vector<Account>> AssetsOwnerSectionViewModel::accountGroups() const {
    const auto otherId = configuredId(GroupKind::other);
    std::vector<std::pair<std::int64_t, std::vector<Account>>> buckets;
    for (const auto& account : accounts) {
        const auto key = isConfiguredId(account.group().id) ? account.group().id : otherId;
        auto bucket = std::find_if(buckets.begin(), buckets.end(),
                                   [&](const auto& entry) { return entry.first == key; });
        if (bucket == buckets.end())
            buckets.push_back({key, {account}});
        else
            bucket->second.push_back(account);
    }
    // Sort key: the sort order of the group's first account of a configured group; none sorts last.
    const auto sortKey = [&](const std::vector<Account>& group) -> std::optional<std::int64_t> {
        for (const auto& account : group)
            if (isConfiguredId(account.group().id))
                return account.group().sortOrder;
        return std::nullopt;
    };
    std::vector<std::pair<std::optional<std::int64_t>, std::vector<Account>>> keyed;
    for (auto& bucket : buckets) {
        // The key has to be taken before the next line moves the accounts out of the bucket.
        auto key = sortKey(bucket.second);
        keyed.emplace_back(key, std::move(bucket.second));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& lhs, const auto& rhs) {
        // A group with a key goes before one without, and two without count as equal, which keeps
        // the order strict as the sort demands. Keys 20, none, 10 end up as 10, 20, none.
        if (!lhs.first || !rhs.first)
            return lhs.first.has_value() && !rhs.first.has_value();
        return *lhs.first < *rhs.first;
    });
    std::vector<std::vector<Account>> groups;
    for (auto& entry : keyed)
        groups.push_back(std::move(entry.second));
    return groups;
}

// Finds the group by the id of its first account and returns a copy of it. The result is empty
// when the owner has no such account.
std::vector<Account> AssetsOwnerSectionViewModel::paymentAccounts() const {
    const auto id = configuredId(GroupKind::payment);
    for (auto& group : accountGroups())
        if (!group.empty() && group.front().group().id == id)
            return group;
    return {};
}

std::vector<Account> AssetsOwnerSectionViewModel::savingsAccounts() const {
    const auto id = configuredId(GroupKind::savings);
    for (auto& group : accountGroups())
        if (!group.empty() && group.front().group().id == id)
            return group;
    return {};
}

bool AssetsOwnerSectionViewModel::combinesPaymentAndSavings() const {
    const auto count = paymentAccounts().size() + savingsAccounts().size();
    // Three payment and one savings account make 4 and are merged; three and two make 5 and stay
    // apart. With none at all there is nothing to merge.
    return count >= 1 && count <= 4;
}

// Does not ask combinesPaymentAndSavings() itself, so the caller has to. The sort compares the
// group's sort order first, then its id, then the digits of the account number, which keeps
// accounts of one group together even when two groups share a sort order.
std::vector<Account> AssetsOwnerSectionViewModel::combinedAccounts() const {
    auto combined = paymentAccounts();
    auto savings = savingsAccounts();
    combined.insert(combined.end(), savings.begin(), savings.end());
    std::stable_sort(combined.begin(), combined.end(), [](const Account& lhs, const Account& rhs) {
        return std::make_tuple(lhs.group().sortOrder, lhs.group().id,
                               accountNumberDigits(lhs.accountNumber())) <
               std::make_tuple(rhs.group().sortOrder, rhs.group().id,
                               accountNumberDigits(rhs.accountNumber()));
    });
    return combined;
}

std::vector<std::vector<Account>> AssetsOwnerSectionViewModel::separateAccountGroups() const {
    auto groups = accountGroups();
    if (combinesPaymentAndSavings()) {
        const auto payment = configuredId(GroupKind::payment);
        const auto savings = configuredId(GroupKind::savings);
        // The merged accounts are taken out here because combinedAccounts() delivers them; left
        // in, they would be listed twice. When the two kinds are not merged, their groups stay.
        // front() relies on accountGroups() giving no empty group.
        std::erase_if(groups, [&](const std::vector<Account>& group) {
            const auto id = group.front().group().id;
            return id == payment || id == savings;
        });
    }
    for (auto& group : groups)
        sortByAccountNumberDigits(group);
    return groups;
}

std::string AssetsOwnerSectionViewModel::groupTitle(const Account& firstAccount) const {
    const auto id = firstAccount.group().id;
    // Accounts that accountGroups() moved into the "other" bucket still carry their own group's
    // name, so an id outside the configuration gets the general title too.
    if (id == configuredId(GroupKind::other) || !isConfiguredId(id))
        return L10n::accounts_financial_overview_category_other();
    return firstAccount.group().name;
}

} // namespace hvk
