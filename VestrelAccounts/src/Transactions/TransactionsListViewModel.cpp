/*
 * Drives one account's transaction list in two modes: groups fetched page by page, and server
 * search hits regrouped by month. Setting a provider's input starts a request, and the answer
 * returns through a sink bound in the constructor, which passes it to a handler that updates the
 * observable state. Text and filter changes meet in updateSearch, which picks the mode and starts
 * or resets a search. Searches go out only once the index is reported active; until then its state
 * is polled, with growing waits after failures. When opened from a notification, the account must
 * first be found in the accounts list, and only then are transactions requested. Both modes share
 * the paging fields, so these must be set before a request is built from them.
 */
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "net/URLError.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

using Api = std::shared_ptr<const VeslApiAccountsProtocol>;

/// The accounts client of the container, taken on the first load of any list model.
Api containerAccountsApi() {
    // The static is filled once, so later calls get what the container gave the first time, even
    // if that was no client; callList turns the empty case into an error.
    static const Api api = Container::shared().optional<VeslApiAccountsProtocol>();
    return api;
}

// Reported in place of an answer when there is no client to call. It has no fields, so any two of
// these errors compare equal.
struct ListClientMissingError {
    std::string description() const { return "No accounts client is registered"; }
    friend bool operator==(const ListClientMissingError&, const ListClientMissingError&) = default;
};

// Runs the call on the client, or gives a publisher that fails at once, so a missing client
// reaches the provider's error like a failed request. The call runs before this function returns,
// which is why the callers' lambdas may capture their parameters by reference.
template <class Output, class Call> AnyPublisher<Output, Error> callList(const Api& api, Call call) {
    if (!api)
        return Fail<Output>(Error(ListClientMissingError{}));
    return call(*api);
}

// Providers start a request as soon as their input is set and do not repeat a failed one. Timing
// is handled in this model instead: bindSearchText waits out the typing pause, and
// handleIndexStateFailure schedules the retries for the index state.
template <class Provider> typename Provider::Configuration listConfiguration(const SchedulerPtr& scheduler) {
    typename Provider::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

// Removes the space character only; tabs and line breaks stay and count as characters.
std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A pill alone is enough, even with empty text. Without pills, three characters other than spaces
// are needed: "abc" is searchable, "a b" is not, since only two remain.
bool isSearchable(const std::vector<TransactionFilterPill>& pills, const std::string& text) {
    return !pills.empty() || characterCount(withoutSpaces(text)) > 2;
}

/// Whether two inputs ask for the same page of the same search.
bool sameSearch(const TransactionsListViewModel::SearchInput& a,
                const TransactionsListViewModel::SearchInput& b) {
    const auto& x = a.second;
    const auto& y = b.second;
    // These are the account id and the fields that searchRequest fills in. A field added there
    // must be compared here too, or an answer to a request with its old value would be taken for
    // the current one.
    return a.first == b.first && x.searchTerm == y.searchTerm && x.limit == y.limit && x.offset == y.offset &&
           x.sortField == y.sortField && x.sortOrder == y.sortOrder && x.amountRange == y.amountRange &&
           x.timeRange == y.timeRange && x.dateField == y.dateField && x.bookingType == y.bookingType;
}

// Empty both when there is no booking and when the booking has no date, so callers need just one
// check.
std::optional<Date> bookingDate(const Transaction& transaction) {
    if (!transaction.transactionBooking)
        return std::nullopt;
    return transaction.transactionBooking->bookingDate;
}

} // namespace

// Hands over the function itself rather than its result, so the container is asked when a provider
// makes its first call.
TransactionsListViewModel::TransactionsListViewModel(std::string accountId,
                                                     TransactionsStatus transactionStatus,
                                                     std::optional<std::string> notificationTransactionId)
    : TransactionsListViewModel(std::move(accountId), transactionStatus, std::move(notificationTransactionId),
                                ApiSource(containerAccountsApi), MainQueue::scheduler()) {}

// Uses the given client for every request. The lambda owns a share of it, so it lives as long as
// the providers that copy the lambda.
TransactionsListViewModel::TransactionsListViewModel(std::string accountId,
                                                     TransactionsStatus transactionStatus,
                                                     std::optional<std::string> notificationTransactionId,
                                                     std::shared_ptr<const VeslApiAccountsProtocol> api,
                                                     SchedulerPtr scheduler)
    : TransactionsListViewModel(std::move(accountId), transactionStatus, std::move(notificationTransactionId),
                                ApiSource([api = std::move(api)] { return api; }), std::move(scheduler)) {}

// The other constructors end up here. In the initializers and the body, the member
// notificationTransactionId is read through this, because the parameter of the same name has
// already been moved from.
TransactionsListViewModel::TransactionsListViewModel(std::string accountId,
                                                     TransactionsStatus transactionStatus,
                                                     std::optional<std::string> notificationTransactionId,
                                                     ApiSource api, SchedulerPtr scheduler)
    : accountsProvider(std::make_shared<AccountsProvider>(listConfiguration<AccountsProvider>(scheduler),
                                                          [api](const Void&) {
                                                              return callList<AccountsResponse>(
                                                                  api(), [](const auto& client) {
                                                                      return client.getAccounts(false);
                                                                  });
                                                          }))
    , accountTransactionsProvider(std::make_shared<TransactionsProvider>(
          listConfiguration<TransactionsProvider>(scheduler),
          [api](const TransactionsParameters& parameters) {
              return callList<TransactionGroupsResponse>(
                  api(), [&](const auto& client) { return client.getTransactions(parameters); });
          }))
    , searchAccountTransactionsProvider(std::make_shared<SearchProvider>(
          listConfiguration<SearchProvider>(scheduler),
          [api, this](const SearchInput& input) {
              // Remembers which search each answer belongs to.
              return callList<AccountTransactionsSearchResponse>(api(),
                                                                 [&](const auto& client) {
                                                                     // The pair is the one runSearch builds: the account
                                                                     // id, then the request.
                                                                     return client.searchTransactions(
                                                                         input.first, input.second);
                                                                 })
                  .handleEvents(
                      {.receiveOutput = [weak = weakSelf(), input](const AccountTransactionsSearchResponse&) {
                          // Runs as the answer passes through, before the provider publishes it,
                          // so bindSearchResults can read the matching search when the output
                          // arrives.
                          if (auto self = weak.lock())
                              self->answeredSearch_ = input;
                      }});
          }))
    , searchIndexStateProvider(std::make_shared<IndexStateProvider>(
          listConfiguration<IndexStateProvider>(scheduler),
          [api](const std::string& identifier) {
              return callList<IndexStateResponseBody>(api(), [&](const auto& client) {
                  return client.getTransactionsSearchIndexState(identifier);
              });
          }))
    , accountTransactionsIndexRebuildProvider(std::make_shared<IndexRebuildProvider>(
          listConfiguration<IndexRebuildProvider>(scheduler),
          [api](const std::string& identifier) {
              return callList<Void>(api(), [&](const auto& client) {
                  return client.rebuildTransactionsSearchIndex(identifier);
              });
          }))
    , filterViewModel(std::make_shared<TransactionsFilterViewModel>())
    , accountId(std::move(accountId))
    , transactionStatus(transactionStatus)
    , notificationTransactionId(std::move(notificationTransactionId))
    , scheduler_(std::move(scheduler))
    , accountConfirmed_(!this->notificationTransactionId)
    , lifetime_(std::make_shared<int>(0)) {
    // The hook runs once the new text is stored, so searchTextDidChange can read it from
    // searchText, unlike the sinks in bindSearchText.
    searchText.setDidSet([this](const std::string&) { searchTextDidChange(); });
    // Counts every assignment, including one of equal groups. handleTransactionGroups predicts
    // this count to tie its rows to the groups, so the hook must be in place before the first
    // answer and must add exactly one each time. The change count covers short lists only; the
    // length is tested first, so long lists skip the full comparison.
    groupedTransactions.setDidSet([this](const std::vector<TimeGroupTransaction>& old) {
        ++groupedTransactionsAssignments;
        if (loadedTransactionsCount() <= shortListTransactions && !(old == groupedTransactions.peek()))
            ++groupedTransactionsChanges;
    });

    // A notification's account has to be matched against the accounts list first; handleAccounts
    // then calls loadData. Without a notification the account is confirmed from the start and
    // loading begins here.
    if (this->notificationTransactionId)
        accountsProvider->reload(false);
    else
        loadData();

    subscribeToAccounts();
    subscribeToTransactionGroups();
    bindLoadingState();
    bindErrors();
    bindSearchText();
    bindSearchIndexState();
    bindSearchResults();
    bindFilter();
}

// Resetting lifetime_ first makes the weak pointers held by the sinks expire, so a callback that
// comes while the timer and subscriptions are being cancelled finds no model and returns.
TransactionsListViewModel::~TransactionsListViewModel() {
    lifetime_.reset();
    timerCancellable.cancel();
    cancellables.clear();
}

// The pointer aliases lifetime_: it shares that object's count but points at this model, so it
// expires when the destructor resets lifetime_. Locking it keeps only the small marker object
// alive, not the model, and releasing it does not delete the model.
std::weak_ptr<TransactionsListViewModel> TransactionsListViewModel::weakSelf() const {
    return std::shared_ptr<TransactionsListViewModel>(lifetime_,
                                                      const_cast<TransactionsListViewModel*>(this));
}

// Derived state

bool TransactionsListViewModel::showEmptyState() const {
    // A notification's account not (yet) found in the accounts list was never asked for: its
    // list is not known to be empty. No hits are "no results" only once the text shown has been
    // searched for: while its typing pause runs, the search of the text has not even started.
    const auto& searched = searchAccountTransactionsProvider->input.value();
    // After resetSearch the provider has no input, so this is false and a lack of hits does not
    // count as "no results".
    const bool searchedForText = searched && searched->second.searchTerm == searchText.value();
    // A failed load of the grouped list is not an empty list, so its error rules the empty state
    // out, as does a request still running.
    return accountConfirmed_ && (isGroupedListEmpty() || (isSearchResultEmpty() && searchedForText)) &&
           !isLoading.value() && !accountTransactionsProvider->error.value();
}

// Looks at the grouped list's own error, since the shared error field can be overwritten by other
// providers. The result is false during loading, for errors that are not a URLError, and for
// URLError codes other than the two named.
bool TransactionsListViewModel::hasConnectionError() const {
    const auto& failure = accountTransactionsProvider->error.value();
    if (!failure || isLoading.value())
        return false;
    const auto* urlError = failure->as<URLError>();
    return urlError && (urlError->code == URLError::Code::notConnectedToInternet ||
                        urlError->code == URLError::Code::timedOut);
}

bool TransactionsListViewModel::isLoadingFirstPage() const {
    if (showSearchedTransactions.value())
        return isLoading.value() && searchResultsOffset == 0;
    // Page 1 with limit 20 is the state startNewSearch restores. loadMoreTransactions raises the
    // limit before it fetches, so loading more, say with limit 40, is not taken for a first load.
    return isLoading.value() && nextPageNumber.value() == 1 && currentLimit == 20;
}

std::vector<TimeGroupTransaction> TransactionsListViewModel::nonEmptyGroups() const {
    std::vector<TimeGroupTransaction> groups;
    // Drops groups that have no list as well as those whose list is empty, and keeps the order of
    // the rest.
    for (const auto& group : groupedTransactions.value())
        if (group.transactions && !group.transactions->empty())
            groups.push_back(group);
    return groups;
}

// Mirrors the stop condition of loadMoreTransactions: with 3 groups held, page 3 may still be
// fetched, while page 4 lies past the end and gives true.
bool TransactionsListViewModel::hasLoadedAllGroups() const {
    return !isLoading.value() &&
           static_cast<std::int64_t>(groupedTransactions->size()) < nextPageNumber.value();
}

std::int64_t TransactionsListViewModel::loadedTransactionsCount() const {
    std::int64_t count = 0;
    for (const auto& group : groupedTransactions.value())
        if (group.transactions)
            count += static_cast<std::int64_t>(group.transactions->size());
    return count;
}

// Reads the text, paging and filter at the moment of the call, so searchResultsOffset has to be
// set beforehand. The sort is fixed: booking date, newest first.
AccountTransactionsSearchRequest TransactionsListViewModel::searchRequest() const {
    AccountTransactionsSearchRequest request;
    request.searchTerm = searchText.value();
    request.limit = searchResultsLimit;
    request.offset = searchResultsOffset;
    request.sortField = AccountTransactionsSearchDateField::bookingDate;
    request.sortOrder = SortOrder::descending;
    request.amountRange = filterViewModel->amountRange();
    request.timeRange = filterViewModel->timeRange();
    request.dateField = AccountTransactionsSearchDateField::bookingDate;
    request.bookingType = filterViewModel->selectedTransactionType.value();
    return request;
}

bool TransactionsListViewModel::isGroupedListEmpty() const {
    if (showSearchedTransactions.value())
        return false;
    // A group that has a list counts here even if the list holds no entries, unlike in
    // nonEmptyGroups. In search mode the grouped list is not judged at all.
    return std::none_of(groupedTransactions->begin(), groupedTransactions->end(),
                        [](const TimeGroupTransaction& group) { return group.transactions.has_value(); });
}

bool TransactionsListViewModel::isSearchResultEmpty() const {
    return showSearchedTransactions.value() && searchedTransactions->empty();
}

// Search mode decides first; the transaction status matters only for the grouped list.
const std::string& TransactionsListViewModel::emptyStateText() const {
    if (showSearchedTransactions.value())
        return L10n::generic_search_result_empty();
    return transactionStatus == TransactionsStatus::PENDING
               ? L10n::accounts_basic_financial_overview_no_schedule_bookings_text()
               : L10n::accounts_basic_financial_overview_no_transactions_text();
}

// Loading the grouped list

void TransactionsListViewModel::loadData() {
    // Fetches only while paging stands at the first page. The index rebuild and the index state
    // are requested in either case, so that search can become available.
    if (nextPageNumber.value() == 1)
        fetchTransactions();
    accountTransactionsIndexRebuildProvider->input = std::optional<std::string>(accountId);
    searchIndexStateProvider->input = std::optional<std::string>(accountId);
}

void TransactionsListViewModel::fetchTransactions() {
    // An account without details lists nothing; any other id is asked for, and the back-end's
    // refusal shows as an error rather than as an empty list.
    if (accountId.empty() || !accountConfirmed_)
        return;
    // Setting the input is the request; its answer arrives in handleTransactionGroups. Page and
    // limit are read here, so callers change them first.
    accountTransactionsProvider->input = std::optional<TransactionsParameters>(TransactionsParameters{
        accountId, TimePeriod::month, nextPageNumber.value(), currentLimit, transactionStatus});
}

void TransactionsListViewModel::subscribeToTransactionGroups() {
    // This and the other sinks capture a weak pointer instead of this, and do nothing once the
    // destructor has reset lifetime_.
    const auto weak = weakSelf();
    accountTransactionsProvider->output.publisher()
        .sink([weak](const std::optional<TransactionGroupsResponse>& output) {
            auto self = weak.lock();
            if (self && output)
                self->handleTransactionGroups(output->transactionGroups);
        })
        .store(cancellables);
}

// Gives the rows only if they belong to the groups now held. If they were stamped for assignment 5
// and something else has since assigned the groups, the count is 6 and the result is null. The
// pointer refers to the member itself, whose content the next answer replaces.
const std::vector<GroupRows>* TransactionsListViewModel::groupedTransactionsRows() const {
    if (groupRowsAssignment_ == 0 || groupRowsAssignment_ != groupedTransactionsAssignments)
        return nullptr;
    return &groupRows_;
}

void TransactionsListViewModel::handleTransactionGroups(const std::vector<TimeGroupTransaction>& groups) {
    // Notes the page that was current when the answer arrived; startNewSearch sets it back to 0.
    groupsAnsweredForPage = nextPageNumber.value();
    // An answer for the account of the groups held is compared with them, so that what came again
    // unchanged stays what the list shows; any other is taken whole.
    if (groupsAccount_ == accountId && !groupedTransactions.peek().empty()) {
        static const std::vector<GroupRows> itself;
        const auto* heldRows = groupedTransactionsRows();
        auto compared = compareWithHeld(groupedTransactions.peek(), heldRows ? *heldRows : itself, groups);
        // heldRows may point at groupRows_, so it must not be read after this line; the comparison
        // has finished with it by now.
        groupRows_ = std::move(compared.rows);
        // Assigning the groups below raises the count by one through the hook. The stamp is set
        // ahead of that, so an observer of the assignment already finds matching rows: at count 4
        // the stamp becomes 5, and so does the count.
        groupRowsAssignment_ = groupedTransactionsAssignments + 1;
        groupedTransactions = std::move(compared.groups);
    } else {
        // No comparison was made, so there are no rows for these groups; stamp 0 makes
        // groupedTransactionsRows return null.
        groupRows_.clear();
        groupRowsAssignment_ = 0;
        groupedTransactions = groups;
    }
    // Recorded after the check above, which needs the account of the previous groups.
    // handleAccounts can replace accountId, and groups held for another id are then not compared.
    groupsAccount_ = accountId;
    if (!notificationTransactionId)
        return;
    // Takes the id out, so only the first answer is searched for the notification's transaction.
    // Later pages neither open it again nor raise the banner.
    const std::string wanted = *std::exchange(notificationTransactionId, std::nullopt);
    for (const auto& group : groups) {
        if (!group.transactions)
            continue;
        for (const auto& transaction : *group.transactions) {
            const auto& booking = transaction.transactionBooking;
            if (booking && booking->bookingId &&
                equalsIgnoringTruncation(std::string_view(wanted), *booking->bookingId)) {
                notificationTransaction = transaction;
                return;
            }
        }
    }
    // Reached when no booking in the first answer matches; bookings without an id are passed over.
    // It raises the same flag that handleAccounts uses for an account missing from the list.
    showAccountNotFoundBanner = true;
}

// Does nothing before the first answer or when no group holds transactions. The last filled group
// decides: if it has more, the page stays and only the limit grows; otherwise the page moves on.
// With 3 groups, page 1 and limit 20, a finished last group leads to page 2 with limit 40.
void TransactionsListViewModel::loadMoreTransactions() {
    if (!accountTransactionsProvider->output.value())
        return;
    const auto& groups = groupedTransactions.value();
    const auto last = std::find_if(groups.rbegin(), groups.rend(), [](const TimeGroupTransaction& group) {
        return group.transactions && !group.transactions->empty();
    });
    if (last == groups.rend())
        return;
    if (!last->hasMore)
        nextPageNumber = nextPageNumber.value() + 1;
    // Empty groups count here although the search above skips them. Once the page number exceeds
    // the number of groups, nothing more is requested and hasLoadedAllGroups becomes true.
    if (static_cast<std::int64_t>(groups.size()) >= nextPageNumber.value()) {
        currentLimit += 20;
        fetchTransactions();
    }
}

// Notification flow

void TransactionsListViewModel::subscribeToAccounts() {
    const auto weak = weakSelf();
    accountsProvider->output.publisher()
        .sink([weak](const std::optional<AccountsResponse>& output) {
            auto self = weak.lock();
            if (self && output)
                self->handleAccounts(*output);
        })
        .store(cancellables);
}

void TransactionsListViewModel::handleAccounts(const AccountsResponse& response) {
    const auto& accounts = response.accountList();
    const auto match = std::find_if(accounts.begin(), accounts.end(), [this](const Account& account) {
        return equalsIgnoringTruncation(std::string_view(accountId), account.id());
    });
    // Without a match, a notification's account stays unconfirmed, so fetchTransactions keeps
    // returning early and the banner is the only outcome.
    if (match == accounts.end()) {
        showAccountNotFoundBanner = true;
        return;
    }
    // The id from the list replaces the one given, which may be a truncated form. Both this and
    // the confirmation must come before loadData, whose requests read the id and whose fetch
    // returns early while the account is unconfirmed.
    accountId = match->id();
    accountConfirmed_ = true;
    loadData();
}

// Search index

void TransactionsListViewModel::bindSearchIndexState() {
    const auto weak = weakSelf();
    searchIndexStateProvider->output.publisher()
        .sink([weak](const std::optional<IndexStateResponseBody>& output) {
            auto self = weak.lock();
            if (self && output)
                self->handleIndexState(*output);
        })
        .store(cancellables);
    searchIndexStateProvider->error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            auto self = weak.lock();
            // A cleared error is published as an empty value and is not a failure.
            if (!self || !failure)
                return;
            self->handleIndexStateFailure();
        })
        .store(cancellables);
}

// Cancels the running timer in any case, then starts a slower one only if the index has not been
// reported ready.
void TransactionsListViewModel::handleIndexStateFailure() {
    timerCancellable.cancel();
    // An index not known to be ready holds every search back: a failed answer asks again later,
    // waiting twice as long after each failure in a row, instead of holding them for good.
    if (isSearchIndexReady.value())
        return;
    // Taken before the counter goes up, so the first failure waits one plain interval, the second
    // two, the third four, up to the cap. The cap also bounds the shift below, however high the
    // counter climbs.
    const auto doublings = std::min(indexStateFailures_, maximumIndexStateBackoffDoublings);
    ++indexStateFailures_;
    startIndexStatePolling(indexStatePollingInterval * (1 << doublings));
}

void TransactionsListViewModel::handleIndexState(const IndexStateResponseBody& state) {
    // Any answer, even "not active", ends the row of failures, so the next failure starts again
    // from the plain interval.
    indexStateFailures_ = 0;
    // Must be set before startNewSearch is called below, because runSearch sends nothing while
    // this is false.
    isSearchIndexReady = state.active;
    showIndexNotReadyBanner = !state.active;
    if (!state.active) {
        startIndexStatePolling();
        return;
    }
    timerCancellable.cancel();
    // Text or pills entered while the index was not ready were held back by runSearch. The mode is
    // worked out afresh and their search starts now.
    showSearchedTransactions = isSearchable(userSelectedFilterPills.value(), searchText.value());
    if (showSearchedTransactions.value())
        startNewSearch();
}

// Each tick sets the state provider's input, reading accountId at that time. The answer goes to
// handleIndexState or handleIndexStateFailure, which decide whether polling goes on.
void TransactionsListViewModel::startIndexStatePolling(Scheduler::Duration interval) {
    const auto weak = weakSelf();
    timerCancellable = timerPublisher(interval, scheduler_).sink([weak](Scheduler::Instant) {
        if (auto self = weak.lock())
            self->searchIndexStateProvider->input = std::optional<std::string>(self->accountId);
    });
}

// Search text and filter

void TransactionsListViewModel::searchTextDidChange() {
    // Only a real switch is assigned: every assignment renders the list again, and a keystroke
    // that keeps the mode changes nothing it shows.
    if (const bool searchable = isSearchable(userSelectedFilterPills.value(), searchText.value());
        searchable != showSearchedTransactions.value())
        showSearchedTransactions = searchable;
    // Follows every change of the text, whether or not the mode switched.
    tempText = searchText.value();
}

void TransactionsListViewModel::bindSearchText() {
    const auto weak = weakSelf();
    // Waits for a pause in typing. The filter counts spaces, so "a b" passes it, but updateSearch
    // applies the rule without spaces and starts no search for it unless pills are selected.
    searchText.publisher()
        .debounce(searchTextDebounce, scheduler_)
        .filter([](const std::string& text) { return characterCount(text) > 2; })
        .sink([weak](const std::string& text) {
            auto self = weak.lock();
            if (!self)
                return;
            // Typing "rents" and going back to "rent" within the pause ends on the term already
            // searched. Starting again would throw away the hits and pages held.
            const auto& input = self->searchAccountTransactionsProvider->input.value();
            if (input && input->second.searchTerm == text)
                return;
            self->updateSearch(std::nullopt, text);
        })
        .store(cancellables);
    // Clearing the field skips the pause, so the grouped list returns at once.
    searchText.publisher()
        .filter([](const std::string& text) { return text.empty(); })
        .sink([weak](const std::string& text) {
            if (auto self = weak.lock())
                self->updateSearch(std::nullopt, text);
        })
        .store(cancellables);
}

void TransactionsListViewModel::bindFilter() {
    const auto weak = weakSelf();
    // The hop to the scheduler lets the assignment finish first. That matters because
    // searchRequest reads the filter model itself and not only the pills delivered here.
    filterViewModel->selectedFilters.publisher()
        .receiveOn(scheduler_)
        .sink([weak](const std::vector<TransactionFilterPill>& pills) {
            if (auto self = weak.lock())
                self->updateSearch(pills, std::nullopt);
        })
        .store(cancellables);
    // updateSearch ignores calls while showFilterView is set, so pills chosen during that time are
    // handed over again when filterViewActive changes.
    filterViewModel->filterViewActive.publisher()
        .receiveOn(scheduler_)
        .sink([weak](bool) {
            if (auto self = weak.lock())
                self->updateSearch(self->filterViewModel->selectedFilters.value(), std::nullopt);
        })
        .store(cancellables);
}

// Single entry point for text and filter changes; an argument left empty means that this part did
// not change.
void TransactionsListViewModel::updateSearch(std::optional<std::vector<TransactionFilterPill>> pills,
                                             std::optional<std::string> text) {
    // The text pipelines deliver an assignment before it is stored: the given text is the
    // search text from now on.
    const std::string currentText = text ? *text : searchText.value();
    const std::string trimmed = withoutSpaces(currentText);
    // Returns before the pills are stored, so nothing changes while the filter view is shown.
    if (showFilterView.value())
        return;
    if (pills)
        userSelectedFilterPills = std::move(*pills);
    showSearchedTransactions = isSearchable(userSelectedFilterPills.value(), currentText);
    // Without pills, empty text resets the search, "ab" only switches the mode off, and "abc" goes
    // on to a new search. With a pill, even empty text is searched.
    if (userSelectedFilterPills->empty() && characterCount(trimmed) < 3) {
        if (currentText.empty())
            resetSearch();
        return;
    }
    startNewSearch();
}

// Returns both kinds of paging to the start and drops the old hits before runSearch, since the
// request is built from these fields. If the index is not ready, the reset still happens and
// handleIndexState starts the search later.
void TransactionsListViewModel::startNewSearch() {
    nextPageNumber = 1;
    // The groups held were answered for a page of the paging before: none of this one yet.
    groupsAnsweredForPage = 0;
    currentLimit = 20;
    searchResultsOffset = 0;
    searchedTransactions = {};
    runSearch();
}

void TransactionsListViewModel::resetSearch() {
    // With no current input, bindSearchResults discards an answer still on its way, so it cannot
    // bring back hits after the reset.
    searchAccountTransactionsProvider->input = std::nullopt;
    totalMatches = 0;
    fetchTransactions();
    transactionsByMonth = {};
    searchedTransactions = {};
    searchResultsOffset = 0;
}

// Server search

void TransactionsListViewModel::runSearch() {
    // The request is dropped, not queued; handleIndexState builds a new one from the text and
    // pills of the moment when the index becomes active.
    if (!isSearchIndexReady.value())
        return;
    searchAccountTransactionsProvider->input =
        std::optional<SearchInput>(SearchInput(accountId, searchRequest()));
}

void TransactionsListViewModel::bindSearchResults() {
    const auto weak = weakSelf();
    searchAccountTransactionsProvider->output.publisher()
        .map([weak](const std::optional<AccountTransactionsSearchResponse>& output) {
            // Pairs the answer with its search before the hop below. Read after the hop,
            // answeredSearch_ could already belong to a later answer.
            auto self = weak.lock();
            return std::make_pair(output, self ? self->answeredSearch_ : std::nullopt);
        })
        .receiveOn(scheduler_)
        .sink([weak](const std::pair<std::optional<AccountTransactionsSearchResponse>,
                                     std::optional<SearchInput>>& answer) {
            auto self = weak.lock();
            if (!self || !answer.first)
                return;
            // An answer that was on its way while a newer search (or a reset) started belongs to
            // a search no longer shown.
            const auto& current = self->searchAccountTransactionsProvider->input.value();
            if (!current || !answer.second || !sameSearch(*current, *answer.second))
                return;
            // A further page joins the hits where they end. The loading row of a new search shows
            // while the older total stands and asks for the first page again; when both answers
            // arrive, the second would hold every hit twice.
            if (self->searchResultsOffset != 0 &&
                answer.second->second.offset != static_cast<std::int64_t>(self->searchedTransactions->size()))
                return;
            // With 20 hits held, an answer for offset 20 gets here and makes 40. A second answer
            // for offset 20 then no longer matches the 40 held and is dropped above.
            self->handleSearchResponse(*answer.first);
        })
        .store(cancellables);
}

void TransactionsListViewModel::handleSearchResponse(const AccountTransactionsSearchResponse& response) {
    totalMatches = response.totalMatches;
    // Offset 0 marks a first page, which replaces the hits and moves the offset past them. A
    // further page is appended and leaves the offset at its own start until loadMoreSearchResults
    // advances it.
    if (searchResultsOffset == 0) {
        searchResultsOffset = static_cast<std::int64_t>(response.transactions.size());
        searchedTransactions = response.transactions;
    } else {
        auto all = searchedTransactions.value();
        all.insert(all.end(), response.transactions.begin(), response.transactions.end());
        searchedTransactions = std::move(all);
    }
    // Regroups all hits rather than just the new page, because a page can continue a month that
    // began on the one before.
    transactionsByMonth = groupSearchResultsByMonth(searchedTransactions.value());
}

void TransactionsListViewModel::loadMoreSearchResults() {
    // Needs an earlier answer and an offset below the total: 20 of 45 goes on, while a first page
    // holding 12 of 12 stops here.
    if (!searchAccountTransactionsProvider->output.value() || searchResultsOffset >= totalMatches.value())
        return;
    // The next page starts after the hits held. A second call before the answer asks for the same
    // offset, and bindSearchResults lets only one of the two answers join.
    searchResultsOffset = static_cast<std::int64_t>(searchedTransactions->size());
    runSearch();
}

// Months appear in the order of their first hit, and a later hit joins its month even when others
// lie between: March, February, March gives two groups, with both March hits in the first. Hits
// without a date share one group under the empty key.
std::vector<std::vector<Transaction>> TransactionsListViewModel::groupSearchResultsByMonth(
    const std::vector<AccountTransactionsSearchResult>& results) {
    std::vector<std::optional<std::string>> keys;
    std::vector<std::vector<Transaction>> groups;
    for (const auto& result : results) {
        std::optional<std::string> key;
        if (result.bookingDate)
            key = monthYearText(*result.bookingDate);
        auto place = std::find(keys.begin(), keys.end(), key);
        if (place == keys.end()) {
            keys.push_back(key);
            groups.emplace_back();
            // Adding a key can move the vector's storage, so the iterator is taken anew. keys and
            // groups grow together, which lets the position in one serve as the index into the
            // other.
            place = keys.end() - 1;
        }
        groups[static_cast<std::size_t>(place - keys.begin())].push_back(transaction(result));
    }
    return groups;
}

// Spreads a flat search hit over the nested form the grouped list uses, so both modes can share
// the same helpers. Payment and booking are set even if the hit lacks their values, so readers
// must still check the fields inside.
Transaction TransactionsListViewModel::transaction(const AccountTransactionsSearchResult& result) {
    Transaction transaction;
    transaction.sanityValue = result.sanityValue;
    transaction.amount = result.amount;
    transaction.description = result.description;
    transaction.documentId = result.documentId;
    transaction.id = result.id;
    transaction.originId = result.originId;
    Transaction::TransactionPayment payment;
    payment.sanityValue = result.sanityValue;
    payment.paymentId = result.paymentId;
    payment.transactionArea = result.area;
    transaction.transactionPayment = std::move(payment);
    Transaction::TransactionBooking booking;
    booking.sanityValue = result.sanityValue;
    booking.bookingDate = result.bookingDate;
    booking.bookingId = result.bookingId;
    booking.valueDate = result.valueDate;
    booking.type = result.bookingType;
    transaction.transactionBooking = std::move(booking);
    return transaction;
}

// Loading state and errors

void TransactionsListViewModel::bindLoadingState() {
    // True while any of the three requests runs. The index state and rebuild providers are left
    // out, so background polling does not show as loading or hide the empty state.
    const auto loading = accountTransactionsProvider->isLoading.publisher()
                             .combineLatest(searchAccountTransactionsProvider->isLoading.publisher(),
                                            accountsProvider->isLoading.publisher())
                             .map([](const std::tuple<bool, bool, bool>& flags) {
                                 return std::get<0>(flags) || std::get<1>(flags) || std::get<2>(flags);
                             });
    assignWeakly(loading, &TransactionsListViewModel::isLoading, weakSelf()).store(cancellables);
}

void TransactionsListViewModel::bindErrors() {
    // The four streams write to one field, so it holds whatever was published last, including a
    // cleared error from a different provider.
    const auto errors = accountTransactionsProvider->error.publisher().merge(
        searchAccountTransactionsProvider->error.publisher(), searchIndexStateProvider->error.publisher(),
        accountTransactionsIndexRebuildProvider->error.publisher());
    assignWeakly(errors, &TransactionsListViewModel::error, weakSelf()).store(cancellables);
}

// Presentation helpers

std::string
TransactionsListViewModel::sectionTitle(const std::optional<std::vector<Transaction>>& transactions,
                                        const std::optional<TimeGroupTransaction>& group) const {
    // Outside search mode, or without transactions, the title comes from the group's id. A missing
    // group or an id that yields no month gives an empty title.
    if (!showSearchedTransactions.value() || !transactions) {
        if (!group)
            return {};
        const auto month = yearMonthDate(group->timeGroupId);
        return month ? monthYearText(*month) : std::string();
    }
    if (transactions->empty())
        return {};
    // A section built by groupSearchResultsByMonth holds a single month, so its first entry speaks
    // for the rest; the undated section gets an empty title.
    const auto date = bookingDate(transactions->front());
    return date ? monthYearText(*date) : std::string();
}

// Pending transactions run from earliest to latest, others from latest to earliest: 1 March comes
// before 5 March only when pending. Entries without a date go last in both cases. Equal dates, or
// two missing ones, give false both ways, as the standard sort algorithms require of a comparison.
bool TransactionsListViewModel::sortsBefore(const Transaction& a, const Transaction& b) const {
    const auto first = bookingDate(a);
    if (!first)
        return false;
    const auto second = bookingDate(b);
    if (!second)
        return true;
    return transactionStatus == TransactionsStatus::PENDING ? *first < *second : *second < *first;
}

} // namespace hvk
