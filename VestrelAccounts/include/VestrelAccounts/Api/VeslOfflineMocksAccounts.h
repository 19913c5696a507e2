#pragma once
// The accounts calls in offline mode: each call answers with one JSON file of the accounts
// resource bundle "VestrelSDK_VestrelAccounts.bundle", decoded like a live answer; the arguments
// are ignored, except by the transactions and the search, which pick and page the requested
// account's part of their files as a server would, by the custody calls, which answer the
// positions of the requested custody account (by `custodyId`) that the filter selects and the
// bookings of the requested position (those whose id starts with the position's id and "-"), and
// by the search index, which after a rebuild of an account is not ready once. A missing file fails
// the call with the 404 `APIError`.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Networking/VeslOfflineMocks.h"
#include "foundation/Bundle.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace hvk {

struct AccountsAnswerFile {
    std::string_view call;
    std::string_view file;
};

/// The folders searched for the accounts bundle, in order: the app's resources, the accounts
/// module's own resources, the folder that holds the app's resources.
std::vector<std::filesystem::path> accountsBundleCandidates();
/// The accounts bundle in the first candidate that holds it; stops the program with "unable to find
/// bundle named VestrelSDK_VestrelAccounts" when none does.
Bundle findAccountsBundle(const std::vector<std::filesystem::path>& candidates);
/// Looked up once, on first use, and kept for the life of the process.
const Bundle& accountsResourcesBundle();

/// The demo files hold the transactions of several accounts: a transaction (or hit) belongs to the
/// account whose id ends with the middle part of its id, "TX-<number>-<n>" when it is booked and
/// "PT-<number>-<n>" when it is pending.
bool isOfflineTransactionOf(const std::optional<std::string>& transactionId, std::string_view accountId,
                            TransactionsStatus status);

/// The answer to a transactions request from the groups of the file: the account's transactions of
/// the status only, every month that has some listed newest first, `transactions` present for the
/// first `groupsWithDetails` of them and capped at `limit` in all; a group whose list was cut, or
/// that has none, has `hasMore` true. The time period is not looked at: the file holds months.
TransactionGroupsResponse offlineTransactionGroups(const TransactionGroupsResponse& file,
                                                   const TransactionsParameters& parameters);

/// The answer to a search from the hits of the file (one per booked transaction): the account's hits
/// whose description holds every word of the term (case and accents ignored), whose amount, without
/// its sign, lies in the window (bounds included), whose date lies in the time window and whose
/// booking type is the chosen one; sorted by the sort date (booking date, newest first, unless the
/// request says otherwise, undated last), then the page at `offset` of at most `limit` hits.
AccountTransactionsSearchResponse offlineSearchAnswer(const AccountTransactionsSearchResponse& file,
                                                      std::string_view accountId,
                                                      const AccountTransactionsSearchRequest& request);

/// The demo's search index: ready for every account, except that the first state asked for after
/// a rebuild of an account says it is not (the next one says it is). Shared by copies of the client.
class OfflineSearchIndex {
public:
    void rebuild(const std::string& accountId);
    bool isReady(const std::string& accountId);

private:
    std::mutex mutex_;
    std::map<std::string, int> notReadyAnswers_;
};

struct VeslOfflineMocksAccounts : virtual VeslOfflineMocks, VeslApiAccountsProtocol {
    static constexpr std::string_view bundleName = "VestrelSDK_VestrelAccounts.bundle";

    /// The answer file of every call that reads one, in the order of the calls (".json" left out).
    static constexpr std::array<AccountsAnswerFile, 25> answerFiles() {
        return {{
            {"getAccounts", "accounts_response"},
            {"getAccount", "accounts_response"},
            {"getContovistaAccounts", "contovista_accounts_response"},
            {"getCustodyAccountDetails", "custody_account_details_response"},
            {"getCustodyAccountPositions", "custody_account_positions_response"},
            {"getPositionBookings", "custody_account_position_bookings_response"},
            {"getCustodyAccountPerformance", "custody_account_performance_response"},
            {"getPositionPerformance", "custody_account_position_performance_response"},
            {"getRetirementLimits", "retirement_limits_response"},
            {"getPositionsCount", "positions_count"},
            {"getCustodyAccountAssetTrends", "custody_account_asset_trends_response"},
            {"getPositionAssetTrends", "position_asset_trends_response"},
            {"getTransactions", "account_transactions_response"},
            {"getScheduledBookings", "scheduled_bookings_response"},
            {"getAccountCategories", "account_categories_response"},
            {"updateAccountCategory", "accounts_response"},
            {"getAccountConditions", "account_conditions_response"},
            {"getCurrencyEligibleAccounts", "currency_eligible_accounts_response"},
            {"searchTransactions", "search_account_transactions_response"},
            {"getMultiBankingAccounts", "multi_banking_response"},
            {"getSingleCredits", "single_credits_response"},
            {"getCreditPositionDetail", "credit_position_details_response"},
            {"getCreditAmortisationConditions", "credit_amortisation_conditions_response"},
            {"getCombinedAssets", "combined_assets_response"},
            {"getMortgagePositionsWithTranches", "mortgage_positions_with_tranches_response"},
        }};
    }
    /// The file of `call`; a call without a file does not compile.
    static consteval std::string_view answerFile(std::string_view call) {
        for (const auto& entry : answerFiles())
            if (entry.call == call)
                return entry.file;
        throw "no answer file for this call";
    }

    /// Over the container's configuration and the accounts bundle.
    VeslOfflineMocksAccounts();
    /// `bundle` none: the accounts bundle, looked up when the first answer needs it.
    explicit VeslOfflineMocksAccounts(std::shared_ptr<ServerConfig> serverConfig,
                                      std::optional<Bundle> bundle = std::nullopt);

    using VeslApiAccountsProtocol::getAccounts;
    AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const override;
    AnyPublisher<Account, Error> getAccount(std::string accountId) const override;
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override;
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string custodyAccountId,
                                                                                Stock stock) const override;
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string custodyAccountId,
                                                                             Stock stock) const override;
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string custodyAccountId,
                                                                      std::string positionId) const override;
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const override;
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters& parameters) const override;
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string accountId) const override;
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string custodyAccountId,
                                                          std::string securityId,
                                                          std::string tradingCurrency) const override;
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string accountId, AssetTrendsRequest::Duration duration) const override;
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters& parameters) const override;
    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters& parameters) const override;
    AnyPublisher<ScheduledBookingsResponse, Error> getScheduledBookings(std::string accountId) const override;
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override;
    AnyPublisher<Account, Error> updateAccountCategory(std::string accountId,
                                                       std::optional<std::string> categoryId) const override;
    AnyPublisher<AccountConditionsResponse, Error> getAccountConditions(std::string accountId) const override;
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string currency) const override;
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string accountId, const AccountTransactionsSearchRequest& request) const override;
    AnyPublisher<IndexStateResponseBody, Error>
    getTransactionsSearchIndexState(std::string accountId) const override;
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string accountId) const override;
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override;
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string liabilityId) const override;
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters& parameters) const override;
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters& parameters) const override;
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem> queryItems,
                                                                  bool reload) const override;
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string id, std::string creditId) const override;

private:
    template <class T> AnyPublisher<T, Error> answer(std::string_view file) const;
    const Bundle& bundle() const;

    std::optional<Bundle> bundle_;
    std::shared_ptr<OfflineSearchIndex> searchIndex_ = std::make_shared<OfflineSearchIndex>();
};

} // namespace hvk
