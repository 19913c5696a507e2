#pragma once
// The accounts back-end calls. Every call answers at once with a publisher; the request is sent
// when the publisher is subscribed. Answer models live beside their owners and are only declared
// here, so that this header stays light: include the model's header to use an answer.
#include "VestrelCore/Models/ChartPeriod.h"
#include "VestrelCore/Networking/VeslApi.h"
#include "foundation/URL.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Completion.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Account;
class AccountsResponse;
struct ContovistaAccountsResponse;
enum class Stock;
struct CustodyAccountDetailsResponse;
struct AccountPositionsResponse;
struct PositionBookingsResponse;
struct AccountPerformanceRequestParameters;
struct CustodyAccountPerformanceResponse;
struct PositionPerformanceRequestParameters;
struct PerformanceResponse;
struct RetirementLimitsResponse;
struct PositionsCount;
struct AssetTrendsResponse;
struct PositionAssetTrendsRequestParameters;
struct TransactionsParameters;
struct TransactionGroupsResponse;
struct ScheduledBookingsResponse;
struct AccountCategoriesResponse;
struct AccountConditionsResponse;
struct CurrencyEligibleAccountsResponse;
struct AccountTransactionsSearchRequest;
struct AccountTransactionsSearchResponse;
struct IndexStateResponseBody;
struct MultiBankingAccountsResponse;
struct SingleCreditsResponse;
struct CreditPositionDetailParameters;
struct CreditPositionDetailResponse;
struct CreditAmortisationConditionsParameters;
struct CreditAmortisationConditionsResponse;
struct CombinedAssetsResponse;
struct MortgagePositionsWithTranchesResponse;

/// Ids are sent as one path segment each (escaped); an id "." or ".." fails the call with
/// `InvalidPathSegmentError` before anything is sent.
struct VeslApiAccountsProtocol : virtual VeslApiBaseProtocol {
    /// GET "accounts"; `reload` ignores a cached answer.
    virtual AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const = 0;
    /// The same without reload.
    AnyPublisher<AccountsResponse, Error> getAccounts() const { return getAccounts(false); }
    /// GET "accounts/{id}".
    virtual AnyPublisher<Account, Error> getAccount(std::string accountId) const = 0;
    /// GET "contovista-accounts".
    virtual AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const = 0;
    /// GET "accounts/custody/{id}/details?filter=".
    virtual AnyPublisher<CustodyAccountDetailsResponse, Error>
    getCustodyAccountDetails(std::string custodyAccountId, Stock stock) const = 0;
    /// GET "accounts/custody/{id}/positions?filter=".
    virtual AnyPublisher<AccountPositionsResponse, Error>
    getCustodyAccountPositions(std::string custodyAccountId, Stock stock) const = 0;
    /// GET "accounts/custody/{id}/positions/{positionId}/bookings".
    virtual AnyPublisher<PositionBookingsResponse, Error>
    getPositionBookings(std::string custodyAccountId, std::string positionId) const = 0;
    /// GET "accounts/custody/{id}/performance": "startDate" and "periodicity" when a start date is
    /// given, else "duration" when given, else no query.
    virtual AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const = 0;
    /// GET "accounts/custody/{id}/positions/{positionId}/performance", query as above.
    virtual AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters& parameters) const = 0;
    /// GET "accounts/{id}/retirement-limits".
    virtual AnyPublisher<RetirementLimitsResponse, Error>
    getRetirementLimits(std::string accountId) const = 0;
    /// GET "accounts/custody/{id}/positions/count?securityId=&tradingCurrency=".
    virtual AnyPublisher<PositionsCount, Error> getPositionsCount(std::string custodyAccountId,
                                                                  std::string securityId,
                                                                  std::string tradingCurrency) const = 0;
    /// GET "accounts/custody/{id}/asset-trends?duration=".
    virtual AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string accountId, AssetTrendsRequest::Duration duration) const = 0;
    /// GET "accounts/custody/{id}/positions/{positionId}/asset-trends?duration=".
    virtual AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters& parameters) const = 0;
    /// GET "accounts/{id}/transactions/{day|month|year}?groupsWithDetails=&limit=&status=".
    virtual AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters& parameters) const = 0;
    /// GET "accounts/{id}/scheduled-bookings".
    virtual AnyPublisher<ScheduledBookingsResponse, Error>
    getScheduledBookings(std::string accountId) const = 0;
    /// GET "accounts/categories".
    virtual AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const = 0;
    /// PATCH "accounts/{id}/category" with {"categoryId": ...}; answers the updated account.
    virtual AnyPublisher<Account, Error>
    updateAccountCategory(std::string accountId, std::optional<std::string> categoryId) const = 0;
    /// GET "accounts/{id}/conditions".
    virtual AnyPublisher<AccountConditionsResponse, Error>
    getAccountConditions(std::string accountId) const = 0;
    /// GET "accounts/currencies/{currency}".
    virtual AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string currency) const = 0;
    /// POST "accounts/{id}/transactions/search" with the search request as body.
    virtual AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string accountId, const AccountTransactionsSearchRequest& request) const = 0;
    /// GET "accounts/{id}/transactions/search/index".
    virtual AnyPublisher<IndexStateResponseBody, Error>
    getTransactionsSearchIndexState(std::string accountId) const = 0;
    /// POST "accounts/{id}/transactions/search/index" without body; one empty value on any 2xx.
    virtual AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string accountId) const = 0;
    /// GET "multi-banking/accounts" on the version-2 base.
    virtual AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const = 0;
    /// GET "liabilities/{id}/credits/single?id={id}".
    virtual AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string liabilityId) const = 0;
    /// GET "liabilities/{id}/credits/{creditId}/positions/{positionId}/accounts/{accountId}/detail".
    virtual AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters& parameters) const = 0;
    /// GET "liabilities/{id}/credits/{creditId}/positions/{positionId}/amortisation-conditions".
    virtual AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters& parameters) const = 0;
    /// GET "combined-assets" with exactly `queryItems`, in their order (names may repeat).
    virtual AnyPublisher<CombinedAssetsResponse, Error>
    getCombinedAssets(std::vector<URLQueryItem> queryItems, bool reload) const = 0;
    /// GET "liabilities/{id}/mortgages/{creditId}/positions".
    virtual AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string id, std::string creditId) const = 0;
};

} // namespace hvk
