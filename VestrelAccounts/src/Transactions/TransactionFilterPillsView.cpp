#include "VestrelAccounts/Transactions/TransactionFilterPillsView.h"

#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/UI/FilterPillView.h"
#include "ui/Views.h"

#include <memory>
#include <string>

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

// Each pill is known by its criterion alone, as a list row by its id: its cross keeps its element
// id while it shows, so a tap that crosses a render still reaches it.
AnyView selectedFilterPills(const std::shared_ptr<TransactionsFilterViewModel>& filterModel) {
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
                // A pill keeps its text on one line; the list screen's row scrolls.
                .fixedSize(true, false)
                .accessibilityIdentifier(pillIdentifier(pill.id));
        });
}

} // namespace

AnyView SelectedTransactionFilterPillsView::body(ViewContext& cx) const {
    auto& transactionsListViewModel = cx.environmentObject<TransactionsListViewModel>();
    const auto& filterModel = transactionsListViewModel.filterViewModel;
    // The pills are the filter's; the list takes them over later, which changes nothing here.
    cx.observedObject(filterModel);
    return selectedFilterPills(filterModel);
}

} // namespace hvk
