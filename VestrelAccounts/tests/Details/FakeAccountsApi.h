#pragma once
// An accounts client for the sub-screen tests: the calls of the sub-screens, of the asset charts
// and of the credit screens answer what the test puts into their subjects (or a fixed answer) and
// record what they were asked; every other call fails at once.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/APIError.h"
#include "reactive/Reactive.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::subscreen_fixtures {

/// A back-end error with a status and a title (a status banner shows the title).
inline Error apiError(std::int64_t status, std::string title) {
    APIError error;
    error.status = status;
    error.title = std::move(title);
    return Error(error);
}

class FakeAccountsApi final : public VeslApiAccountsProtocol {
public:
    /// One subject per call made, answered by the test.
    template <class T> struct Calls {
        std::vector<std::shared_ptr<PassthroughSubject<T, Error>>> subjects;
        std::optional<T> fixedAnswer;
        std::optional<Error> fixedFailure;

        AnyPublisher<T, Error> next() {
            if (fixedAnswer)
                return Just(*fixedAnswer).template setFailureType<Error>();
            if (fixedFailure)
                return Fail<T>(*fixedFailure);
            auto subject = std::make_shared<PassthroughSubject<T, Error>>();
            subjects.push_back(subject);
            return AnyPublisher<T, Error>(*subject);
        }
        /// Answers the latest call with `value` and finishes it.
        void answer(const T& value) {
            subjects.back()->send(value);
            subjects.back()->send(Completion<Error>::finished());
        }
        void fail(const Error& error) { subjects.back()->send(Completion<Error>::failure(error)); }
    };

    mutable Calls<ScheduledBookingsResponse> scheduledBookings;
    mutable Calls<AccountConditionsResponse> conditions;
    mutable Calls<AccountCategoriesResponse> categories;
    mutable Calls<Account> categoryUpdates;
    mutable std::vector<std::string> scheduledBookingsAccountIds;
    mutable std::vector<std::string> conditionsAccountIds;
    mutable std::vector<std::pair<std::string, std::optional<std::string>>> updateRequests;
    // The asset charts' calls and what each was asked.
    mutable Calls<AssetTrendsResponse> custodyAssetTrends;
    mutable Calls<CustodyAccountPerformanceResponse> custodyPerformance;
    mutable Calls<AssetTrendsResponse> positionAssetTrends;
    mutable Calls<PerformanceResponse> positionPerformance;
    mutable std::vector<CustodyAccountAssetTrendsRequestParameters> custodyAssetTrendsRequests;
    mutable std::vector<AccountPerformanceRequestParameters> custodyPerformanceRequests;
    mutable std::vector<PositionAssetTrendsRequestParameters> positionAssetTrendsRequests;
    mutable std::vector<PositionPerformanceRequestParameters> positionPerformanceRequests;

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<ScheduledBookingsResponse, Error>
    getScheduledBookings(std::string accountId) const override {
        scheduledBookingsAccountIds.push_back(std::move(accountId));
        return scheduledBookings.next();
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        return categories.next();
    }
    AnyPublisher<Account, Error> updateAccountCategory(std::string accountId,
                                                       std::optional<std::string> categoryId) const override {
        updateRequests.emplace_back(std::move(accountId), std::move(categoryId));
        return categoryUpdates.next();
    }
    AnyPublisher<AccountConditionsResponse, Error>
    getAccountConditions(std::string accountId) const override {
        conditionsAccountIds.push_back(std::move(accountId));
        return conditions.next();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string accountId,
                                 AssetTrendsRequest::Duration duration) const override {
        custodyAssetTrendsRequests.push_back({std::move(accountId), duration});
        return custodyAssetTrends.next();
    }
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const override {
        custodyPerformanceRequests.push_back(parameters);
        return custodyPerformance.next();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters& parameters) const override {
        positionAssetTrendsRequests.push_back(parameters);
        return positionAssetTrends.next();
    }
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters& parameters) const override {
        positionPerformanceRequests.push_back(parameters);
        return positionPerformance.next();
    }

    // The credit screens' calls.
    mutable Calls<CreditPositionDetailResponse> creditPositionDetails;
    mutable Calls<CreditAmortisationConditionsResponse> amortisationConditions;
    mutable Calls<MortgagePositionsWithTranchesResponse> mortgagePositions;
    mutable std::vector<CreditPositionDetailParameters> creditPositionDetailRequests;
    mutable std::vector<CreditAmortisationConditionsParameters> amortisationConditionsRequests;
    mutable std::vector<MortgagePositionsWithTranchesParameters> mortgagePositionsRequests;

    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters& parameters) const override {
        creditPositionDetailRequests.push_back(parameters);
        return creditPositionDetails.next();
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters& parameters) const override {
        amortisationConditionsRequests.push_back(parameters);
        return amortisationConditions.next();
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string id, std::string creditId) const override {
        mortgagePositionsRequests.push_back({std::move(id), std::move(creditId)});
        return mortgagePositions.next();
    }

    // Not used by the sub-screens.
    template <class T> static AnyPublisher<T, Error> unused() { return Fail<T>(Error(APIError::notFound())); }
    AnyPublisher<AccountsResponse, Error> getAccounts(bool) const override {
        return unused<AccountsResponse>();
    }
    AnyPublisher<Account, Error> getAccount(std::string) const override { return unused<Account>(); }
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override {
        return unused<ContovistaAccountsResponse>();
    }
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string,
                                                                                Stock) const override {
        return unused<CustodyAccountDetailsResponse>();
    }
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string,
                                                                             Stock) const override {
        return unused<AccountPositionsResponse>();
    }
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string,
                                                                      std::string) const override {
        return unused<PositionBookingsResponse>();
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        return unused<RetirementLimitsResponse>();
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string, std::string,
                                                          std::string) const override {
        return unused<PositionsCount>();
    }
    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters&) const override {
        return unused<TransactionGroupsResponse>();
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string) const override {
        return unused<CurrencyEligibleAccountsResponse>();
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string, const AccountTransactionsSearchRequest&) const override {
        return unused<AccountTransactionsSearchResponse>();
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string) const override {
        return unused<IndexStateResponseBody>();
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string) const override {
        return unused<Void>();
    }
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override {
        return unused<MultiBankingAccountsResponse>();
    }
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string) const override {
        return unused<SingleCreditsResponse>();
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem>,
                                                                  bool) const override {
        return unused<CombinedAssetsResponse>();
    }
};

} // namespace hvk::subscreen_fixtures
