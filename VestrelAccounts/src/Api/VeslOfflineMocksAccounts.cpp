#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"

#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "di/Container.h"
#include "reactive/Sources.h"

namespace hvk {

namespace {

// The accounts answers fail a missing file with 404 also under a test run.
const Environment noEnvironment = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
};

} // namespace

std::vector<std::filesystem::path> accountsBundleCandidates() {
    const auto& resources = Bundle::main().resourcePath();
    return {resources, std::filesystem::path(HVK_ACCOUNTS_RESOURCE_DIR), resources.parent_path()};
}

Bundle findAccountsBundle(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& folder : candidates) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            continue;
        if (auto bundle = Bundle::at(folder / VeslOfflineMocksAccounts::bundleName))
            return *bundle;
    }
    fatalError("unable to find bundle named VestrelSDK_VestrelAccounts");
}

const Bundle& accountsResourcesBundle() {
    static const Bundle bundle = findAccountsBundle(accountsBundleCandidates());
    return bundle;
}

VeslOfflineMocksAccounts::VeslOfflineMocksAccounts()
    : VeslOfflineMocksAccounts(Container::shared().resolve<ServerConfig>()) {}

VeslOfflineMocksAccounts::VeslOfflineMocksAccounts(std::shared_ptr<ServerConfig> serverConfig,
                                                   std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle)) {}

const Bundle& VeslOfflineMocksAccounts::bundle() const {
    return bundle_ ? *bundle_ : accountsResourcesBundle();
}

template <class T> AnyPublisher<T, Error> VeslOfflineMocksAccounts::answer(std::string_view file) const {
    return mockPublisher<T>(bundle(), file, noEnvironment);
}

AnyPublisher<AccountsResponse, Error> VeslOfflineMocksAccounts::getAccounts(bool) const {
    return answer<AccountsResponse>(answerFile("getAccounts"));
}

AnyPublisher<Account, Error> VeslOfflineMocksAccounts::getAccount(std::string) const {
    return answer<Account>(answerFile("getAccount"));
}

AnyPublisher<ContovistaAccountsResponse, Error> VeslOfflineMocksAccounts::getContovistaAccounts() const {
    return answer<ContovistaAccountsResponse>(answerFile("getContovistaAccounts"));
}

AnyPublisher<CustodyAccountDetailsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountDetails(std::string, Stock) const {
    return answer<CustodyAccountDetailsResponse>(answerFile("getCustodyAccountDetails"));
}

AnyPublisher<AccountPositionsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountPositions(std::string, Stock) const {
    return answer<AccountPositionsResponse>(answerFile("getCustodyAccountPositions"));
}

AnyPublisher<PositionBookingsResponse, Error>
VeslOfflineMocksAccounts::getPositionBookings(std::string, std::string) const {
    return answer<PositionBookingsResponse>(answerFile("getPositionBookings"));
}

AnyPublisher<CustodyAccountPerformanceResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const {
    return answer<CustodyAccountPerformanceResponse>(answerFile("getCustodyAccountPerformance"));
}

AnyPublisher<PerformanceResponse, Error>
VeslOfflineMocksAccounts::getPositionPerformance(const PositionPerformanceRequestParameters&) const {
    return answer<PerformanceResponse>(answerFile("getPositionPerformance"));
}

AnyPublisher<RetirementLimitsResponse, Error>
VeslOfflineMocksAccounts::getRetirementLimits(std::string) const {
    return answer<RetirementLimitsResponse>(answerFile("getRetirementLimits"));
}

AnyPublisher<PositionsCount, Error> VeslOfflineMocksAccounts::getPositionsCount(std::string, std::string,
                                                                                std::string) const {
    return answer<PositionsCount>(answerFile("getPositionsCount"));
}

AnyPublisher<AssetTrendsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountAssetTrends(std::string, AssetTrendsRequest::Duration) const {
    return answer<AssetTrendsResponse>(answerFile("getCustodyAccountAssetTrends"));
}

AnyPublisher<AssetTrendsResponse, Error>
VeslOfflineMocksAccounts::getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const {
    return answer<AssetTrendsResponse>(answerFile("getPositionAssetTrends"));
}

AnyPublisher<TransactionGroupsResponse, Error>
VeslOfflineMocksAccounts::getTransactions(const TransactionsParameters&) const {
    return answer<TransactionGroupsResponse>(answerFile("getTransactions"));
}

AnyPublisher<ScheduledBookingsResponse, Error>
VeslOfflineMocksAccounts::getScheduledBookings(std::string) const {
    return answer<ScheduledBookingsResponse>(answerFile("getScheduledBookings"));
}

AnyPublisher<AccountCategoriesResponse, Error> VeslOfflineMocksAccounts::getAccountCategories() const {
    return answer<AccountCategoriesResponse>(answerFile("getAccountCategories"));
}

AnyPublisher<Account, Error>
VeslOfflineMocksAccounts::updateAccountCategory(std::string, std::optional<std::string>) const {
    return answer<Account>(answerFile("updateAccountCategory"));
}

AnyPublisher<AccountConditionsResponse, Error>
VeslOfflineMocksAccounts::getAccountConditions(std::string) const {
    return answer<AccountConditionsResponse>(answerFile("getAccountConditions"));
}

AnyPublisher<CurrencyEligibleAccountsResponse, Error>
VeslOfflineMocksAccounts::getCurrencyEligibleAccounts(std::string) const {
    return answer<CurrencyEligibleAccountsResponse>(answerFile("getCurrencyEligibleAccounts"));
}

AnyPublisher<AccountTransactionsSearchResponse, Error>
VeslOfflineMocksAccounts::searchTransactions(std::string, const AccountTransactionsSearchRequest&) const {
    return answer<AccountTransactionsSearchResponse>(answerFile("searchTransactions"));
}

AnyPublisher<IndexStateResponseBody, Error>
VeslOfflineMocksAccounts::getTransactionsSearchIndexState(std::string) const {
    return Just(IndexStateResponseBody{true}).setFailureType<Error>();
}

AnyPublisher<Void, Error> VeslOfflineMocksAccounts::rebuildTransactionsSearchIndex(std::string) const {
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<MultiBankingAccountsResponse, Error> VeslOfflineMocksAccounts::getMultiBankingAccounts() const {
    return answer<MultiBankingAccountsResponse>(answerFile("getMultiBankingAccounts"));
}

AnyPublisher<SingleCreditsResponse, Error> VeslOfflineMocksAccounts::getSingleCredits(std::string) const {
    return answer<SingleCreditsResponse>(answerFile("getSingleCredits"));
}

AnyPublisher<CreditPositionDetailResponse, Error>
VeslOfflineMocksAccounts::getCreditPositionDetail(const CreditPositionDetailParameters&) const {
    return answer<CreditPositionDetailResponse>(answerFile("getCreditPositionDetail"));
}

AnyPublisher<CreditAmortisationConditionsResponse, Error>
VeslOfflineMocksAccounts::getCreditAmortisationConditions(
    const CreditAmortisationConditionsParameters&) const {
    return answer<CreditAmortisationConditionsResponse>(answerFile("getCreditAmortisationConditions"));
}

AnyPublisher<CombinedAssetsResponse, Error>
VeslOfflineMocksAccounts::getCombinedAssets(std::vector<URLQueryItem>, bool) const {
    return answer<CombinedAssetsResponse>(answerFile("getCombinedAssets"));
}

AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
VeslOfflineMocksAccounts::getMortgagePositionsWithTranches(std::string, std::string) const {
    return answer<MortgagePositionsWithTranchesResponse>(answerFile("getMortgagePositionsWithTranches"));
}

} // namespace hvk
