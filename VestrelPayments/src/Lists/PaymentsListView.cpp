/*
 * Turns groups of payments into list sections with a header and sorted rows. For each group that
 * has rows, body sorts a copy and gives every row a closure that reaches the caller's refresh
 * function. Header and section identity come from the first row as the caller passed it, not from
 * the first row after sorting.
 */
#include "VestrelPayments/Lists/PaymentsListView.h"

#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/Lists/PaymentItem.h"
#include "ui/Views.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

std::optional<std::string> firstAddressLine(const AnyPaymentSummary& row) {
    const auto& address = readPayment(
        row, [](const auto& p) -> const auto& { return p.beneficiaryAddress; });
    // An address can be present without lines, and front() on it would be undefined, so both cases
    // give nullopt.
    if (!address || address->empty())
        return std::nullopt;
    return address->front();
}

/// The refresh of the list's latest render, called by every row: rows left as they were by a
/// later render still reach it.
struct ListRefresh final : ObservableObject {
    std::function<void()> update;
};

} // namespace

std::vector<PaymentsListView::Group> PaymentsListView::nonEmptyGroups(std::vector<Group> groups) {
    std::erase_if(groups, [](const Group& group) { return group.empty(); });
    return groups;
}

// Two dated rows compare by date, otherwise by first address line if both have one; all other
// pairs tie. The rule can run in a circle: take a (1 January, M), b (2 January, A) and c (undated,
// C). Then a precedes b by date, b precedes c by name and c precedes a by name.
bool PaymentsListView::isOrderedBefore(const AnyPaymentSummary& a, const AnyPaymentSummary& b) {
    const auto dateA = executionDate(a);
    const auto dateB = executionDate(b);
    if (dateA && dateB)
        return *dateA < *dateB;
    const auto lineA = firstAddressLine(a);
    const auto lineB = firstAddressLine(b);
    if (lineA && lineB)
        // Names begin with umlauts and accents too: "Ärzte" and "ärzte" are one name.
        return lowercasedText(*lineA) < lowercasedText(*lineB);
    return false;
}

PaymentsListView::Group PaymentsListView::sortedRows(Group group) {
    // A merge sort that checks its bounds on every step: the order above is not transitive for
    // mixed rows, which the standard sorts do not allow.
    Group buffer(group.size());
    // Sorted runs double on each pass: five rows are merged at widths 1, 2 and 4, and a group of
    // zero or one row skips the loop.
    for (std::size_t width = 1; width < group.size(); width *= 2) {
        for (std::size_t start = 0; start < group.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, group.size());
            const std::size_t end = std::min(start + 2 * width, group.size());
            std::size_t left = start, right = middle, out = start;
            // On a tie the left row goes first, so rows that cannot be compared keep their
            // incoming order.
            while (left < middle && right < end)
                buffer[out++] = isOrderedBefore(group[right], group[left]) ? group[right++] : group[left++];
            while (left < middle)
                buffer[out++] = group[left++];
            while (right < end)
                buffer[out++] = group[right++];
        }
        // Each pass fills the whole buffer, a short tail included, so group now holds complete
        // runs and the old rows may be overwritten.
        std::swap(group, buffer);
    }
    return group;
}

std::string PaymentsListView::sectionHeader(const AnyPaymentSummary& first,
                                            const std::optional<std::string>& sectionTitle) {
    if (sectionTitle)
        return *sectionTitle;
    // One row decides for the whole group, whatever states the other rows have.
    if (readPayment(first, [](const auto& p) { return p.paymentState.id; }) == 901)
        return L10n::payment_transactions_paused_text();
    return readPayment(first, [](const auto& p) { return p.executionMonthTitle(); });
}

AnyView PaymentsListView::body(ViewContext& cx) const {
    const auto refresh = cx.stateObject([] { return std::make_shared<ListRefresh>(); });
    refresh->update = updatePaymentsListView;
    // The closure shares ownership of refresh, so it stays valid after body returns; with no
    // update function set, it does nothing.
    const std::function<void()> update = [refresh] {
        if (refresh->update)
            refresh->update();
    };
    std::vector<std::pair<std::string, AnyView>> sections;
    for (const auto& group : payments) {
        if (group.empty())
            continue;
        std::vector<std::pair<std::string, AnyView>> rows;
        for (const auto& payment : sortedRows(group)) {
            auto model =
                std::make_shared<const PaymentItemViewModel>(payment, accounts, isPaymentToAuthorise);
            rows.emplace_back(
                rowIdentity(rowKey(payment)),
                AnyView(PaymentItem{.updatePaymentsListView = update, .viewModel = std::move(model)}));
        }
        sections.emplace_back(
            rowIdentity(rowKey(group.front())),
            Section({detail::forEach(std::move(rows))}, Text(sectionHeader(group.front(), sectionTitle))));
    }
    return detail::forEach(std::move(sections));
}

} // namespace hvk
