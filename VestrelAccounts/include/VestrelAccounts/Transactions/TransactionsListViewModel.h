#pragma once
// `TransactionsListViewModel`: the booked or pending transactions of one account in the month
// groups the server sends, and the transaction a push message points to. It loads on creation.
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class TransactionsListViewModel : public ObservableObject {
public:
    using TransactionsProvider = Provider<TransactionsParameters, TransactionGroupsResponse>;

    /// The first page: the groups with details and the number of transactions asked for.
    static constexpr std::int64_t firstPageGroups = 1;
    static constexpr std::int64_t firstPageLimit = 20;
    /// Shorter identifiers are not full account identifiers; nothing is asked for them.
    static constexpr std::size_t minimumAccountIdLength = 21;

    /// Loads through the accounts client of the shared container, on the main queue.
    TransactionsListViewModel(std::string accountId, TransactionsStatus transactionStatus,
                              std::optional<std::string> notificationTransactionId,
                              std::optional<Transaction> notificationTransaction);
    /// Loads through `api`, delivering on `scheduler` (tests, galleries).
    TransactionsListViewModel(std::string accountId, TransactionsStatus transactionStatus,
                              std::optional<std::string> notificationTransactionId,
                              std::optional<Transaction> notificationTransaction,
                              std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler);
    ~TransactionsListViewModel() override;

    const std::string accountId;
    const TransactionsStatus transactionStatus;
    std::shared_ptr<TransactionsProvider> accountTransactionsProvider;

    Published<std::vector<TimeGroupTransaction>> groupedTransactions{this, {}};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    /// The booking id of the pushed transaction, until the first answer has been searched for it.
    std::optional<std::string> notificationTransactionId;
    /// The pushed transaction, given or found; the screen opens its details.
    Published<std::optional<Transaction>> notificationTransaction{this, std::nullopt};
    /// Set once the screen has opened the pushed transaction, so that it opens only once.
    bool notificationTransactionOpened = false;
    /// The first answer did not hold the pushed transaction.
    Published<bool> showAccountNotFoundBanner{this, false};

    /// Groups that hold at least one transaction, in the server's order.
    std::vector<TimeGroupTransaction> nonEmptyGroups() const;
    /// Nothing to show, no load running and no error.
    bool showsEmptyState() const;
    /// The text shown in place of an empty list, by status.
    const std::string& emptyStateText() const;
    /// Asks for the first page again (the retry of the error screen); nothing for an identifier
    /// that is too short.
    void fetchTransactions();

    /// "MMMM yyyy" of the group's "yyyy-MM" id; empty when the id is not such a month.
    static std::string sectionTitle(const TimeGroupTransaction& group);

private:
    void handle(const TransactionGroupsResponse& response);

    std::shared_ptr<TransactionsListViewModel*> lifetime_;
    CancellableSet cancellables_;
};

} // namespace hvk
