#pragma once
// `TransactionsListViewModel`: the booked or pending transactions of one account, either in the
// month groups the server sends (paged by groups and limit) or, in search mode, as the hits of the
// server-side search regrouped by month (paged by offset). It asks the server to rebuild the
// account's search index, polls its state every 10 seconds until it is ready, and owns the filter
// model whose pills narrow the search. With a notification's transaction id it first finds the
// account's full id in the accounts list and then the transaction in the first answer.
//
// Everything runs on the scheduler it is given (the main queue in the app); every subscription
// and the polling timer refer to the model weakly, so releasing it ends all of its work.
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Transactions/TransactionGroupRows.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionIdentities.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelAccounts/Transactions/TransactionsFilterViewModel.h"
#include "VestrelCore/Loading/Provider.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk {

struct VeslApiAccountsProtocol;

class TransactionsListViewModel : public ObservableObject {
public:
    using AccountsProvider = Provider<Void, AccountsResponse>;
    using TransactionsProvider = Provider<TransactionsParameters, TransactionGroupsResponse>;
    /// The account identifier and the request of one search.
    using SearchInput = std::pair<std::string, AccountTransactionsSearchRequest>;
    using SearchProvider = Provider<SearchInput, AccountTransactionsSearchResponse>;
    using IndexStateProvider = Provider<std::string, IndexStateResponseBody>;
    using IndexRebuildProvider = Provider<std::string, Void>;

    /// Interval of the index-state polling while the index is not ready.
    static constexpr std::chrono::seconds indexStatePollingInterval{10};
    /// The typing pause after which the search text is searched.
    static constexpr std::chrono::milliseconds searchTextDebounce{300};

    /// Loads through the accounts client of the shared container (resolved once, on the first
    /// load of any list model) and delivers on the main queue.
    TransactionsListViewModel(std::string accountId, TransactionsStatus transactionStatus,
                              std::optional<std::string> notificationTransactionId = std::nullopt);
    /// Loads through `api`, delivering and timing on `scheduler` (tests, galleries).
    TransactionsListViewModel(std::string accountId, TransactionsStatus transactionStatus,
                              std::optional<std::string> notificationTransactionId,
                              std::shared_ptr<const VeslApiAccountsProtocol> api, SchedulerPtr scheduler);
    ~TransactionsListViewModel() override;

    const std::shared_ptr<AccountsProvider> accountsProvider;
    const std::shared_ptr<TransactionsProvider> accountTransactionsProvider;
    const std::shared_ptr<SearchProvider> searchAccountTransactionsProvider;
    const std::shared_ptr<IndexStateProvider> searchIndexStateProvider;
    const std::shared_ptr<IndexRebuildProvider> accountTransactionsIndexRebuildProvider;

    Published<std::vector<TimeGroupTransaction>> groupedTransactions{this, {}};
    /// A list of at most this many transactions asks for the next page as soon as it changes.
    static constexpr std::int64_t shortListTransactions = 10;
    /// Counts the assignments of `groupedTransactions` that changed it (by the groups' equality)
    /// and leave a short list: what the screen watches instead of keeping a copy of every
    /// transaction to compare with. A longer list asks for nothing on a change, so its answers
    /// are not compared.
    std::size_t groupedTransactionsChanges = 0;
    /// Counts every assignment of `groupedTransactions`: a screen that made its rows at one count
    /// keeps them while it stands.
    std::size_t groupedTransactionsAssignments = 0;
    /// What stands for the transactions of each group of `groupedTransactions` (one per group),
    /// where an answer was compared with the groups held before it: unchanged ones are the held
    /// objects. None for an assignment that was not compared (the first answer, one for another
    /// account, or one assigned from elsewhere): each transaction then stands for itself.
    const std::vector<GroupRows>* groupedTransactionsRows() const;
    Published<std::vector<AccountTransactionsSearchResult>> searchedTransactions{this, {}};
    Published<std::vector<std::vector<Transaction>>> transactionsByMonth{this, {}};
    Published<bool> isLoading{this, false};
    Published<std::int64_t> totalMatches{this, 0};
    Published<std::int64_t> nextPageNumber{this, 1};
    /// `nextPageNumber` when the groups held came, 0 before any answer of the paging that a new
    /// search starts again: the loading row is one row per answered page, so a page asked for
    /// and not answered yet does not bring it into the list again.
    std::int64_t groupsAnsweredForPage = 0;
    /// Bound two-way by the screen; every assignment runs `searchTextDidChange()`.
    Published<std::string> searchText{this, ""};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> isSearchIndexReady{this, false};
    Published<bool> showIndexNotReadyBanner{this, false};
    Published<std::vector<TransactionFilterPill>> userSelectedFilterPills{this, {}};
    const std::shared_ptr<TransactionsFilterViewModel> filterViewModel;
    Published<bool> showSearchedTransactions{this, false};
    Published<bool> showFilterView{this, false};
    Published<bool> showAccountNotFoundBanner{this, false};

    std::string tempText;
    std::string accountId;
    std::int64_t searchResultsLimit = 20;
    std::int64_t currentLimit = 20;
    std::int64_t searchResultsOffset = 0;
    const TransactionsStatus transactionStatus;
    std::optional<std::string> notificationTransactionId;
    /// The transaction a notification points to, once found; the screen opens its details.
    std::optional<Transaction> notificationTransaction;
    CancellableSet cancellables;
    /// The polling timer, or the wait before asking again after a failed index-state answer.
    AnyCancellable timerCancellable;

    // Derived state, computed on each read.
    bool showEmptyState() const;
    bool hasConnectionError() const;
    bool isLoadingFirstPage() const;
    std::vector<TimeGroupTransaction> nonEmptyGroups() const;
    /// The identities of the search's hits on the list screen, made once per shown hit (not observed).
    TransactionIdentities rowIdentities;
    bool hasLoadedAllGroups() const;
    std::int64_t loadedTransactionsCount() const;
    AccountTransactionsSearchRequest searchRequest() const;
    bool isGroupedListEmpty() const;
    bool isSearchResultEmpty() const;
    const std::string& emptyStateText() const;

    void loadData();
    void loadMoreTransactions();
    void loadMoreSearchResults();
    void fetchTransactions();
    void runSearch();
    /// The header of a section: of the group outside search mode or without a list, else the
    /// month of the list's first booking date.
    std::string sectionTitle(const std::optional<std::vector<Transaction>>& transactions,
                             const std::optional<TimeGroupTransaction>& group) const;
    void updateSearch(std::optional<std::vector<TransactionFilterPill>> pills, std::optional<std::string> text);
    void resetSearch();
    /// Undated transactions last; pending ones oldest first, booked ones newest first.
    bool sortsBefore(const Transaction& a, const Transaction& b) const;
    void searchTextDidChange();

    /// The hits grouped by the month of their booking date, in the order the months first occur,
    /// each hit as a transaction.
    static std::vector<std::vector<Transaction>>
    groupSearchResultsByMonth(const std::vector<AccountTransactionsSearchResult>& results);
    static Transaction transaction(const AccountTransactionsSearchResult& result);

private:
    void subscribeToAccounts();
    void subscribeToTransactionGroups();
    void startIndexStatePolling(Scheduler::Duration interval = indexStatePollingInterval);
    void handleIndexStateFailure();
    /// Failed index-state answers since the last answer; each doubles the wait before the next
    /// question, up to 2^5 polling intervals.
    int indexStateFailures_ = 0;
    static constexpr int maximumIndexStateBackoffDoublings = 5;
    void bindLoadingState();
    void bindErrors();
    void bindSearchText();
    void bindSearchIndexState();
    void bindSearchResults();
    void bindFilter();

    void handleTransactionGroups(const std::vector<TimeGroupTransaction>& groups);
    void handleAccounts(const AccountsResponse& response);
    void handleIndexState(const IndexStateResponseBody& state);
    void handleSearchResponse(const AccountTransactionsSearchResponse& response);
    void startNewSearch();
    std::weak_ptr<TransactionsListViewModel> weakSelf() const;

    /// The rows of `groupedTransactions` by the answer that was compared, valid for the assignment
    /// `groupRowsAssignment_` only; the account the groups are of.
    std::vector<GroupRows> groupRows_;
    std::size_t groupRowsAssignment_ = 0;
    std::optional<std::string> groupsAccount_;

    using ApiSource = std::function<std::shared_ptr<const VeslApiAccountsProtocol>()>;
    TransactionsListViewModel(std::string accountId, TransactionsStatus transactionStatus,
                              std::optional<std::string> notificationTransactionId, ApiSource api,
                              SchedulerPtr scheduler);

    SchedulerPtr scheduler_;
    /// False while a notification's account id waits for the accounts list: an id from a link is
    /// asked for only once the list holds it.
    bool accountConfirmed_;
    /// The search whose answer the search provider published last (the one it answers).
    std::optional<SearchInput> answeredSearch_;
    /// Owns nothing: the weak handles of the subscriptions lock it, and it goes first.
    std::shared_ptr<int> lifetime_;
};

} // namespace hvk
