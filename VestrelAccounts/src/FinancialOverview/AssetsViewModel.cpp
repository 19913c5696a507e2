/*
 * Loads the data of the financial overview and turns it into the values the screen reads. Setting
 * a loader's input asks for data; outputs, errors and loading states come back through the
 * subscriptions made in the constructor and end in published values. One combined request covers
 * accounts, deposits, credits and other banks' accounts, and a part missing from an answer keeps
 * its earlier value. An answer can lead to the configuration being loaded, which may switch
 * multi-banking on and send a further combined request. Cards and the finance manager's accounts
 * are asked for in the advanced overview alone.
 */
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"

#include "VestrelAccounts/AccountsModule.h"
#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "json/Coding.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// No delay and no debounce, so an input is acted on without waiting, and no retries, so a failure
// is reported after a single attempt. The loaders given this configuration call the accounts
// services directly.
template <class Loader> typename Loader::Configuration overviewLoaderConfiguration(SchedulerPtr scheduler) {
    typename Loader::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

/// A route bound loader keeps the default configuration, on the given queue.
template <class Loader> typename Loader::Configuration overviewRouteConfiguration(SchedulerPtr scheduler) {
    typename Loader::Configuration configuration;
    configuration.scheduler = std::move(scheduler);
    return configuration;
}

// As long as the contract has not arrived the type is unknown and this is false. The subscription
// to the type in the constructor makes up for the steps skipped until then.
bool isAdvancedFinancialOverviewType() {
    return AppCore::shared().financialOverviewType.value() ==
           ContractResponse::FinancialOverviewType::advanced;
}

bool partHasMessage(const std::optional<std::vector<SuccessfulAdditionalInfo>>& infos,
                    SuccessfulAdditionalInfoMessageType type) {
    // A part without any additional information counts as having no message.
    return infos && containsMessage(infos, type);
}

/// An address the app resolves itself: no scheme, a host, and a module that serves it. Pages of
/// other hosts are never opened from the finance manager's data.
bool isServedInternalRoute(const URL& url) {
    // An address that begins with "https:" has a scheme and is refused, and a bare path is refused
    // for want of a host. What passes still needs a module that handles it.
    if (url.scheme() || !url.host() || url.host()->empty())
        return false;
    return AppCore::canHandle(url);
}

// The cards and configuration functions stay unset, which makes the constructor fall back to the
// app's routes for them.
AssetsViewModel::Dependencies overviewDefaultDependencies() {
    AssetsViewModel::Dependencies dependencies;
    dependencies.accountsService = AccountsModule::apiClient();
    // A function and not a service: the container is asked at each request, so the service need
    // not be registered when the model is built.
    dependencies.combinedAssetsService = [] {
        return Container::shared().resolve<VeslApiAccountsProtocol>();
    };
    dependencies.scheduler = MainQueue::scheduler();
    const auto config = DefaultConfig::shared().accountConfig();
    // Without an account configuration credits count as enabled.
    dependencies.creditsEnabled = config ? config->creditsEnabled : true;
    return dependencies;
}

} // namespace

// Removes the credit parts when credits are switched off, so callers can list them without
// checking. With creditsEnabled false, time deposits, single credits and credit lines shrink to
// time deposits alone; the other parts pass through in their order.
std::vector<URLQueryItem> assetsReloadQueryItems(const std::vector<FinancialAssetsReloads>& reloads,
                                                 bool creditsEnabled) {
    std::vector<FinancialAssetsReloads> kept;
    for (const auto part : reloads) {
        const bool isCredit =
            part == FinancialAssetsReloads::singleCredits || part == FinancialAssetsReloads::creditLines;
        if (!isCredit || creditsEnabled)
            kept.push_back(part);
    }
    return assetsReloadsQueryItems(kept);
}

AssetsViewModel::AssetsViewModel()
    : AssetsViewModel(overviewDefaultDependencies()) {}

AssetsViewModel::AssetsViewModel(Dependencies dependencies)
    : contovistaAccountsProvider(std::make_shared<ContovistaAccountsProvider>(
          overviewLoaderConfiguration<ContovistaAccountsProvider>(dependencies.scheduler),
          [api = dependencies.accountsService](const Void&) { return api->getContovistaAccounts(); }))
    , cardsProvider(std::make_shared<CardsProvider>(
          overviewRouteConfiguration<CardsProvider>(dependencies.scheduler),
          [cards = dependencies.cards](const bool& reload) {
              // A supplied function takes the place of the app's route, which lets the model run
              // without the route's module. Both get the same reload flag.
              if (cards)
                  return cards(reload);
              return loading::routePublisher<Cards>(DataURL::Cards::allCards(), std::any(reload));
          }))
    , retirementLimitsProvider(std::make_shared<RetirementLimitsProvider>(
          overviewLoaderConfiguration<RetirementLimitsProvider>(dependencies.scheduler),
          [api = dependencies.accountsService](const std::string& accountId) {
              return api->getRetirementLimits(accountId);
          }))
    , creditsEnabled(dependencies.creditsEnabled)
    , combinedAssetsProvider(std::make_shared<CombinedAssetsProvider>(
          overviewLoaderConfiguration<CombinedAssetsProvider>(dependencies.scheduler),
          [service = dependencies.combinedAssetsService](const CombinedAssetsInput& input) {
              return service()->getCombinedAssets(input.queryItems, input.reload);
          }))
    , configurationProvider(std::make_shared<ConfigurationProvider>(
          overviewRouteConfiguration<ConfigurationProvider>(dependencies.scheduler),
          [configuration = dependencies.configuration](const Void&) {
              if (configuration)
                  return configuration();
              return loading::routePublisher<ContovistaConfigurationResponse>(
                  DataURL::Contovista::configuration(), std::any());
          }))
    , lifetime_(std::make_shared<AssetsViewModel*>(this)) {
    // Each new accounts answer asks for the retirement limits that belong to it. Capturing this
    // directly works because accountsResponse is a member and its callback goes with the model.
    accountsResponse.setDidSet([this](const std::optional<AccountsResponse>&) { requestRetirementLimits(); });

    // lifetime_ holds a pointer to this model, and the subscriptions keep a weak reference to it.
    // Once the model is destroyed, lock() fails and a late value is dropped. The lock keeps just
    // the stored pointer alive, not the model, hence the double step (*self)->.
    std::weak_ptr<AssetsViewModel*> weak = lifetime_;
    const auto& scheduler = dependencies.scheduler;
    combinedAssetsProvider->output.publisher()
        .sink([weak](const std::optional<CombinedAssetsResponse>& answer) {
            if (auto self = weak.lock())
                (*self)->handleCombinedAssets(answer);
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
    // A category chosen in the account details renames the account here too.
    accountCategoryUpdatedPublisher()
        .receiveOn(scheduler)
        .sink([weak](const Notification&) {
            // The reload flag is set so that the request asks for fresh data after the change. The
            // other banks' accounts are not part of it and keep what they had.
            if (auto self = weak.lock())
                (*self)->requestCombinedAssets({FinancialAssetsReloads::timeDeposits,
                                                FinancialAssetsReloads::singleCredits,
                                                FinancialAssetsReloads::creditLines},
                                               true);
        })
        .store(cancellables);
    cardsProvider->output.publisher()
        .sink([weak](const std::optional<Cards>& cards) {
            if (auto self = weak.lock())
                (*self)->distributeCards(cards);
        })
        .store(cancellables);
    // Outputs of this loader are copied into a value of the model, so the overview still has the
    // last accounts when the loader is emptied for another request.
    contovistaAccountsProvider->output.publisher()
        .sink([weak](const std::optional<ContovistaAccountsResponse>& answer) {
            auto self = weak.lock();
            if (!self || !answer) // an emptied loader keeps what was shown
                return;
            (*self)->contovistaAccounts = std::optional<std::vector<ContovistaAccount>>(answer->accounts);
        })
        .store(cancellables);
    cardsProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->cardsAreLoading = loading;
        })
        .store(cancellables);
    retirementLimitsProvider->isLoading.publisher()
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->retirementLimitsAreLoading = loading;
        })
        .store(cancellables);
    cardsProvider->error.publisher()
        .sink([weak](const std::optional<Error>& error) {
            if (auto self = weak.lock())
                (*self)->cardsError = error;
        })
        .store(cancellables);
    // The contract, and with it the overview type, may arrive after the overview appeared: the
    // steps of the advanced overview then run once it is known, or its cards would never show.
    AppCore::shared()
        .financialOverviewType.publisher()
        .receiveOn(scheduler)
        .sink([weak](const std::optional<ContractResponse::FinancialOverviewType>& type) {
            auto self = weak.lock();
            // An unknown type is unequal to advanced too, so this also covers the time before the
            // contract arrives.
            if (!self || type != ContractResponse::FinancialOverviewType::advanced)
                return;
            auto& model = **self;
            // Without a combined request the overview has not been loaded yet, and loadData() will
            // take these steps itself. If the cards already have an input, they were asked for and
            // a second request is avoided.
            if (!model.combinedAssetsProvider->input.value() || model.cardsProvider->input.value())
                return;
            // The same two steps loadData() takes for the advanced overview; keep both places
            // alike.
            model.cardsProvider->input = std::optional<bool>(model.cardActionPerformed);
            model.contovistaAccountsProvider->loadIfNeeded();
        })
        .store(cancellables);
    configurationProvider->output.publisher()
        .sink([weak](const std::optional<ContovistaConfigurationResponse>& configuration) {
            if (auto self = weak.lock())
                (*self)->handleConfiguration(configuration);
        })
        .store(cancellables);
}

AssetsViewModel::~AssetsViewModel() {
    // Ends the subscriptions while all members still exist, so no handler runs against a model
    // that is half destroyed.
    cancellables.clear();
}

// --- Derived values ---

std::vector<Account> AssetsViewModel::displayedAccounts() const {
    // Without an accounts answer the list is empty, even if time deposits are known.
    const auto& response = accountsResponse.value();
    if (!response)
        return {};
    std::vector<Account> accounts;
    for (const auto& account : response->accountList())
        if (std::find(ignoredAccountTypes.begin(), ignoredAccountTypes.end(), account.type()) ==
            ignoredAccountTypes.end())
            accounts.push_back(account);
    // Deposits are added after the filter, so ignoredAccountTypes does not apply to them. They
    // stand behind the accounts, which matters for groupedByOwner(): it keeps the order in which
    // owners first appear.
    if (timeDepositsResponse.value()) {
        auto deposits = timeDepositAccounts();
        accounts.insert(accounts.end(), deposits.begin(), deposits.end());
    }
    return accounts;
}

// Each name once, in the order of the accounts. nullopt means there is no answer yet, which
// updateMultiBankingAccountsForOtherSection() treats differently from an answer without names.
std::optional<std::vector<std::string>> AssetsViewModel::accountOwnerNames() const {
    const auto& response = accountsResponse.value();
    if (!response)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& account : response->accountList())
        if (std::find(names.begin(), names.end(), account.accountOwnerName()) == names.end())
            names.push_back(account.accountOwnerName());
    return names;
}

std::optional<std::string> AssetsViewModel::mainAccountOwnerId() const {
    if (const auto& response = accountsResponse.value())
        return response->mainAccountOwnerId();
    return std::nullopt;
}

std::optional<std::string> AssetsViewModel::mainAccountOwner() const {
    if (const auto& response = accountsResponse.value())
        return response->mainAccountOwner();
    return std::nullopt;
}

std::string AssetsViewModel::mainAccountOwnerName() const {
    return mainAccountOwner().value_or("");
}

// Counts the main owner's pillar 3a accounts of any type, custody accounts included.
// isMainOwnerPillar3aAccount() is narrower, so this can be true while pillar3aAccountId() finds
// nothing.
bool AssetsViewModel::hasPillar3aAccounts() const {
    const auto& response = accountsResponse.value();
    if (!response)
        return false;
    return std::any_of(
        response->accountList().begin(), response->accountList().end(), [&](const Account& account) {
            return account.accountOwnerId() == response->mainAccountOwnerId() && account.isPillar3aAccount();
        });
}

// Takes the first match in the order of the answer; with several pillar 3a accounts the others are
// not considered.
std::optional<std::string> AssetsViewModel::pillar3aAccountId() const {
    const auto& response = accountsResponse.value();
    if (!response)
        return std::nullopt;
    for (const auto& account : response->accountList())
        if (isMainOwnerPillar3aAccount(account))
            return account.id();
    return std::nullopt;
}

std::optional<Amount> AssetsViewModel::pillar3aTotal() const {
    const auto& response = accountsResponse.value();
    // A missing sum gives no amount, so it cannot be mistaken for a total of zero.
    if (!response || !response->sumAllPillar3a())
        return std::nullopt;
    return Amount(*response->sumAllPillar3a(), "CHF");
}

std::string AssetsViewModel::pillar3aAccountsLabel() const {
    // Both counters cover the main owner's pillar 3a accounts alone; others is everything that is
    // not a custody account.
    int custody = 0;
    int others = 0;
    if (const auto& response = accountsResponse.value()) {
        for (const auto& account : response->accountList()) {
            if (account.accountOwnerId() != response->mainAccountOwnerId() || !account.isPillar3aAccount())
                continue;
            if (isCustody(account.type()))
                ++custody;
            else
                ++others;
        }
    }
    if (others == 0)
        return "";
    // The label follows the two counts. One account without custody gets the singular text and two
    // get the plural.
    if (custody == 0)
        return others == 1 ? L10n::accounts_financial_overview_pillar3a_account_label()
                           : L10n::accounts_financial_overview_accounts_label();
    // With a single custody account the text depends on the number of the others: 1 and 1 gives
    // account and custody account, 2 and 1 gives accounts and custody account.
    if (custody == 1)
        return others == 1 ? L10n::accounts_financial_overview_pillar3a_account_and_custody_account_label()
                           : L10n::accounts_financial_overview_pillar3a_accounts_and_custody_account_label();
    return others >= 2 ? L10n::accounts_financial_overview_pillar3a_accounts_and_custody_accounts_label()
                       : "";
}

bool AssetsViewModel::contovistaAccountsHasError() const {
    // An earlier error is hidden while a new attempt runs and shows again if that one fails as
    // well.
    return !contovistaAccountsProvider->isLoading.value() && contovistaAccountsProvider->hasError.value();
}

// Gives an address only if the configuration has a multibanking part with an action, the action
// can be parsed and the app itself serves it. manageAccountsLink() relies on the first of these
// when it dereferences the configuration.
std::optional<URL> AssetsViewModel::multiBankingActionUrl() const {
    const auto& configuration = availableConfigurations.value();
    if (!configuration || !configuration->multibanking || !configuration->multibanking->action)
        return std::nullopt;
    auto url = URL::parse(*configuration->multibanking->action);
    if (!url || !isServedInternalRoute(*url))
        return std::nullopt;
    return url;
}

bool AssetsViewModel::showSingleCredits() const {
    return !singleCredits.value().empty() && !assetsAreLoading.value() && !showSingleCreditsError();
}

// The combined request can succeed while this part failed; the answer then carries a message
// saying so. Just the latest answer is consulted, so one without this part clears the error,
// although the credits themselves stay.
bool AssetsViewModel::showSingleCreditsError() const {
    const auto& answer = combinedAssetsResponse.value();
    if (!answer || !answer->singleCreditsResponse)
        return false;
    return partHasMessage(answer->singleCreditsResponse->additionalInfo,
                          SuccessfulAdditionalInfoMessageType::singleCredits);
}

// Works like showSingleCreditsError(), on the credit lines part of the latest answer and its own
// message type.
bool AssetsViewModel::showCreditLinesError() const {
    const auto& answer = combinedAssetsResponse.value();
    if (!answer || !answer->creditLinesResponse)
        return false;
    return partHasMessage(answer->creditLinesResponse->additionalInfo,
                          SuccessfulAdditionalInfoMessageType::creditLines);
}

std::vector<Account> AssetsViewModel::timeDepositAccounts() const {
    std::vector<Account> accounts;
    const auto& deposits = timeDepositsResponse.value();
    if (!deposits)
        return accounts;
    // The statement permission is set by hand because ownerSectionAccounts() drops accounts
    // without it, and the deposits would vanish from the overview.
    Account::Permissions permissions;
    permissions.viewAccountStatement = true;
    for (const auto& deposit : *deposits) {
        // An account cannot be built here without a group, so a deposit lacking one is left out of
        // the overview.
        if (!deposit.group)
            continue;
        std::string category;
        if (deposit.transactionType && deposit.transactionType->description)
            category = *deposit.transactionType->description;
        accounts.emplace_back(deposit.id, "", std::nullopt, std::nullopt, AccountType::timeDepositSummary,
                              *deposit.group, deposit.accountOwnerId.value_or(""), deposit.accountOwnerName,
                              deposit.amount, deposit.amountContractCurrency, std::nullopt, permissions,
                              category, false, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt);
    }
    return accounts;
}

// --- For the sections ---

bool AssetsViewModel::isMainOwnerPillar3aAccount(const Account& account) const {
    const auto& response = accountsResponse.value();
    if (!response)
        return false;
    // The type check leaves out custody accounts, which hasPillar3aAccounts() does count.
    return account.accountOwnerId() == response->mainAccountOwnerId() && account.isPillar3aAccount() &&
           account.type() == AccountType::account;
}

// Puts the linked custody account straight after the account that names it. If A links to custody
// account C and C has a link of its own, {A, B} becomes {A, C, B}. Without an accounts answer the
// input comes back as it is.
std::vector<Account>
AssetsViewModel::accountsWithLinkedCustodyAccounts(const std::vector<Account>& accounts) const {
    const auto& response = accountsResponse.value();
    if (!response)
        return accounts;
    std::vector<Account> result;
    for (const auto& account : accounts) {
        result.push_back(account);
        const auto linked = account.linkedAccountId();
        if (!linked)
            continue;
        for (const auto& candidate : response->accountList()) {
            const auto candidateLink = candidate.linkedAccountId();
            // The link has to be present on both sides: the candidate must be the one named and
            // must itself hold a link that is not empty. That its link leads back to the same
            // account is not checked.
            if (candidate.id() == *linked && candidateLink && !candidateLink->empty() &&
                isCustody(candidate.type()))
                result.push_back(candidate);
        }
    }
    return result;
}

AssetsViewModel::Cards AssetsViewModel::creditCards(const std::vector<Account>& accounts,
                                                    bool blocked) const {
    Cards result;
    // The cards are the outer loop, so the result keeps their order and holds a card once, however
    // many accounts are passed in.
    for (const auto& card : blocked ? blockedCreditCards.value() : activeNonBlockedCreditCards.value()) {
        const bool owned = std::any_of(accounts.begin(), accounts.end(), [&](const Account& account) {
            return account.id() == card->accountId();
        });
        if (owned)
            result.push_back(card);
    }
    return result;
}

std::vector<Account> AssetsViewModel::ownerSectionAccounts(const std::vector<Account>& accounts) const {
    const auto mainOwner = mainAccountOwnerId();
    std::vector<Account> result;
    for (const auto& account : accounts) {
        if (!account.permissions().viewAccountStatement)
            continue;
        // The main owner's pillar 3a accounts have a section of their own. Those of other owners
        // stay in the list, and so do all of them as long as the main owner is unknown.
        if (mainOwner && account.isPillar3aAccount() && account.accountOwnerId() == *mainOwner)
            continue;
        result.push_back(account);
    }
    return result;
}

// Owners come in the order of their first account: accounts of A, B, A give {A, A} and {B}. A
// group is created with an account in it, so none is empty; this function and
// overviewOwnerSection() both depend on that when they call front().
std::vector<std::vector<Account>> AssetsViewModel::groupedByOwner(const std::vector<Account>& accounts) {
    std::vector<std::vector<Account>> groups;
    for (const auto& account : accounts) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Account>& candidate) {
            return candidate.front().accountOwnerId() == account.accountOwnerId();
        });
        if (group == groups.end())
            groups.push_back({account});
        else
            group->push_back(account);
    }
    return groups;
}

// --- Loading ---

void AssetsViewModel::requestCombinedAssets(const std::vector<FinancialAssetsReloads>& parts, bool reload) {
    // All combined requests go through this one input, and here the credit parts are filtered. A
    // request made right after another takes its place, so parts that belong together have to be
    // asked for in one call.
    combinedAssetsProvider->input = std::optional<CombinedAssetsInput>(
        CombinedAssetsInput{assetsReloadQueryItems(parts, creditsEnabled), reload});
}

void AssetsViewModel::loadData() {
    using enum FinancialAssetsReloads;
    requestCombinedAssets({timeDeposits, singleCredits, creditLines}, false);
    // With multi-banking on, this input replaces the one above before it loads: the other banks'
    // accounts are asked afresh, and the parts the answer lacks keep what earlier answers gave
    // (a pull to refresh asks for all of them).
    loadMultiBankingAccounts();
    if (isAdvancedFinancialOverviewType()) {
        // The cards are loaded afresh if a card was changed since this model was made; otherwise
        // the request goes out without the reload flag.
        cardsProvider->input = std::optional<bool>(cardActionPerformed);
        contovistaAccountsProvider->loadIfNeeded();
    }
}

// Does nothing until the configuration has switched multi-banking on. Called from loadData() and,
// for the first time the configuration arrives, from handleConfiguration().
void AssetsViewModel::loadMultiBankingAccounts() {
    if (multiBankingAvailable.value())
        requestCombinedAssets({FinancialAssetsReloads::multiBankingAccounts}, true);
}

void AssetsViewModel::reloadData() {
    using enum FinancialAssetsReloads;
    // One request names all parts. Calling loadMultiBankingAccounts() after the other request
    // would replace it, and the deposits and credits would not be refreshed.
    if (multiBankingAvailable.value())
        requestCombinedAssets({timeDeposits, multiBankingAccounts, singleCredits, creditLines}, true);
    else
        requestCombinedAssets({timeDeposits, singleCredits, creditLines}, true);
    if (isAdvancedFinancialOverviewType()) {
        cardsProvider->input = std::optional<bool>(true);
        contovistaAccountsProvider->reload(false);
    }
}

void AssetsViewModel::reloadCardsIfFailed() {
    // The cards are left alone unless their last request failed, so cards already shown are not
    // fetched a second time.
    if (isAdvancedFinancialOverviewType() && cardsProvider->hasError.value())
        cardsProvider->input = std::optional<bool>(true);
}

// Behind the button of the error screen. It sets the reload flag like reloadData(), but leaves out
// the other banks' accounts and asks for the cards just when they failed.
void AssetsViewModel::retry() {
    using enum FinancialAssetsReloads;
    requestCombinedAssets({timeDeposits, singleCredits, creditLines}, true);
    if (isAdvancedFinancialOverviewType())
        reloadCardsIfFailed();
}

// Runs after each combined answer, yet a configuration that has arrived is not loaded again, and a
// failed one is not tried again from here. This also ends the chain in which the configuration
// sends a request whose answer leads back to this method.
void AssetsViewModel::loadConfigurationIfNeeded() {
    if (!configurationProvider->output.value() && !configurationProvider->hasError.value() &&
        AppCore::shared().isContovistaConfigurationAvailable())
        configurationProvider->reload(false);
}

void AssetsViewModel::requestRetirementLimits() {
    if (!hasPillar3aAccounts())
        return;
    // If the main owner's pillar 3a consists of custody accounts alone, there is no id and no
    // request is made.
    if (auto id = pillar3aAccountId())
        retirementLimitsProvider->input = std::optional<std::string>(std::move(*id));
}

// --- Answers ---

void AssetsViewModel::handleCombinedAssets(const std::optional<CombinedAssetsResponse>& answer) {
    if (!answer) // an emptied loader keeps what was shown
        return;
    // The answer has to be stored first, because the steps below read it from
    // combinedAssetsResponse. applyCombinedAssets() has to run before the flags, which are worked
    // out from the accounts it sets.
    combinedAssetsResponse = answer;
    applyCombinedAssets();
    loadConfigurationIfNeeded();
    requestRetirementLimits();
    updateMultiBankingFlags();
}

void AssetsViewModel::applyCombinedAssets() {
    const auto& answer = combinedAssetsResponse.value();
    if (!answer)
        return;
    // Each part is replaced just when the answer contains it. An answer to a request for the other
    // banks' accounts alone thus leaves deposits and credits as they were.
    if (answer->singleCreditsResponse)
        singleCredits = answer->singleCreditsResponse->singleCredits;
    // Has to come before the other banks' accounts: sorting those out below needs the owner names
    // of this answer. The assignment also triggers the request for the retirement limits.
    if (answer->accountsResponse)
        accountsResponse = answer->accountsResponse;
    if (answer->timeDepositsResponse)
        timeDepositsResponse = answer->timeDepositsResponse->timeDeposits;
    if (answer->multiBankingAccountsResponse) {
        // A part that is present but has no list counts as an empty list and clears the accounts
        // shown before, unlike a part that is missing.
        multiBankingAccounts =
            answer->multiBankingAccountsResponse->accounts.value_or(std::vector<MultiBankingAccount>{});
        updateMultiBankingAccountsForOtherSection();
    }
    if (answer->creditLinesResponse)
        creditLines = answer->creditLinesResponse->creditLines;
}

// Two sources are combined: marks on the accounts themselves and messages in the answer. The flags
// are set anew with each combined answer, so a banner the user dismissed returns while an account
// is still marked.
void AssetsViewModel::updateMultiBankingFlags() {
    const auto& accounts = multiBankingAccounts.value();
    const bool duplicate =
        std::any_of(accounts.begin(), accounts.end(),
                    [](const MultiBankingAccount& account) { return account.duplicate.value_or(false); });
    const bool broken = std::any_of(accounts.begin(), accounts.end(), [](const MultiBankingAccount& account) {
        return account.brokenConnection.value_or(false);
    });
    showDuplicateMultiBankingAccountWarning = duplicate;
    showBrokenConnectionMultiBankingAccountWarning = broken;
    const auto& answer = combinedAssetsResponse.value();
    if (!answer || !answer->multiBankingAccountsResponse ||
        !answer->multiBankingAccountsResponse->additionalInfo)
        return;
    const auto& infos = answer->multiBankingAccountsResponse->additionalInfo;
    showMultiBankingAccountsError =
        partHasMessage(infos, SuccessfulAdditionalInfoMessageType::multiBankingAccounts);
    // A message can switch a warning on but must not switch off one that an account has caused. If
    // no account is marked as a duplicate but the message is there, the warning shows; if one is
    // marked, the messages are not consulted.
    if (!duplicate)
        showDuplicateMultiBankingAccountWarning =
            partHasMessage(infos, SuccessfulAdditionalInfoMessageType::multiBankingDuplicate);
    if (!broken)
        showBrokenConnectionMultiBankingAccountWarning =
            partHasMessage(infos, SuccessfulAdditionalInfoMessageType::multiBankingBrokenConnection);
}

// Counterpart to the name match in overviewOwnerSection(): what has an owner's name goes to that
// owner, the rest comes here. Both compare exact names, and changing one alone would show accounts
// twice or lose them.
void AssetsViewModel::updateMultiBankingAccountsForOtherSection() {
    const auto names = accountOwnerNames();
    // With no owner known, no account can be matched to a section, so all of them are listed here.
    if (!names) {
        multiBankingAccountsForOtherSection = multiBankingAccounts.value();
        return;
    }
    std::vector<MultiBankingAccount> others;
    // With owner names {Ann, Ben}, accounts of Ann and Cem leave Cem's. An account without a name
    // is compared as an empty one.
    for (const auto& account : multiBankingAccounts.value())
        if (std::find(names->begin(), names->end(), account.fullName.value_or("")) == names->end())
            others.push_back(account);
    multiBankingAccountsForOtherSection = std::move(others);
}

void AssetsViewModel::handleConfiguration(
    const std::optional<ContovistaConfigurationResponse>& configuration) {
    if (!configuration)
        return;
    availableConfigurations = configuration;
    if (configuration->multibanking) {
        // Must be set before the next call, which returns at once while multi-banking counts as
        // unavailable.
        multiBankingAvailable = true;
        loadMultiBankingAccounts();
    }
}

void AssetsViewModel::distributeCards(const std::optional<Cards>& cards) {
    // An emptied loader leaves the four lists as they are.
    if (!cards)
        return;
    Cards activeCredit;
    Cards activeOther;
    Cards blockedCredit;
    Cards blockedOther;
    for (const auto& card : *cards) {
        if (!card)
            continue;
        // A card is either unblocked or blocked, so it lands in one list at most. Unblocked cards
        // that are not active and blocked cards without a service action fit neither condition and
        // are left out of the overview.
        const bool activeUnblocked = card->isActive() && !card->blocked();
        const bool blockedActionable = card->blocked() && card->hasCardServiceAction();
        // The inner choice picks the target list. An active, unblocked debit card goes to
        // activeOther, and a blocked credit card with a service action goes to blockedCredit.
        if (activeUnblocked)
            (card->isCreditCard() ? activeCredit : activeOther).push_back(card);
        else if (blockedActionable)
            (card->isCreditCard() ? blockedCredit : blockedOther).push_back(card);
    }
    // The lists are gathered in full before they are published, so an observer does not see one
    // that is half filled. Cards gone from the answer disappear, as each list is replaced and not
    // added to.
    activeNonBlockedCreditCards = std::move(activeCredit);
    activeNonBlockedNonCreditCards = std::move(activeOther);
    blockedCreditCards = std::move(blockedCredit);
    blockedNonCreditCards = std::move(blockedOther);
}

} // namespace hvk
