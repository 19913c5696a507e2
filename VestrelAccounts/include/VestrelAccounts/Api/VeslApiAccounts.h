/*
 * Implements the accounts protocol on top of the shared REST client, so code that holds only the
 * protocol can be given this type. Each call returns a publisher of one answer model, with
 * failures arriving as `Error` through the same publisher. `AccountsRequests` declares a matching
 * request builder for each call. The calls are const and can be made in any order; subscribing to
 * the publisher is what sends the request.
 */
#pragma once
// The accounts calls on the REST client: every call but the multi-banking one on the
// current-version base, answers decoded with the shared decoder.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/Networking/VeslApi.h"

namespace hvk {

// `VeslApi` is a virtual base, so the most derived class constructs it. A type that inherits from
// this one must initialise `VeslApi` itself, since the initialiser in this constructor is then
// skipped.
struct VeslApiAccounts : virtual VeslApi, VeslApiAccountsProtocol {
    // Explicit, so a plain `VeslApi` does not turn into an accounts client unnoticed. Without an
    // argument the shared client is used.
    explicit VeslApiAccounts(const VeslApi& api = VeslApi::shared());

    using VeslApiAccountsProtocol::getAccounts;
    // Declaring this overload alone would hide the protocol's `getAccounts()` without arguments.
    // The using-declaration keeps both callable on this type, and the short form ends up here with
    // `reload` false.
    AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const override;
    AnyPublisher<Account, Error> getAccount(std::string accountId) const override;
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override;
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string custodyAccountId,
                                                                                Stock stock) const override;
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string custodyAccountId,
                                                                             Stock stock) const override;
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string custodyAccountId,
                                                                      std::string positionId) const override;
    // The parameters come by reference, but the request is sent only on subscription, perhaps
    // after the caller's object is gone. Whatever the publisher needs later must therefore be
    // copied during the call; the same holds for the other calls that take a reference.
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const override;
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters& parameters) const override;
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string accountId) const override;
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string custodyAccountId,
                                                          std::string securityId,
                                                          std::string tradingCurrency) const override;
    // Account and position trends share one answer model, so a change to its decoding affects both
    // calls.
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
    // `Void` carries no data: the one value only says that the server accepted the call. The state
    // of the index comes from the call above.
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string accountId) const override;
    // The one call on the version-2 base, so a change of the current version does not move it.
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override;
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string liabilityId) const override;
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters& parameters) const override;
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters& parameters) const override;
    // Unlike `getAccounts`, there is no short form, so each caller has to decide about `reload`.
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem> queryItems,
                                                                  bool reload) const override;
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string id, std::string creditId) const override;
};

} // namespace hvk
