/*
 * Finds one transaction by repeating an account search with the same text and picking the hit
 * whose id matches, then shows its details. The model starts the request in its constructor and
 * moves from searching to found or missing. The view only turns that state into a spinner, the
 * details or the general error view.
 */
#include "VestrelAccounts/Module/SearchedTransactionView.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "VestrelCore/UI/Spinner.h"
#include "ui/Views.h"

namespace hvk {

namespace {
// As many hits as the global search itself asks for, so the hit it showed is among them.
constexpr int searchedTransactionHits = 10;
} // namespace

SearchedTransactionModel::SearchedTransactionModel(std::string accountId, std::string transactionId,
                                                   std::string searchText,
                                                   std::shared_ptr<const VeslApiAccountsProtocol> api,
                                                   SchedulerPtr scheduler) {
    // Without an api there is nothing to ask, so the state settles on missing at once and no
    // search is started.
    if (!api) {
        state = State::missing;
        return;
    }
    AccountTransactionsSearchRequest request;
    request.searchTerm = std::move(searchText);
    request.limit = searchedTransactionHits;
    request.offset = 0;
    request.sortField = AccountTransactionsSearchDateField::bookingDate;
    request.sortOrder = SortOrder::descending;
    auto* self = this;
    // The callbacks hold a raw self, so they check this token before touching the model; once
    // lifetime_ is gone they do nothing.
    const std::weak_ptr<int> alive = lifetime_;
    search_ = api->searchTransactions(std::move(accountId), request)
                  .receiveOn(std::move(scheduler))
                  .sink(
                      [self, alive](const Completion<Error>& completion) {
                          // A normal completion leaves the state that the response has already
                          // set.
                          if (!alive.expired() && completion.isFailure())
                              self->state = State::missing;
                      },
                      [self, alive, wanted = std::move(transactionId)](const AccountTransactionsSearchResponse& response) {
                          if (alive.expired())
                              return;
                          // Either id may match: a wanted "B7" finds a hit with id "A1" and
                          // bookingId "B7". The first match in the response wins.
                          for (const auto& hit : response.transactions)
                              if (hit.id == wanted || hit.bookingId == wanted) {
                                  // Set before the state, because the view dereferences the
                                  // transaction as soon as it sees found.
                                  self->transaction = TransactionsListViewModel::transaction(hit);
                                  self->state = State::found;
                                  return;
                              }
                          // A response without the wanted id, an empty one included, ends like a
                          // failed request.
                          self->state = State::missing;
                      });
}

AnyView SearchedTransactionView::body(ViewContext& cx) const {
    auto model = cx.stateObject(makeModel);
    auto& current = cx.observedObject(model);
    switch (current.state.value()) {
    case SearchedTransactionModel::State::searching:
        return AnyView(ActivityIndicator{Binding<bool>::constant(true), ActivityIndicatorStyle::large})
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
            .accessibilityIdentifier("searched_transaction_loading");
    case SearchedTransactionModel::State::found:
        return TransactionDetailsView(*current.transaction);
    case SearchedTransactionModel::State::missing:
        break;
    }
    return GeneralErrorView{};
}

} // namespace hvk
