/*
 * Turns each typed API call into a deferred request: a method packs its arguments into a lambda,
 * and the inherited request helper is given that lambda together with the answer type to produce.
 * The lambda receives the base URL and leaves paths, queries and bodies to AccountsRequests, so
 * this class knows which answer belongs to which endpoint but not how the endpoint is spelled.
 * Arguments are captured by value because the lambda may outlive the call. The methods are const
 * and change no member.
 */
#include "VestrelAccounts/Api/VeslApiAccounts.h"

#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelAccounts/Api/AccountsRequests.h"

namespace hvk {

// Takes over the configuration of an existing client by copying it into the base class; nothing is
// added to it here.
VeslApiAccounts::VeslApiAccounts(const VeslApi& api)
    : VeslApi(api) {}

// The template argument names the answer type and is not checked against the endpoint, so a new
// method has to pair the two correctly itself.
AnyPublisher<AccountsResponse, Error> VeslApiAccounts::getAccounts(bool reload) const {
    return currentVersionRequest<AccountsResponse>(
        [reload](const URL& base) { return AccountsRequests::accounts(base, reload); });
}

// Takes the id by value and moves it into the lambda, so a caller passing a temporary pays for no
// extra copy. The builder then sees a string view of the captured string, which lives as long as
// the lambda.
AnyPublisher<Account, Error> VeslApiAccounts::getAccount(std::string accountId) const {
    return currentVersionRequest<Account>([accountId = std::move(accountId)](const URL& base) {
        return AccountsRequests::account(base, accountId);
    });
}

AnyPublisher<ContovistaAccountsResponse, Error> VeslApiAccounts::getContovistaAccounts() const {
    return currentVersionRequest<ContovistaAccountsResponse>(
        [](const URL& base) { return AccountsRequests::contovistaAccounts(base); });
}

// The stock filter is a plain value and is captured as it is, next to the moved id. Details and
// positions take the same arguments and differ in builder and answer type, so keep both in step
// when one changes.
AnyPublisher<CustodyAccountDetailsResponse, Error>
VeslApiAccounts::getCustodyAccountDetails(std::string custodyAccountId, Stock stock) const {
    return currentVersionRequest<CustodyAccountDetailsResponse>(
        [custodyAccountId = std::move(custodyAccountId), stock](const URL& base) {
            return AccountsRequests::custodyAccountDetails(base, custodyAccountId, stock);
        });
}

AnyPublisher<AccountPositionsResponse, Error>
VeslApiAccounts::getCustodyAccountPositions(std::string custodyAccountId, Stock stock) const {
    return currentVersionRequest<AccountPositionsResponse>(
        [custodyAccountId = std::move(custodyAccountId), stock](const URL& base) {
            return AccountsRequests::custodyAccountPositions(base, custodyAccountId, stock);
        });
}

AnyPublisher<PositionBookingsResponse, Error>
VeslApiAccounts::getPositionBookings(std::string custodyAccountId, std::string positionId) const {
    // Both ids are moved under their own names; inside the lambda these names mean the captured
    // copies, no longer the emptied parameters.
    return currentVersionRequest<PositionBookingsResponse>(
        [custodyAccountId = std::move(custodyAccountId),
         positionId = std::move(positionId)](const URL& base) {
            return AccountsRequests::positionBookings(base, custodyAccountId, positionId);
        });
}

AnyPublisher<CustodyAccountPerformanceResponse, Error>
VeslApiAccounts::getCustodyAccountPerformance(const AccountPerformanceRequestParameters& parameters) const {
    // Captures the whole parameter struct, since the reference may not be valid later. Duration
    // and start date are passed on unresolved; the builder decides that a start date takes
    // precedence.
    return currentVersionRequest<CustodyAccountPerformanceResponse>([parameters](const URL& base) {
        return AccountsRequests::custodyAccountPerformance(base, parameters.accountId, parameters.duration,
                                                           parameters.startDate);
    });
}

// Works like the account version but needs two ids and answers with another type,
// PerformanceResponse, so the two results are not interchangeable.
AnyPublisher<PerformanceResponse, Error>
VeslApiAccounts::getPositionPerformance(const PositionPerformanceRequestParameters& parameters) const {
    return currentVersionRequest<PerformanceResponse>([parameters](const URL& base) {
        return AccountsRequests::positionPerformance(base, parameters.custodyAccountId, parameters.positionId,
                                                     parameters.duration, parameters.startDate);
    });
}

AnyPublisher<RetirementLimitsResponse, Error>
VeslApiAccounts::getRetirementLimits(std::string accountId) const {
    return currentVersionRequest<RetirementLimitsResponse>(
        [accountId = std::move(accountId)](const URL& base) {
            return AccountsRequests::retirementLimits(base, accountId);
        });
}

// The arguments keep the order account, security, currency through to the builder. The module's
// route unpacks its tuple in that same order, so a change here has to be carried through there
// too.
AnyPublisher<PositionsCount, Error> VeslApiAccounts::getPositionsCount(std::string custodyAccountId,
                                                                       std::string securityId,
                                                                       std::string tradingCurrency) const {
    return currentVersionRequest<PositionsCount>(
        [custodyAccountId = std::move(custodyAccountId), securityId = std::move(securityId),
         tradingCurrency = std::move(tradingCurrency)](const URL& base) {
            return AccountsRequests::positionsCount(base, custodyAccountId, securityId, tradingCurrency);
        });
}

// Answers with the same type as the position trends below, so code that draws one can draw the
// other.
AnyPublisher<AssetTrendsResponse, Error>
VeslApiAccounts::getCustodyAccountAssetTrends(std::string accountId,
                                              AssetTrendsRequest::Duration duration) const {
    return currentVersionRequest<AssetTrendsResponse>(
        [accountId = std::move(accountId), duration](const URL& base) {
            return AccountsRequests::custodyAccountAssetTrends(base, accountId, duration);
        });
}

AnyPublisher<AssetTrendsResponse, Error>
VeslApiAccounts::getPositionAssetTrends(const PositionAssetTrendsRequestParameters& parameters) const {
    return currentVersionRequest<AssetTrendsResponse>([parameters](const URL& base) {
        return AccountsRequests::positionAssetTrends(base, parameters.custodyAccountId, parameters.positionId,
                                                     parameters.duration);
    });
}

// Period, limits and status come in one struct. The builder takes groupsWithDetails before limit,
// and as both are integers, an accidental swap would not be reported by the compiler.
AnyPublisher<TransactionGroupsResponse, Error>
VeslApiAccounts::getTransactions(const TransactionsParameters& parameters) const {
    return currentVersionRequest<TransactionGroupsResponse>([parameters](const URL& base) {
        return AccountsRequests::transactions(base, parameters.accountId, parameters.timePeriod,
                                              parameters.groupsWithDetails, parameters.limit,
                                              parameters.status);
    });
}

AnyPublisher<ScheduledBookingsResponse, Error>
VeslApiAccounts::getScheduledBookings(std::string accountId) const {
    return currentVersionRequest<ScheduledBookingsResponse>(
        [accountId = std::move(accountId)](const URL& base) {
            return AccountsRequests::scheduledBookings(base, accountId);
        });
}

AnyPublisher<AccountCategoriesResponse, Error> VeslApiAccounts::getAccountCategories() const {
    return currentVersionRequest<AccountCategoriesResponse>(
        [](const URL& base) { return AccountsRequests::accountCategories(base); });
}

// The lambda is not mutable, so its categoryId is const and gets copied into the builder's
// by-value parameter on each run. This lets the lambda run more than once with the same category.
// The answer is a single Account, not the list.
AnyPublisher<Account, Error>
VeslApiAccounts::updateAccountCategory(std::string accountId, std::optional<std::string> categoryId) const {
    return currentVersionRequest<Account>(
        [accountId = std::move(accountId), categoryId = std::move(categoryId)](const URL& base) {
            return AccountsRequests::updateAccountCategory(base, accountId, categoryId);
        });
}

AnyPublisher<AccountConditionsResponse, Error>
VeslApiAccounts::getAccountConditions(std::string accountId) const {
    return currentVersionRequest<AccountConditionsResponse>(
        [accountId = std::move(accountId)](const URL& base) {
            return AccountsRequests::accountConditions(base, accountId);
        });
}

// The currency may be empty: the module's currencyAccounts route passes an empty string when it
// was given none. It is handed on without a check here.
AnyPublisher<CurrencyEligibleAccountsResponse, Error>
VeslApiAccounts::getCurrencyEligibleAccounts(std::string currency) const {
    return currentVersionRequest<CurrencyEligibleAccountsResponse>(
        [currency = std::move(currency)](const URL& base) {
            return AccountsRequests::currencyEligibleAccounts(base, currency);
        });
}

// The search request is copied whole, so later changes to the caller's object do not affect a
// search already set up.
AnyPublisher<AccountTransactionsSearchResponse, Error>
VeslApiAccounts::searchTransactions(std::string accountId,
                                    const AccountTransactionsSearchRequest& request) const {
    return currentVersionRequest<AccountTransactionsSearchResponse>(
        [accountId = std::move(accountId), request](const URL& base) {
            return AccountsRequests::searchTransactions(base, accountId, request);
        });
}

AnyPublisher<IndexStateResponseBody, Error>
VeslApiAccounts::getTransactionsSearchIndexState(std::string accountId) const {
    return currentVersionRequest<IndexStateResponseBody>([accountId = std::move(accountId)](const URL& base) {
        return AccountsRequests::transactionsSearchIndexState(base, accountId);
    });
}

// Uses the variant without an answer type, so subscribers learn about success or failure but get
// no index state. That state comes from getTransactionsSearchIndexState.
AnyPublisher<Void, Error> VeslApiAccounts::rebuildTransactionsSearchIndex(std::string accountId) const {
    return currentVersionVoidRequest([accountId = std::move(accountId)](const URL& base) {
        return AccountsRequests::rebuildTransactionsSearchIndex(base, accountId);
    });
}

// The one call here that uses version2Request, as the builder expects the version 2 base.
// Switching it to the current-version helper would compile but build the path on another base.
AnyPublisher<MultiBankingAccountsResponse, Error> VeslApiAccounts::getMultiBankingAccounts() const {
    return version2Request<MultiBankingAccountsResponse>(
        [](const URL& base) { return AccountsRequests::multiBankingAccounts(base); });
}

// An empty id makes the builder throw when the lambda runs, not when it is created, so no check is
// needed at this point. The same holds for the credit and mortgage calls below.
AnyPublisher<SingleCreditsResponse, Error> VeslApiAccounts::getSingleCredits(std::string liabilityId) const {
    return currentVersionRequest<SingleCreditsResponse>(
        [liabilityId = std::move(liabilityId)](const URL& base) {
            return AccountsRequests::singleCredits(base, liabilityId);
        });
}

// The struct names the four ids, which guards against the mix-ups that four string arguments in a
// row would invite. The order still matters in the builder call: liability, credit, position,
// account.
AnyPublisher<CreditPositionDetailResponse, Error>
VeslApiAccounts::getCreditPositionDetail(const CreditPositionDetailParameters& parameters) const {
    return currentVersionRequest<CreditPositionDetailResponse>([parameters](const URL& base) {
        return AccountsRequests::creditPositionDetail(base, parameters.id, parameters.creditId,
                                                      parameters.creditPositionId, parameters.accountId);
    });
}

AnyPublisher<CreditAmortisationConditionsResponse, Error> VeslApiAccounts::getCreditAmortisationConditions(
    const CreditAmortisationConditionsParameters& parameters) const {
    return currentVersionRequest<CreditAmortisationConditionsResponse>([parameters](const URL& base) {
        return AccountsRequests::creditAmortisationConditions(base, parameters.id, parameters.creditId,
                                                              parameters.creditPositionId);
    });
}

// The query items are moved into the lambda and passed on by reference, so they stay intact if it
// runs again. An empty vector asks for the assets without a query.
AnyPublisher<CombinedAssetsResponse, Error>
VeslApiAccounts::getCombinedAssets(std::vector<URLQueryItem> queryItems, bool reload) const {
    return currentVersionRequest<CombinedAssetsResponse>(
        [queryItems = std::move(queryItems), reload](const URL& base) {
            return AccountsRequests::combinedAssets(base, queryItems, reload);
        });
}

// The first id is the liability and the second the credit, both plain strings, so the order at the
// call site decides which path segment each one fills.
AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
VeslApiAccounts::getMortgagePositionsWithTranches(std::string id, std::string creditId) const {
    return currentVersionRequest<MortgagePositionsWithTranchesResponse>(
        [id = std::move(id), creditId = std::move(creditId)](const URL& base) {
            return AccountsRequests::mortgagePositionsWithTranches(base, id, creditId);
        });
}

} // namespace hvk
