/*
 * Answers URLs addressed to one host with a view or a data publisher, wrapped in a
 * ModularResponse. The last path component picks the branch, and the std::any argument carries
 * that branch's input, whose exact type is a contract with the caller. Data branches go through
 * one shared API client, taken from the container on first use, so the client has to be registered
 * before then. A missing mandatory input ends in nullopt, while an unrecognised route ends in the
 * overview.
 */
#include "VestrelAccounts/AccountsModule.h"

#include "Module/ModuleSearchEntries.h"
#include "VestrelAccounts/Api/VeslApiAccounts.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/FinancialOverview/AssetsView.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Module/AccountDetailRoute.h"
#include "VestrelAccounts/Module/AccountSliderViews.h"
#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/ApiClientRegistration.h"
#include "VestrelCore/UI/LazyView.h"
#include "di/Container.h"

#include <mutex>
#include <string>
#include <tuple>

namespace hvk {

namespace {

using AccountList = std::vector<std::shared_ptr<const AccountProtocol>>;

/// The route within the host is its last path component, whatever comes before it.
std::string routeName(const URL& url) {
    // A path of "/a/b/detail" gives "detail"; a bare "/" counts as no route and so leads to the
    // overview.
    auto last = url.lastPathComponent();
    return last == "/" ? std::string() : last;
}

// The pointer form of any_cast gives null for an empty any or another type instead of throwing.
// The match is exact: text stored as const char* is not found as std::string.
template <class T> const T* dataOf(const std::any& data) {
    return std::any_cast<T>(&data);
}

AnyPublisher<AccountList, Error> accountsList(bool reload) {
    return AccountsModule::apiClient()->getAccounts(reload).map(
        [](const AccountsResponse& response) -> AccountList { return response.accounts(); });
}

ModularResponse overview() {
    return ModularResponse::makeView([] { return AssetsView{}; });
}

} // namespace

// Resolves once and keeps the result for the life of the process, so a registration made after the
// first call has no effect here. If resolving throws, call_once leaves the flag unset and the next
// call tries again.
std::shared_ptr<VeslApiAccountsProtocol> AccountsModule::apiClient() {
    static std::once_flag once;
    static std::shared_ptr<VeslApiAccountsProtocol> client;
    std::call_once(once, [] { client = Container::shared().resolve<VeslApiAccountsProtocol>(); });
    return client;
}

bool AccountsModule::canHandle(const URL& url, const std::any&) {
    // The host is optional, so a URL without one is refused before the value is read. The
    // comparison is exact, including case.
    const auto urlHost = url.host();
    return urlHost && *urlHost == host;
}

std::optional<ModularResponse> AccountsModule::response(const URL& url, const std::any& data) {
    if (!canHandle(url, data))
        return std::nullopt;
    const auto route = routeName(url);
    if (route == "edit") {
        const auto* contractId = dataOf<std::string>(data);
        if (!contractId)
            return std::nullopt;
        // The id is copied into the builder because the pointer leads into the caller's any, which
        // may be gone by the time the view is built.
        return ModularResponse::makeView(
            [contractId = *contractId] { return accounts_module::accountSliderEditorView(contractId); });
    }
    if (route == "slider") {
        const auto* contractId = dataOf<std::string>(data);
        if (!contractId)
            return std::nullopt;
        return ModularResponse::makeView(
            [contractId = *contractId] { return accounts_module::accountSliderView(contractId); });
    }
    if (route == "data") {
        // The flag is optional: no bool in the data means a load without reload, the same as an
        // explicit false.
        const auto* reload = dataOf<bool>(data);
        return ModularResponse::makeData(accountsList(reload && *reload));
    }
    if (route == "detail")
        return accounts_module::accountDetailResponse(url, AppCore::shared().financialOverviewType.value());
    // Two payload types share this route: without an id the whole account list is published, with
    // an id a single account. Callers have to expect the one that matches what they passed.
    if (route == "detailData") {
        const auto* accountId = dataOf<std::string>(data);
        if (!accountId)
            return ModularResponse::makeData(accountsList(false));
        return ModularResponse::makeData(
            apiClient()
                ->getAccount(*accountId)
                .map([](const Account& account) -> std::shared_ptr<const AccountProtocol> {
                    // Copies the account to the heap so that the payload is a pointer to the
                    // protocol type, like the elements of the list.
                    return std::make_shared<const Account>(account);
                }));
    }
    if (route == "accountsResponseData") {
        const auto* reload = dataOf<bool>(data);
        return ModularResponse::makeData(
            apiClient()
                ->getAccounts(reload && *reload)
                .map([](const AccountsResponse& response) -> std::shared_ptr<const AccountsResponseProtocol> {
                    return std::make_shared<const AccountsResponse>(response);
                }));
    }
    if (route == "contovistaData")
        return ModularResponse::makeData(apiClient()->getContovistaAccounts().map(
            [](const ContovistaAccountsResponse& response) { return response.accounts; }));
    if (route == "positionsCountData") {
        using Triple = std::tuple<std::string, std::string, std::string>;
        const auto* ids = dataOf<Triple>(data);
        if (!ids)
            return std::nullopt;
        const auto& [custodyAccountId, securityId, tradingCurrency] = *ids;
        return ModularResponse::makeData(
            apiClient()->getPositionsCount(custodyAccountId, securityId, tradingCurrency));
    }
    if (route == "currencyAccounts") {
        // A missing currency does not refuse the route, unlike the ids of the neighbouring
        // branches; an empty string is passed on.
        const auto* currency = dataOf<std::string>(data);
        return ModularResponse::makeData(
            apiClient()->getCurrencyEligibleAccounts(currency ? *currency : std::string()));
    }
    if (route == "retirementLimits") {
        const auto* accountId = dataOf<std::string>(data);
        if (!accountId)
            return std::nullopt;
        return ModularResponse::makeData(apiClient()->getRetirementLimits(*accountId));
    }
    if (route == "transactionDetails") {
        const auto* transaction = dataOf<Transaction>(data);
        if (!transaction)
            return std::nullopt;
        // Each nested lambda holds its own copy of the transaction, so the lazy view and the view
        // model factory can run later, independently of the caller's data.
        return ModularResponse::makeView([transaction = *transaction] {
            return LazyView([transaction] {
                return TransactionDetailsView(
                    [transaction] { return std::make_shared<TransactionDetailsViewModel>(transaction); });
            });
        });
    }
    // "custody" and every other component, also an empty one.
    return overview();
}

SearchPublisher AccountsModule::search(std::string_view text,
                                       const std::optional<SearchModel::Result::Context>& context) {
    return filterResults(text, context, accounts_module::searchEntries());
}

void AccountsModule::registerDependencies() {
    registerApiClient<VeslApiAccountsProtocol, VeslApiAccounts, VeslOfflineMocksAccounts>();
}

} // namespace hvk
