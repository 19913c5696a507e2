/*
 * Keeps each month's rows and title between renders and remakes them only when needed. A render
 * calls begin, then of and titleOf for its months, then end, which drops the months not asked for.
 * Once an answer has been rendered to its end, later renders with the same assignment number take
 * the rows without comparing.
 */
#include "VestrelAccounts/Transactions/TransactionMonthRows.h"

#include "VestrelAccounts/Transactions/TransactionListRow.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace hvk {

SharedTransactionRows identifiedRows(TransactionIdentities& identities, std::vector<RowSource> transactions,
                                     const TransactionRowOrder& order) {
    // The sort is stable, so transactions that the order ranks equal stay as given.
    std::stable_sort(
        transactions.begin(), transactions.end(),
        [&order](const RowSource& a, const RowSource& b) { return order(*a.transaction, *b.transaction); });
    auto rows = std::make_shared<std::vector<IdentifiedTransaction>>();
    rows->reserve(transactions.size());
    std::unordered_set<std::string_view> seen;
    seen.reserve(transactions.size());
    for (const auto& source : transactions) {
        const auto& row = identities.row(source);
        // Of several transactions with one id, the first in sorted order makes the row. The row
        // points at the id inside identities, so it relies on that entry being kept.
        if (seen.insert(row.id).second)
            rows->push_back({&row.id, row.transaction});
    }
    return rows;
}

void TransactionMonthRows::begin(std::size_t assignment) {
    ++render_;
    compared_ = 0;
    if (dates_.changed()) {
        months_.clear();
        answerShown_ = false;
    }
    // A new number makes of() compare again: after a full render of assignment 3, another with 3
    // reuses the rows and one with 4 checks them.
    if (assignment != assignment_)
        answerShown_ = false;
    assignment_ = assignment;
}

const SharedTransactionRows& TransactionMonthRows::of(const std::string& id,
                                                      const std::vector<RowSource>& transactions,
                                                      const TransactionRowOrder& order) {
    auto& month = months_[id];
    month.render = render_;
    if (month.rows && (answerShown_ || showsTheSame(month, transactions)))
        return month.rows;
    month.identities.beginRender();
    month.rows = identifiedRows(month.identities, transactions, order);
    month.made.clear();
    month.made.reserve(transactions.size());
    // made follows the given order and keeps duplicates, unlike rows, because showsTheSame
    // compares it place by place with the next list.
    for (const auto& source : transactions)
        month.made.push_back(month.identities.row(source).transaction);
    month.identities.endRender();
    return month.rows;
}

const std::string& TransactionMonthRows::titleOf(const std::string& id,
                                                 const std::function<std::string()>& make) {
    auto& month = months_[id];
    month.render = render_;
    // make runs once for a month, until the month is dropped or the date settings change.
    if (!month.title)
        month.title = make();
    return *month.title;
}

void TransactionMonthRows::end() {
    std::erase_if(months_, [this](const auto& item) { return item.second.render != render_; });
    answerShown_ = true;
}

bool TransactionMonthRows::showsTheSame(const Month& month, const std::vector<RowSource>& transactions) {
    return std::ranges::equal(month.made, transactions, [this](const auto& made, const RowSource& given) {
        if (given.isShownBy(*made))
            return true;
        if (given.compared)
            return false;
        // Counts only full content comparisons; sources settled by the checks above cost none.
        ++compared_;
        return sameRowContent(*made, *given.transaction);
    });
}

} // namespace hvk
