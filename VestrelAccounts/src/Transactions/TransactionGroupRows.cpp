/*
 * Compares a new answer's month groups with the groups already held, so that unchanged
 * transactions go on being represented by the objects held before. compareWithHeld pairs the
 * groups by month, then measures how far each pair of lists agrees from the start. A pair that
 * agrees throughout takes over the held list and its rows; in another pair, changedRows looks for
 * each transaction's held equal. The result has one GroupRows for each group of the answer, at the
 * same index.
 */
#include "VestrelAccounts/Transactions/TransactionGroupRows.h"

#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace hvk {

namespace {

/// A hash of some identifying fields: equal transactions (by `==`) hash alike.
std::size_t identityHash(const Transaction& t) {
    const auto text = [](const std::optional<std::string>& field) {
        return field ? std::hash<std::string_view>{}(*field) : std::size_t{1};
    };
    // sameRowContent compares these three ids as well, so transactions it finds equal cannot
    // differ in hash. Unequal ones may share a hash, so a hit still needs the full comparison.
    std::size_t h = text(t.id);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(text(t.transactionPayment ? t.transactionPayment->paymentId : std::nullopt));
    mix(text(t.transactionBooking ? t.transactionBooking->bookingId : std::nullopt));
    return h;
}

/// How many transactions from the start of the lists are equal, place by place, in every field.
std::size_t samePrefix(const SharedList<Transaction>& list, const SharedList<Transaction>& held) {
    // Two lists over the same storage are equal without looking at their items.
    if (&list.items() == &held.items())
        return list.size();
    const auto end = std::min(list.size(), held.size());
    std::size_t i = 0;
    while (i < end && sameRowContent(list[i], held[i]))
        ++i;
    return i;
}

/// The held group of each month's n-th group, by the answer's group.
std::vector<std::optional<std::size_t>> matchGroups(const std::vector<TimeGroupTransaction>& held,
                                                    const std::vector<TimeGroupTransaction>& answer) {
    // The keys are views into the ids of held and answer, so neither vector may change while the
    // maps are in use.
    std::unordered_map<std::string_view, std::vector<std::size_t>> heldByMonth;
    for (std::size_t i = 0; i < held.size(); ++i)
        heldByMonth[held[i].timeGroupId].push_back(i);
    std::unordered_map<std::string_view, std::size_t> taken;
    std::vector<std::optional<std::size_t>> matches(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const auto month = heldByMonth.find(answer[i].timeGroupId);
        if (month == heldByMonth.end())
            continue;
        // Counts the held groups of this month already given out. With held months 5, 5, 4 and an
        // answer of 5, 4, 5, the matches are 0, 2, 1; a third 5 would get none.
        auto& n = taken[answer[i].timeGroupId];
        if (n < month->second.size())
            matches[i] = month->second[n++];
    }
    return matches;
}

/// The rows of a changed group whose first `same` transactions equal the held ones at their
/// places: each transaction stands for the held one it equals, else for itself.
GroupRows changedRows(const SharedList<Transaction>& list, const SharedList<Transaction>& heldList,
                      const GroupRows& heldRows, std::size_t same) {
    const auto heldStandIn = [&](std::size_t j) {
        return heldRows.standFor.empty() ? heldList.share(heldList[j]) : heldRows.standFor[j];
    };
    std::vector<bool> used(heldList.size(), false);
    std::unordered_multimap<std::size_t, std::size_t> byIdentity; // made once a row is not at its place
    GroupRows rows;
    rows.standFor.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& transaction = list[i];
        std::optional<std::size_t> match;
        // Within the common prefix the comparison has been made already. After it, a transaction
        // is first tried against its own place, which spares the index when only some rows changed
        // where they stand.
        if (i < same || (i < heldList.size() && !used[i] && sameRowContent(transaction, heldList[i])))
            match = i;
        if (!match) {
            // The caller passes no empty held list, so an empty index means it has not been built
            // yet.
            if (byIdentity.empty())
                for (std::size_t j = 0; j < heldList.size(); ++j)
                    byIdentity.emplace(identityHash(heldList[j]), j);
            const auto [first, last] = byIdentity.equal_range(identityHash(transaction));
            // A held row is given out once, so duplicates pair off. With held X, X and an answer
            // of N, X, X, the first X takes place 1, and the second, past the held end, finds
            // place 0.
            for (auto it = first; it != last && !match; ++it)
                if (!used[it->second] && sameRowContent(transaction, heldList[it->second]))
                    match = it->second;
        }
        if (match) {
            used[*match] = true;
            rows.standFor.push_back(heldStandIn(*match));
        } else {
            rows.standFor.push_back(list.share(transaction));
        }
    }
    return rows;
}

} // namespace

ComparedGroups compareWithHeld(const std::vector<TimeGroupTransaction>& held,
                               const std::vector<GroupRows>& heldRows,
                               std::vector<TimeGroupTransaction> answer) {
    static const GroupRows itself;
    const auto matches = matchGroups(held, answer);
    ComparedGroups compared;
    // Groups skipped below keep an empty GroupRows, so their transactions stand for themselves.
    compared.rows.resize(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        auto& group = answer[i];
        if (!matches[i] || !group.transactions || group.transactions->empty())
            continue;
        const auto& heldGroup = held[*matches[i]];
        // heldRows goes by the index of held but may be shorter; a group beyond its end counts as
        // standing for itself.
        const auto& standIns = *matches[i] < heldRows.size() ? heldRows[*matches[i]] : itself;
        if (!heldGroup.transactions || heldGroup.transactions->empty())
            continue;
        const auto& list = *group.transactions;
        const auto& heldList = *heldGroup.transactions;
        const auto same = samePrefix(list, heldList);
        // Both lengths are needed: held A, B, C against an answer of A, B agrees in 2 places, the
        // whole answer but not the whole held list.
        if (same == list.size() && same == heldList.size()) {
            group.transactions = heldGroup.transactions;
            compared.rows[i] = standIns;
        } else {
            compared.rows[i] = changedRows(list, heldList, standIns, same);
        }
    }
    compared.groups = std::move(answer);
    return compared;
}

} // namespace hvk
