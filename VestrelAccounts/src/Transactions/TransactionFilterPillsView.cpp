#include "VestrelAccounts/Transactions/TransactionFilterPillsView.h"

#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/UI/FilterPillView.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

namespace {

using PillType = TransactionFilterPill::PillType;

const char* pillIdentifier(PillType type) {
    switch (type) {
    case PillType::rangeFrom: return "transactions_filter_pill_rangeFrom";
    case PillType::rangeTo: return "transactions_filter_pill_rangeTo";
    case PillType::amountMin: return "transactions_filter_pill_amountMin";
    case PillType::amountMax: return "transactions_filter_pill_amountMax";
    case PillType::transactionType: return "transactions_filter_pill_transactionType";
    }
    return "transactions_filter_pill";
}

// The value of a published member or of a plain one.
template <class M> decltype(auto) currentValue(const M& member) {
    if constexpr (requires { member.value(); })
        return member.value();
    else
        return (member);
}

// The identity of the pill group: a change of the list's pills rebuilds the pills.
std::string pillGroupIdentity(const std::vector<TransactionFilterPill>& pills) {
    std::string identity;
    for (const auto& pill : pills) {
        identity += std::to_string(static_cast<int>(pill.id));
        identity += ':';
        identity += std::to_string(pill.name.size());
        identity += ':';
        identity += pill.name;
    }
    return identity;
}

AnyView filterPills(const std::shared_ptr<TransactionsFilterViewModel>& filterModel,
                    const std::vector<TransactionFilterPill>& listPills) {
    std::weak_ptr<TransactionsFilterViewModel> weak = filterModel;
    return ForEach(
               filterModel->selectedFilters.get(),
               [](const TransactionFilterPill& pill) { return std::to_string(static_cast<int>(pill.id)); },
               [weak](const TransactionFilterPill& pill) {
                   return AnyView(FilterPillView{pill.name,
                                                 [weak, type = pill.id] {
                                                     if (auto model = weak.lock())
                                                         model->removeFilter(type);
                                                 }})
                       .accessibilityIdentifier(pillIdentifier(pill.id));
               })
        .id(pillGroupIdentity(listPills));
}

// Generic over the list model so that the row builds before the list model has its filter.
template <class List> AnyView pillsOfList(List& transactionsListViewModel, ViewContext& cx) {
    if constexpr (requires {
                      transactionsListViewModel.filterViewModel;
                      transactionsListViewModel.userSelectedFilterPills;
                  }) {
        const std::shared_ptr<TransactionsFilterViewModel> filterModel =
            currentValue(transactionsListViewModel.filterViewModel);
        cx.observedObject(filterModel);
        return filterPills(filterModel, currentValue(transactionsListViewModel.userSelectedFilterPills));
    } else {
        (void)transactionsListViewModel;
        (void)cx;
        return AnyView();
    }
}

} // namespace

AnyView SelectedTransactionFilterPillsView::body(ViewContext& cx) const {
    return pillsOfList(cx.environmentObject<TransactionsListViewModel>(), cx);
}

} // namespace hvk
