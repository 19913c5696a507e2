#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

namespace {

std::shared_ptr<const VeslApiAccountsProtocol> sharedAccountsApi() {
    return Container::shared().optional<VeslApiAccountsProtocol>();
}

} // namespace

TransactionsListViewModel::TransactionsListViewModel(std::string accountId,
                                                     TransactionsStatus transactionStatus,
                                                     std::optional<std::string> notificationTransactionId,
                                                     std::optional<Transaction> notificationTransaction)
    : TransactionsListViewModel(std::move(accountId), transactionStatus, std::move(notificationTransactionId),
                                std::move(notificationTransaction), sharedAccountsApi(),
                                MainQueue::scheduler()) {}

TransactionsListViewModel::TransactionsListViewModel(std::string accountId,
                                                     TransactionsStatus transactionStatus,
                                                     std::optional<std::string> notificationTransactionId,
                                                     std::optional<Transaction> notificationTransaction,
                                                     std::shared_ptr<const VeslApiAccountsProtocol> api,
                                                     SchedulerPtr scheduler)
    : accountId(std::move(accountId))
    , transactionStatus(transactionStatus)
    , notificationTransactionId(std::move(notificationTransactionId))
    , lifetime_(std::make_shared<TransactionsListViewModel*>(this)) {
    this->notificationTransaction = std::move(notificationTransaction);

    TransactionsProvider::Configuration configuration;
    configuration.scheduler = scheduler;
    accountTransactionsProvider = std::make_shared<TransactionsProvider>(
        configuration,
        [api = std::move(api)](
            const TransactionsParameters& parameters) -> AnyPublisher<TransactionGroupsResponse, Error> {
            if (!api)
                return Fail<TransactionGroupsResponse>(Error(APIError::timeout()));
            return api->getTransactions(parameters);
        });

    const std::weak_ptr<TransactionsListViewModel*> weak = lifetime_;
    auto& provider = *accountTransactionsProvider;
    provider.output.publisher()
        .sink([weak](const std::optional<TransactionGroupsResponse>& output) {
            auto self = weak.lock();
            if (self && output)
                (*self)->handle(*output);
        })
        .store(cancellables_);
    provider.isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables_);
    provider.error.publisher()
        .sink([weak](const std::optional<Error>& failure) {
            if (auto self = weak.lock())
                (*self)->error = failure;
        })
        .store(cancellables_);

    fetchTransactions();
}

TransactionsListViewModel::~TransactionsListViewModel() {
    cancellables_.clear();
}

void TransactionsListViewModel::fetchTransactions() {
    if (accountId.size() < minimumAccountIdLength)
        return;
    accountTransactionsProvider->input = std::optional<TransactionsParameters>(TransactionsParameters{
        accountId, TimePeriod::month, firstPageGroups, firstPageLimit, transactionStatus});
}

void TransactionsListViewModel::handle(const TransactionGroupsResponse& response) {
    // Only the first answer is searched for the pushed transaction.
    if (notificationTransactionId) {
        const std::string wanted = *std::exchange(notificationTransactionId, std::nullopt);
        std::optional<Transaction> hit;
        for (const auto& group : response.transactionGroups) {
            if (hit || !group.transactions)
                continue;
            for (const auto& transaction : *group.transactions) {
                const auto& booking = transaction.transactionBooking;
                if (booking && booking->bookingId &&
                    equalsIgnoringTruncation(std::string_view(wanted), *booking->bookingId)) {
                    hit = transaction;
                    break;
                }
            }
        }
        if (hit)
            notificationTransaction = std::move(hit);
        else
            showAccountNotFoundBanner = true;
    }
    groupedTransactions = response.transactionGroups;
}

std::vector<TimeGroupTransaction> TransactionsListViewModel::nonEmptyGroups() const {
    std::vector<TimeGroupTransaction> groups;
    for (const auto& group : groupedTransactions.value())
        if (group.transactions && !group.transactions->empty())
            groups.push_back(group);
    return groups;
}

bool TransactionsListViewModel::showsEmptyState() const {
    return nonEmptyGroups().empty() && !isLoading.value() && !error.value();
}

const std::string& TransactionsListViewModel::emptyStateText() const {
    return transactionStatus == TransactionsStatus::PENDING
               ? L10n::accounts_basic_financial_overview_no_schedule_bookings_text()
               : L10n::accounts_basic_financial_overview_no_transactions_text();
}

std::string TransactionsListViewModel::sectionTitle(const TimeGroupTransaction& group) {
    const auto month = yearMonthDate(group.timeGroupId);
    return month ? monthYearText(*month) : std::string();
}

} // namespace hvk
