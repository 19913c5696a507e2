#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace hvk {

namespace {

template <class Loader> typename Loader::Configuration loaderConfiguration(SchedulerPtr scheduler) {
    typename Loader::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

} // namespace

const std::vector<FinancialAssetsReloads>& AssetsViewModel::assetsReloads() {
    static const std::vector<FinancialAssetsReloads> reloads{FinancialAssetsReloads::timeDeposits,
                                                             FinancialAssetsReloads::accounts,
                                                             FinancialAssetsReloads::multiBankingAccounts};
    return reloads;
}

AssetsViewModel::AssetsViewModel()
    : AssetsViewModel(AccountsModule::apiClient(), MainQueue::scheduler()) {}

AssetsViewModel::AssetsViewModel(std::shared_ptr<VeslApiAccountsProtocol> api, SchedulerPtr scheduler)
    : combinedAssetsProvider(std::make_shared<AssetsProvider>(
          loaderConfiguration<AssetsProvider>(scheduler),
          [api](const bool& reload) { return api->getCombinedAssets(assetsReloadsQueryItems(assetsReloads()), reload); }))
    , cardsProvider(std::make_shared<CardsProvider>(loaderConfiguration<CardsProvider>(scheduler), [](const bool& reload) {
        return loading::routePublisher<Cards>(DataURL::Cards::allCards(), std::any(reload));
    }))
    , lifetime_(std::make_shared<AssetsViewModel*>(this)) {
    std::weak_ptr<AssetsViewModel*> weak = lifetime_;
    combinedAssetsProvider->output.publisher()
        .sink([weak](const std::optional<CombinedAssetsResponse>& output) {
            auto self = weak.lock();
            if (!self || !output) // an emptied loader keeps what was shown
                return;
            (*self)->accounts = output->accountsResponse ? output->accountsResponse->accountList() : std::vector<Account>{};
            (*self)->timeDeposits = output->timeDepositsResponse && output->timeDepositsResponse->timeDeposits
                                        ? *output->timeDepositsResponse->timeDeposits
                                        : std::vector<TimeDeposit>{};
        })
        .store(cancellables);
    combinedAssetsProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->assetsAreLoading = loading;
        })
        .store(cancellables);
    combinedAssetsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->combinedAssetsError = error;
        })
        .store(cancellables);
    cardsProvider->output.publisher()
        .sink([weak](const std::optional<Cards>& output) {
            if (auto self = weak.lock(); self && output)
                (*self)->cards = *output;
        })
        .store(cancellables);
    cardsProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->cardsAreLoading = loading;
        })
        .store(cancellables);
    cardsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->cardsError = error;
        })
        .store(cancellables);
    // The contract may arrive after the overview appeared: its advanced type starts the cards.
    AppCore::shared()
        .financialOverviewType.publisher()
        .receiveOn(scheduler)
        .sink([weak](const std::optional<ContractResponse::FinancialOverviewType>& type) {
            auto self = weak.lock();
            if (!self || type != ContractResponse::FinancialOverviewType::advanced)
                return;
            auto& model = **self;
            if (model.combinedAssetsProvider->input.value() && !model.cardsProvider->output.value() &&
                !model.cardsProvider->isLoading.value())
                model.cardsProvider->input = std::optional<bool>(false);
        })
        .store(cancellables);
    // A category chosen in the account details renames the account here too.
    accountCategoryUpdatedPublisher()
        .receiveOn(scheduler)
        .sink([weak](const Notification&) {
            if (auto self = weak.lock())
                (*self)->reloadData();
        })
        .store(cancellables);
}

AssetsViewModel::~AssetsViewModel() {
    cancellables.clear();
}

std::vector<AssetsViewModel::OwnerGroup> AssetsViewModel::ownerGroups() const {
    std::vector<OwnerGroup> groups;
    for (const auto& account : accounts.value()) {
        if (!account.permissions().viewAccountStatement)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const OwnerGroup& candidate) {
            return candidate.accountOwnerId == account.accountOwnerId();
        });
        if (group == groups.end()) {
            groups.push_back({account.accountOwnerId(), account.accountOwnerName(), {}});
            group = std::prev(groups.end());
        }
        group->accounts.push_back(account);
    }
    return groups;
}

std::pair<AssetsViewModel::Cards, AssetsViewModel::Cards> AssetsViewModel::ownerCards(const OwnerGroup& group) const {
    Cards active;
    Cards blocked;
    for (const auto& card : cards.value()) {
        if (!card || card->isCreditCard())
            continue;
        const bool owners = std::any_of(group.accounts.begin(), group.accounts.end(),
                                        [&](const Account& account) { return account.id() == card->accountId(); });
        if (!owners)
            continue;
        if (card->blocked())
            blocked.push_back(card);
        else if (card->isActive())
            active.push_back(card);
    }
    return {std::move(active), std::move(blocked)};
}

std::optional<TimeDeposit> AssetsViewModel::timeDeposit(const Account& account) const {
    if (account.type() != AccountType::timeDepositSummary)
        return std::nullopt;
    for (const auto& deposit : timeDeposits.value())
        if (deposit.id == account.id())
            return deposit;
    return std::nullopt;
}

void AssetsViewModel::loadData() {
    if (!combinedAssetsProvider->output.value() && !combinedAssetsProvider->error.value() &&
        !combinedAssetsProvider->isLoading.value())
        combinedAssetsProvider->input = std::optional<bool>(false);
    if (AppCore::shared().financialOverviewType.value() == ContractResponse::FinancialOverviewType::advanced &&
        !cardsProvider->output.value() && !cardsProvider->isLoading.value())
        cardsProvider->input = std::optional<bool>(false);
}

void AssetsViewModel::reloadData() {
    combinedAssetsProvider->input = std::optional<bool>(true);
    if (AppCore::shared().financialOverviewType.value() == ContractResponse::FinancialOverviewType::advanced)
        cardsProvider->input = std::optional<bool>(true);
}

} // namespace hvk
