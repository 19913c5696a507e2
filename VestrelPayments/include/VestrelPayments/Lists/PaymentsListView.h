#pragma once
// `PaymentsListView`: groups of payments as list sections of payment rows, for the screen that
// owns the list container. It draws no container, no empty state and no paging.
#include "VestrelPayments/Lists/AnyPaymentSummary.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountProtocol;

struct PaymentsListView {
    using Group = std::vector<AnyPaymentSummary>;

    std::vector<Group> payments;
    std::vector<std::shared_ptr<const AccountProtocol>> accounts;
    std::optional<std::string> sectionTitle;
    bool isPaymentToAuthorise = false;
    std::function<void()> updatePaymentsListView;

    static std::vector<Group> nonEmptyGroups(std::vector<Group> groups);
    /// The row order within a section. Pairs the rules do not order count as equal, so the
    /// order is consistent and the sort keeps such rows as given.
    static bool isOrderedBefore(const AnyPaymentSummary& a, const AnyPaymentSummary& b);
    /// A group in row order: stable, and safe whatever the order answers.
    static Group sortedRows(Group group);
    static std::string sectionHeader(const AnyPaymentSummary& first,
                                     const std::optional<std::string>& sectionTitle);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
