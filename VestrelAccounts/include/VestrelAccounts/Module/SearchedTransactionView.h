#pragma once
// `SearchedTransactionView`: the screen of a transaction that the global search found. The route
// names the account, the transaction and the searched text; the transaction is found again
// through the account's search for that text (a link cannot make up a transaction), then its
// details are shown. While searching a spinner shows; a transaction no longer found gives the
// general error page.
#include "VestrelAccounts/Transactions/Transaction.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "ui/StateObjectFactory.h"

namespace hvk {

struct VeslApiAccountsProtocol;

class SearchedTransactionModel : public ObservableObject {
public:
    enum class State { searching, found, missing };

    /// Searches at once; the answer is delivered on `scheduler`.
    SearchedTransactionModel(std::string accountId, std::string transactionId, std::string searchText,
                             std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler);

    Published<State> state{this, State::searching};
    /// Set when `state` is `found`.
    std::optional<Transaction> transaction;

private:
    // Answers that arrive after the model has gone are dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
    AnyCancellable search_;
};

struct SearchedTransactionView {
    StateObjectFactory<SearchedTransactionModel> makeModel;

    bool operator==(const SearchedTransactionView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
