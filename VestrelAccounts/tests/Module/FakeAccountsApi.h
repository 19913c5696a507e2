/*
 * Stands in for the accounts client by pairing optional answers with call logs. A call with its
 * own log is recorded first and then turned into a publisher from the matching optional; the
 * remaining client calls go through one shared path that notes the method name and fails.
 * Recording happens when the method is called, not when the publisher is subscribed to. Tests set
 * the answers before the code under test calls, and read the logs afterwards. Answers and logs
 * live as long as the object, so tests that share one fake see what earlier tests left behind.
 */
#pragma once
// An accounts client for the module's tests: remembers the arguments of every call it is asked
// for and answers at once with the values a test gives it; any call without an answer fails.
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Custody/Position.h"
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

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace hvk::accountstest {

/// What a test wants an answer to be; none fails the call.
template <class T> AnyPublisher<T, Error> answer(const std::optional<T>& value) {
    // Only a missing value fails. A response that is present but holds an empty list is still
    // delivered as a success, so a test can tell "nothing found" from "call failed".
    if (!value)
        return Fail<T>(Error(APIError::timeout()));
    // Just cannot fail, so its failure type has to be changed to Error to fit the return type. The
    // template keyword is needed because the expression depends on T; without it the < would be
    // parsed as less-than.
    return Just(*value).template setFailureType<Error>();
}

// The overrides are const because the protocol's methods are, so the logs they write to are
// mutable. The answers are not: only the test changes them, through a non-const fake. The logs
// have no lock, so calls and reads must not overlap on different threads.
struct FakeAccountsApi final : VeslApiAccountsProtocol {
    // Answers.
    std::optional<AccountsResponse> accounts;
    // Given for whatever id is asked for; a test that cares about the id checks getAccountCalls.
    std::optional<Account> account;
    std::optional<ContovistaAccountsResponse> contovistaAccounts;
    std::optional<PositionsCount> positionsCount;
    std::optional<CurrencyEligibleAccountsResponse> currencyEligibleAccounts;
    std::optional<RetirementLimitsResponse> retirementLimits;
    std::optional<CombinedAssetsResponse> combinedAssets;
    // Serves getCustodyAccountAssetTrends only. getPositionAssetTrends has the same response type
    // but fails even when this is set.
    std::optional<AssetTrendsResponse> assetTrends;

    // Calls, oldest first.
    mutable std::vector<bool> getAccountsCalls;
    mutable std::vector<std::string> getAccountCalls;
    // A plain count, as this call has no arguments to keep.
    mutable int getContovistaAccountsCalls = 0;
    // Custody account id, security id and trading currency, in that order. All three are strings,
    // so the compiler does not notice if two are swapped.
    mutable std::vector<std::tuple<std::string, std::string, std::string>> getPositionsCountCalls;
    mutable std::vector<std::string> getCurrencyEligibleAccountsCalls;
    mutable std::vector<std::string> getRetirementLimitsCalls;
    // The query items in the order they were passed, with the reload flag. Comparing whole vectors
    // therefore also checks the order of the items.
    mutable std::vector<std::pair<std::vector<URLQueryItem>, bool>> getCombinedAssetsCalls;
    mutable std::vector<std::pair<std::string, AssetTrendsRequest::Duration>>
        getCustodyAccountAssetTrendsCalls;
    /// Every other call, by name.
    mutable std::vector<std::string> otherCalls;

    // Empties the logs but keeps the answers, so a test can do its set-up calls, reset, and then
    // count only the calls that follow. A test that needs a call to fail must clear that answer
    // itself. A newly added log has to be cleared here too, or its entries carry over into the
    // next count.
    void resetCalls() {
        getAccountsCalls.clear();
        getAccountCalls.clear();
        getContovistaAccountsCalls = 0;
        getPositionsCountCalls.clear();
        getCurrencyEligibleAccountsCalls.clear();
        getRetirementLimitsCalls.clear();
        getCombinedAssetsCalls.clear();
        getCustodyAccountAssetTrendsCalls.clear();
        otherCalls.clear();
    }

    // There is no server configuration behind the fake, so callers get a null pointer.
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<AccountsResponse, Error> getAccounts(bool reload) const override {
        // Logged before the answer is looked up, so a call that fails for want of an answer is
        // counted as well.
        getAccountsCalls.push_back(reload);
        // The optional is read at this moment: an answer set later applies to the next call, not
        // to a publisher already handed out.
        return answer(accounts);
    }
    AnyPublisher<Account, Error> getAccount(std::string accountId) const override {
        getAccountCalls.push_back(accountId);
        return answer(account);
    }
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override {
        ++getContovistaAccountsCalls;
        return answer(contovistaAccounts);
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string accountId) const override {
        getRetirementLimitsCalls.push_back(accountId);
        return answer(retirementLimits);
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string custodyAccountId,
                                                          std::string securityId,
                                                          std::string tradingCurrency) const override {
        getPositionsCountCalls.emplace_back(custodyAccountId, securityId, tradingCurrency);
        return answer(positionsCount);
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string currency) const override {
        getCurrencyEligibleAccountsCalls.push_back(currency);
        return answer(currencyEligibleAccounts);
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem> queryItems,
                                                                  bool reload) const override {
        // The items are moved into the log, so queryItems must not be read after this line.
        getCombinedAssetsCalls.emplace_back(std::move(queryItems), reload);
        return answer(combinedAssets);
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string accountId,
                                 AssetTrendsRequest::Duration duration) const override {
        getCustodyAccountAssetTrendsCalls.emplace_back(accountId, duration);
        return answer(assetTrends);
    }

    // The shared path for calls without an answer field. T appears only in the return type and
    // cannot be deduced, so each caller names it. To make such a call answerable, give it an
    // optional, a log and a line in resetCalls, and return answer() in place of this.
    template <class T> AnyPublisher<T, Error> unanswered(const char* name) const {
        // The name is a hand-written literal, so renaming a method does not change what tests find
        // in otherCalls.
        otherCalls.emplace_back(name);
        return Fail<T>(Error(APIError::timeout()));
    }
    // From here on the parameters are unnamed because their values are dropped; otherCalls shows
    // that a call was made and in which order, but not with what.
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string,
                                                                                Stock) const override {
        return unanswered<CustodyAccountDetailsResponse>("getCustodyAccountDetails");
    }
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string,
                                                                             Stock) const override {
        return unanswered<AccountPositionsResponse>("getCustodyAccountPositions");
    }
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string,
                                                                      std::string) const override {
        return unanswered<PositionBookingsResponse>("getPositionBookings");
    }
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const override {
        return unanswered<CustodyAccountPerformanceResponse>("getCustodyAccountPerformance");
    }
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters&) const override {
        return unanswered<PerformanceResponse>("getPositionPerformance");
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const override {
        return unanswered<AssetTrendsResponse>("getPositionAssetTrends");
    }
    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters&) const override {
        return unanswered<TransactionGroupsResponse>("getTransactions");
    }
    AnyPublisher<ScheduledBookingsResponse, Error> getScheduledBookings(std::string) const override {
        return unanswered<ScheduledBookingsResponse>("getScheduledBookings");
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        return unanswered<AccountCategoriesResponse>("getAccountCategories");
    }
    AnyPublisher<Account, Error> updateAccountCategory(std::string,
                                                       std::optional<std::string>) const override {
        // Fails even when account is set, although both deal in an Account.
        return unanswered<Account>("updateAccountCategory");
    }
    AnyPublisher<AccountConditionsResponse, Error> getAccountConditions(std::string) const override {
        return unanswered<AccountConditionsResponse>("getAccountConditions");
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string, const AccountTransactionsSearchRequest&) const override {
        return unanswered<AccountTransactionsSearchResponse>("searchTransactions");
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string) const override {
        return unanswered<IndexStateResponseBody>("getTransactionsSearchIndexState");
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string) const override {
        // The result carries no data, yet the call still fails like the others and does not count
        // as done.
        return unanswered<Void>("rebuildTransactionsSearchIndex");
    }
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override {
        return unanswered<MultiBankingAccountsResponse>("getMultiBankingAccounts");
    }
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string) const override {
        return unanswered<SingleCreditsResponse>("getSingleCredits");
    }
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters&) const override {
        return unanswered<CreditPositionDetailResponse>("getCreditPositionDetail");
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters&) const override {
        return unanswered<CreditAmortisationConditionsResponse>("getCreditAmortisationConditions");
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string, std::string) const override {
        return unanswered<MortgagePositionsWithTranchesResponse>("getMortgagePositionsWithTranches");
    }
};

} // namespace hvk::accountstest
