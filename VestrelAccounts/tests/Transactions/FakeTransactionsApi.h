/*
 * Transactions calls are logged and then served from the front of a queue that the test fills
 * beforehand, one entry for a call, either a response or an error. The remaining publisher calls
 * share one private helper that returns a failing publisher, so a screen that asks for something
 * unexpected gets an error and not made-up data. Log and queue are public and mutable, because the
 * overridden calls are const while the test has to fill and read them. Derived clients can
 * override single calls and inherit the failing rest.
 */
#pragma once
// An accounts client for the transaction screens: the transactions call answers from a queue of
// prepared answers and records its parameters; every other call fails.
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
#include "reactive/Sources.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace hvk::transactions_testing {

// Names the call that had no answer, so that this failure can be told from an error the test
// queued itself.
struct FakeCallError {
    std::string call;
    // For an exhausted queue the text is "not prepared: getTransactions".
    std::string description() const { return "not prepared: " + call; }
    friend bool operator==(const FakeCallError&, const FakeCallError&) = default;
};

class FakeTransactionsApi : public VeslApiAccountsProtocol {
public:
    /// Answers in order; once they run out, every call fails.
    mutable std::deque<std::variant<TransactionGroupsResponse, Error>> transactionAnswers;
    // Grows with each call, failing ones included, so its size counts the requests and its order
    // is the order of the calls.
    mutable std::vector<TransactionsParameters> transactionCalls;

    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters& parameters) const override {
        // Logged before the queue is looked at; otherwise a call without an answer would leave no
        // trace.
        transactionCalls.push_back(parameters);
        // Calling front() on an empty deque is undefined, so this check has to come before the
        // answer is taken.
        if (transactionAnswers.empty())
            return Fail<TransactionGroupsResponse>(Error(FakeCallError{"getTransactions"}));
        // The answer is used up when the call is made, not when its publisher is subscribed. With
        // a response and then an error queued, the first call yields the response, the second that
        // error, and the third fails with FakeCallError.
        auto answer = std::move(transactionAnswers.front());
        transactionAnswers.pop_front();
        // get_if gives null when the variant holds the response, so a non-null pointer selects the
        // failing branch and std::get below finds the type it asks for.
        if (auto* failure = std::get_if<Error>(&answer))
            return Fail<TransactionGroupsResponse>(*failure);
        // Just has a failure type that can never occur, so it is converted to Error to fit the
        // return type.
        return Just(std::get<TransactionGroupsResponse>(answer)).setFailureType<Error>();
    }

    // There is no configuration here, so code run against this client has to expect a null
    // pointer.
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<AccountsResponse, Error> getAccounts(bool) const override {
        return unused<AccountsResponse>();
    }
    // From here on the parameters are unnamed because the answer does not depend on them.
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
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const override {
        return unused<CustodyAccountPerformanceResponse>();
    }
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters&) const override {
        return unused<PerformanceResponse>();
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        return unused<RetirementLimitsResponse>();
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string, std::string,
                                                          std::string) const override {
        return unused<PositionsCount>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string, AssetTrendsRequest::Duration) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<ScheduledBookingsResponse, Error> getScheduledBookings(std::string) const override {
        return unused<ScheduledBookingsResponse>();
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        return unused<AccountCategoriesResponse>();
    }
    AnyPublisher<Account, Error> updateAccountCategory(std::string,
                                                       std::optional<std::string>) const override {
        return unused<Account>();
    }
    AnyPublisher<AccountConditionsResponse, Error> getAccountConditions(std::string) const override {
        return unused<AccountConditionsResponse>();
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string) const override {
        return unused<CurrencyEligibleAccountsResponse>();
    }
    // ControllableTransactionsApi replaces this call and the two index calls below with ones the
    // test answers later; here they simply fail.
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
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters&) const override {
        return unused<CreditPositionDetailResponse>();
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters&) const override {
        return unused<CreditAmortisationConditionsResponse>();
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem>,
                                                                  bool) const override {
        return unused<CombinedAssetsResponse>();
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string, std::string) const override {
        return unused<MortgagePositionsWithTranchesResponse>();
    }

private:
    // T appears only in the return type and cannot be deduced, so each caller names its response
    // type. The error travels through the publisher and nothing is thrown; its text is the same
    // for every call that uses this helper and so does not tell which one was made.
    template <class T> static AnyPublisher<T, Error> unused() {
        return Fail<T>(Error(FakeCallError{"another accounts call"}));
    }
};

} // namespace hvk::transactions_testing
