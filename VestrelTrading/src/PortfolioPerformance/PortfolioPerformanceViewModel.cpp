/*
 * Loads the accounts response and the portfolios list through two separate providers, joins them
 * by portfolio id and keeps the result as fields that the grouping and error queries read. A call
 * to loadData starts both loads; once both have an output, one combined sink writes the accounts,
 * the main owner's id and the two portfolio flags together. The queries store nothing: they
 * compute from the last written fields on each call. The loading flags arrive by their own
 * subscriptions and matter only to showError.
 */
#include "VestrelTrading/PortfolioPerformance/PortfolioPerformanceViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace hvk {

namespace {

using PerformanceModel = PortfolioPerformanceViewModel;

// Both providers get the same settings: no delay, no debounce, no retry, and one scheduler, which
// observeLoading later reads back from the configuration.
template <class P> typename P::Configuration performanceLoadConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

// The flag is boxed as a bool in std::any, so the code that handles the route has to cast to
// exactly bool.
AnyPublisher<std::shared_ptr<const AccountsResponseProtocol>, Error> appAccountsResponse(bool reload) {
    return loading::routePublisher<std::shared_ptr<const AccountsResponseProtocol>>(
        DataURL::Accounts::accountsResponseData(), std::any(reload));
}

AnyPublisher<PortfoliosResponse, Error> appPortfolios() {
    // Resolved at every load, so a client registered later (another back-end) is the one asked.
    return Container::shared().resolve<VeslApiTradingProtocol>()->portfolios();
}

// Compares with Portfolio's own ==, not by id, and keeps the order of first appearance. Accounts
// holding A, none, A and B give [A, B].
std::vector<Portfolio> distinctPortfoliosOf(const PerformanceModel::Accounts& accounts) {
    std::vector<Portfolio> distinct;
    for (const auto& account : accounts)
        if (auto portfolio = account->portfolio();
            portfolio && std::find(distinct.begin(), distinct.end(), *portfolio) == distinct.end())
            distinct.push_back(std::move(*portfolio));
    return distinct;
}

} // namespace

// The providers start as null because their load functions depend on the defaults filled in first.
// Both must be set before the two observe calls, which dereference them.
PerformanceModel::PortfolioPerformanceViewModel(Services services)
    : accountsResponseProvider(this, nullptr)
    , portfoliosProvider(this, nullptr) {
    // Only the services left empty are filled, so a caller can replace one source and keep the
    // app's others.
    if (!services.accounts)
        services.accounts = appAccountsResponse;
    if (!services.portfolios)
        services.portfolios = appPortfolios;
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    // The loader captures a copy of the load function and not this, so it needs nothing from the
    // view model once made.
    accountsResponseProvider = std::make_shared<AccountsResponseProvider>(
        performanceLoadConfiguration<AccountsResponseProvider>(services.scheduler),
        [load = services.accounts](const bool& reload) { return load(reload); });
    portfoliosProvider = std::make_shared<PortfoliosProvider>(
        performanceLoadConfiguration<PortfoliosProvider>(services.scheduler),
        [load = services.portfolios](const Void&) { return load(); });
    observeResponses();
    observeLoading();
}

// Subscriptions end before the fields go, because the sinks write to those fields through this.
PerformanceModel::~PortfolioPerformanceViewModel() {
    cancellables.clear();
}

// Gives one account for each input account, in the same order. The listed portfolio with the same
// id replaces the account's own; without a match the account is passed an empty one. With p1 and
// p2 listed, accounts holding p1, p9 and none come out with the listed p1, none and none.
PerformanceModel::Accounts
PerformanceModel::accountsWithPortfolios(const Accounts& accounts, const std::vector<Portfolio>& portfolios) {
    Accounts matched;
    matched.reserve(accounts.size());
    for (const auto& account : accounts) {
        std::optional<Portfolio> entry;
        if (const auto own = account->portfolio()) {
            const auto found =
                std::find_if(portfolios.begin(), portfolios.end(),
                             [&](const Portfolio& candidate) { return candidate.id == own->id; });
            if (found != portfolios.end())
                entry = *found;
        }
        matched.push_back(account->withPortfolio(entry));
    }
    return matched;
}

// Decides by whole groups: one custody account keeps the other accounts of its portfolio too,
// while a group without one is dropped. The result follows the order of the groups, which need not
// be that of the input.
PerformanceModel::Accounts PerformanceModel::custodyPortfolioAccounts(const Accounts& accounts) {
    Accounts kept;
    for (const auto& group : groupedByPortfolio(accounts))
        if (std::any_of(group.begin(), group.end(),
                        [](const Account& account) { return account->isCustody(); }))
            kept.insert(kept.end(), group.begin(), group.end());
    return kept;
}

void PerformanceModel::observeResponses() {
    accountsResponseProvider.value()
        ->output.publisher()
        .combineLatest(portfoliosProvider.value()->output.publisher())
        .sink([this, alive = lifetime()](const auto& outputs) {
            // The token is tested before any use of this, since a delivery may arrive after the
            // model is gone.
            if (alive.expired())
                return;
            const auto& [accountsResponse, portfoliosResponse] = outputs;
            // Either output may still be unset, and the accounts response is a pointer inside an
            // optional, so both layers are tested. Until both sides are there, the fields keep
            // their earlier values.
            if (!accountsResponse || !*accountsResponse || !portfoliosResponse)
                return;
            const auto& response = **accountsResponse;
            const auto& portfolios = portfoliosResponse->portfolios;
            // The join has to come first: the custody filter groups by the portfolios that the
            // join attached.
            accounts = custodyPortfolioAccounts(accountsWithPortfolios(response.accounts(), portfolios));
            mainAccountOwnerId = std::optional(response.mainAccountOwnerId());
            // Counts the accounts just written, so it must follow that assignment. A count of 0
            // sets noPortfoliosForAccounts, 1 sets isSinglePortfolio, and 2 sets neither as long
            // as the list has entries.
            const auto count = distinctPortfoliosOf(accounts.value()).size();
            noPortfoliosForAccounts = count == 0 || portfolios.empty();
            isSinglePortfolio = count == 1;
        })
        .store(cancellables);
}

void PerformanceModel::observeLoading() {
    const auto scheduler = accountsResponseProvider.value()->configuration().scheduler;
    accountsResponseProvider.value()
        ->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                accountsAreLoading = loading;
        })
        .store(cancellables);
    portfoliosProvider.value()
        ->isLoading.publisher()
        .receiveOn(scheduler)
        .sink([this, alive = lifetime()](bool loading) {
            if (!alive.expired())
                portfoliosAreLoading = loading;
        })
        .store(cancellables);
}

// Takes the first portfolio in account order and does not check for others: with A and B it gives
// A. Whether there is just one is told by isSinglePortfolio.
std::optional<Portfolio> PerformanceModel::singlePortfolio() const {
    for (const auto& account : accounts.value())
        if (auto portfolio = account->portfolio())
            return portfolio;
    return std::nullopt;
}

// Empty while the main owner is unknown, and also when no group belongs wholly to that owner.
PerformanceModel::Accounts PerformanceModel::mainOwnerAccounts() const {
    const auto& mainOwner = mainAccountOwnerId.value();
    if (!mainOwner)
        return {};
    for (const auto& group : withPortfolioGroupedByOwner(accounts.value()))
        if (std::all_of(group.begin(), group.end(),
                        [&](const Account& account) { return account->accountOwnerId() == *mainOwner; }))
            return group;
    return {};
}

PerformanceModel::Accounts PerformanceModel::otherOwnersAccounts(const Accounts& shown) const {
    const auto& mainOwner = mainAccountOwnerId.value();
    Accounts others;
    for (const auto& account : shown) {
        if (mainOwner && account->accountOwnerId() == *mainOwner)
            continue;
        const auto portfolio = account->portfolio();
        // An unset flag counts like false here: only a portfolio explicitly marked consistent
        // passes.
        if (portfolio && portfolio->consistent == std::optional<bool>(true))
            others.push_back(account);
    }
    return others;
}

// Fewer than two groups are returned as they are, without the consistency filter of
// otherOwnersAccounts. From two on, the main owner's group leads if there is one, and the filtered
// others follow by owner name.
std::vector<PerformanceModel::Accounts> PerformanceModel::groupedAccounts() const {
    auto groups = withPortfolioGroupedByOwner(accounts.value());
    if (groups.size() < 2)
        return groups;
    std::vector<Accounts> sections;
    if (auto main = mainOwnerAccounts(); !main.empty())
        sections.push_back(std::move(main));
    auto others = withPortfolioGroupedByOwner(otherOwnersAccounts(accounts.value()));
    // A stable sort keeps owners with equal names in their grouping order. Reading front() relies
    // on no group being empty.
    std::stable_sort(others.begin(), others.end(), [](const Accounts& a, const Accounts& b) {
        return a.front()->accountOwnerName() < b.front()->accountOwnerName();
    });
    sections.insert(sections.end(), std::make_move_iterator(others.begin()),
                    std::make_move_iterator(others.end()));
    return sections;
}

// A failure is held back while either load is running, so a new attempt hides the old error until
// both have settled.
bool PerformanceModel::showError() const {
    const bool failed =
        accountsResponseProvider.value()->hasError.value() || portfoliosProvider.value()->hasError.value();
    return failed && !accountsAreLoading.value() && !portfoliosAreLoading.value();
}

// Compares account owners only, so an account without a portfolio is included if it belongs to the
// owner of the first portfolio found.
PerformanceModel::Accounts PerformanceModel::accountsOfPortfolioOwner() const {
    const auto portfolio = singlePortfolio();
    if (!portfolio || !portfolio->ownerId)
        return {};
    Accounts owned;
    for (const auto& account : accounts.value())
        if (account->accountOwnerId() == *portfolio->ownerId)
            owned.push_back(account);
    return owned;
}

// The flag reaches the two providers by different ways: as the input value of the accounts load,
// and as the argument of reload for the portfolios, whose load function takes no input.
void PerformanceModel::loadData(bool reload) {
    accountsResponseProvider.value()->input = std::optional<bool>(reload);
    portfoliosProvider.value()->reload(reload);
}

} // namespace hvk
