/*
 * Feeds an account details screen by turning provider outputs into observable fields. Work starts
 * when a provider's input is written; sinks attached in the constructors then copy the results
 * into fields. A matched account leads to a request for custody positions, and positions that are
 * not empty lead to one for the overall performance. With the advanced financial overview, the
 * Contovista accounts are requested too, and the cards if the account is not a custody one. One
 * public constructor starts from an id and loads, the other takes data that is already there.
 * Title, balance and action route are worked out from the fields on each call.
 */
#include "VestrelAccounts/Details/AccountDetailsViewModel.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <tuple>

namespace hvk {

namespace {

// Fills in only what the caller left null, so a supplied api or scheduler is kept and the
// container is asked only when there is no api. Both public constructors call this before
// delegating, because the providers take the api and scheduler while they are being built.
AccountDetailsViewModel::Services completed(AccountDetailsViewModel::Services services) {
    if (!services.api)
        services.api = Container::shared().resolve<VeslApiAccountsProtocol>();
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration configuration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

/// The fields every custody-bound call needs: an account of a custody type.
bool isCustodyAccount(const std::optional<Account>& account) {
    return account && account->isCustody();
}

} // namespace

// Builds the providers but subscribes to nothing; each public constructor picks the observers it
// needs. The fetch lambdas capture the api by value, since `services` is gone once construction
// ends while the lambdas run later.
AccountDetailsViewModel::AccountDetailsViewModel(Services services, std::optional<std::string> id, bool load)
    : accountsProvider(std::make_shared<AccountsProvider>(
          configuration<AccountsProvider>(services.scheduler),
          [api = services.api](const bool& reload) { return api->getAccounts(reload); }))
    , contovistaAccountsProvider(std::make_shared<ContovistaAccountsProvider>(
          configuration<ContovistaAccountsProvider>(services.scheduler),
          [api = services.api](const Void&) { return api->getContovistaAccounts(); }))
    , custodyAccountPerformanceProvider(std::make_shared<CustodyAccountPerformanceProvider>(
          configuration<CustodyAccountPerformanceProvider>(services.scheduler),
          [api = services.api](const AccountPerformanceRequestParameters& parameters) {
              return api->getCustodyAccountPerformance(parameters);
          }))
    , custodyAccountPositionsProvider(std::make_shared<CustodyAccountPositionsProvider>(
          configuration<CustodyAccountPositionsProvider>(services.scheduler),
          [api = services.api](const PositionsInput& input) {
              return api->getCustodyAccountPositions(input.first, input.second);
          }))
    , cardsProvider(std::make_shared<CardsProvider>(configuration<CardsProvider>(services.scheduler),
                                                    [](const bool& reload) {
                                                        // Cards are requested through a data route instead
                                                        // of the api, with the reload flag boxed as the
                                                        // route's argument.
                                                        return loading::routePublisher<Cards>(
                                                            DataURL::Cards::allCards(), std::any(reload));
                                                    }))
    , shouldLoadAccount(load)
    , accountId(std::move(id)) {}

// Attaches the sinks without writing any provider input, so the account is not requested until
// loadAccountIfNeeded is called.
AccountDetailsViewModel::AccountDetailsViewModel(std::string accountId, Services services)
    : AccountDetailsViewModel(completed(std::move(services)), std::move(accountId), true) {
    observeAccounts();
    observeCards();
    observeContovistaAccounts();
    observeAccountDataLoading();
    observeCardsLoading();
    observeCardsError();
    observePositions();
    observePerformance();
    observeCategoryUpdates();
}

// Takes data that is already loaded. The sinks for cards and Contovista accounts are left out, so
// no provider output replaces the values passed in; the Contovista sink, for one, would write
// nullopt for an empty output. The fields are filled before the sinks are attached, so a sink
// finds the account in place whenever it runs.
AccountDetailsViewModel::AccountDetailsViewModel(
    std::optional<Account> account, std::optional<MultiBankingAccount> multiBankingAccount,
    std::optional<std::vector<ContovistaAccount>> contovistaAccounts, bool contovistaAccountsAlreadyFailed,
    Cards activeCards, Cards inactiveBlockedCards, Decimal overallPerformance, Services services)
    : AccountDetailsViewModel(completed(std::move(services)),
                              account ? std::optional<std::string>(account->id()) : std::nullopt, false) {
    // The category has to be read here, before the parameter is moved into the field of the same
    // name.
    if (account)
        selectedCategory = account->category();
    this->account = std::move(account);
    this->multiBankingAccount = std::move(multiBankingAccount);
    this->contovistaAccounts = std::move(contovistaAccounts);
    this->contovistaAccountsAlreadyFailed = contovistaAccountsAlreadyFailed;
    this->activeCards = std::move(activeCards);
    this->inactiveBlockedCards = std::move(inactiveBlockedCards);
    this->overallPerformance = overallPerformance;
    observeAccountDataLoading();
    observePositions();
    observePerformance();
    observeAccounts();
    observeCategoryUpdates();
}

AccountDetailsViewModel::~AccountDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every observation below lives in `cancellables`, which goes before any other field, so the
// captured `this` never outlives the object.

void AccountDetailsViewModel::observeAccounts() {
    accountsProvider->output.publisher()
        .sink([this](const std::optional<AccountsResponse>& response) {
            // An empty output is ignored, so the account on show stays until a response arrives.
            if (response)
                accountsDidLoad(*response);
        })
        .store(cancellables);
}

// Takes the first account in the response that matches, publishes it and starts the loads that
// depend on it. Without a match the `account` field is left as it was and accountNotFound is set,
// which stops loadAccountIfNeeded from asking again.
void AccountDetailsViewModel::accountsDidLoad(const AccountsResponse& response) {
    const auto& accounts = response.accountList();
    const Account* match = nullptr;
    for (const auto& candidate : accounts)
        if (matchesAccountId(accountId, candidate.id())) {
            match = &candidate;
            break;
        }
    if (!match) {
        accountNotFound = true;
        return;
    }
    // `match` points into the response's list; the copy frees the rest of the method from that
    // list while fields are written and new requests start.
    const Account found = *match;
    account = found;
    selectedCategory = found.category();
    // Reads the `account` field, so it must follow the assignment above; otherwise it would ask
    // for the positions of the previous account, or for none.
    loadPositions();
    if (!isAdvancedFinancialOverview())
        return;
    loadContovistaAccountsIfNeeded();
    if (!found.isCustody())
        cardsProvider->input = std::optional<bool>(false);
}

void AccountDetailsViewModel::observeCards() {
    cardsProvider->output.publisher()
        .sink([this](const std::optional<Cards>& cards) {
            if (cards)
                cardsDidLoad(*cards);
        })
        .store(cancellables);
}

// Builds both lists anew from each response, so cards never pile up over reloads. Credit cards and
// cards of other accounts are dropped, and an inactive card that cannot be unblocked ends up in
// neither list.
void AccountDetailsViewModel::cardsDidLoad(const Cards& cards) {
    Cards active;
    Cards inactive;
    for (const auto& card : cards) {
        // The order matters: the null test guards the calls on the card, and the accountId test
        // guards its dereference.
        if (!card || card->isCreditCard() || !accountId || card->accountId() != *accountId)
            continue;
        const auto state = card->state();
        if (state == CardsState::active)
            active.push_back(card);
        else if (state == CardsState::inactive && card->canUnblock())
            inactive.push_back(card);
    }
    activeCards = std::move(active);
    inactiveBlockedCards = std::move(inactive);
}

void AccountDetailsViewModel::observeContovistaAccounts() {
    contovistaAccountsProvider->output.publisher()
        .sink([this](const std::optional<ContovistaAccountsResponse>& response) {
            // Unlike in observeAccounts, an empty output clears the field, after which
            // contovistaAccount() finds no link.
            if (response)
                contovistaAccounts = response->accounts;
            else
                contovistaAccounts = std::nullopt;
        })
        .store(cancellables);
}

// Merges three loading flags into one: it is true while at least one provider is loading. Cards
// and performance are not part of it.
void AccountDetailsViewModel::observeAccountDataLoading() {
    contovistaAccountsProvider->isLoading.publisher()
        .combineLatest(custodyAccountPositionsProvider->isLoading.publisher(),
                       accountsProvider->isLoading.publisher())
        .sink([this](const std::tuple<bool, bool, bool>& flags) {
            const bool loading = std::get<0>(flags) || std::get<1>(flags) || std::get<2>(flags);
            // Written only on a change: when the flags go from (false, false, true) to (false,
            // true, true), the result stays true and the field is not set again.
            if (loading != accountDataIsLoading.value())
                accountDataIsLoading = loading;
        })
        .store(cancellables);
}

void AccountDetailsViewModel::observeCardsLoading() {
    cardsProvider->isLoading.publisher()
        .sink([this](const bool& loading) {
            if (loading != cardsAreLoading.value())
                cardsAreLoading = loading;
        })
        .store(cancellables);
}

void AccountDetailsViewModel::observeCardsError() {
    // The empty value is copied too, so the error disappears once the provider clears its own.
    cardsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) { cardsError = error; })
        .store(cancellables);
}

void AccountDetailsViewModel::observePositions() {
    custodyAccountPositionsProvider->output.publisher()
        .sink([this](const std::optional<AccountPositionsResponse>& response) {
            // A missing response becomes an empty list, so the field can be dereferenced without a
            // test, as hasCustodyPositions does. Performance is requested only when there are
            // positions.
            accountPositions = response ? response->accountPositions : std::vector<Position>{};
            if (!accountPositions->empty())
                loadOverallPerformance();
        })
        .store(cancellables);
}

void AccountDetailsViewModel::observePerformance() {
    custodyAccountPerformanceProvider->output.publisher()
        .sink([this](const std::optional<CustodyAccountPerformanceResponse>& response) {
            // A response without a value leaves the last known performance in place.
            if (response && response->value)
                overallPerformance = response->value;
        })
        .store(cancellables);
}

void AccountDetailsViewModel::observeCategoryUpdates() {
    accountCategoryUpdatedPublisher()
        .sink([this](const Notification& notification) {
            // Reacts only if the notification names the account on show. The reload then runs
            // through accountsDidLoad, which refreshes the account and selectedCategory together.
            const auto updated = updatedAccountId(notification);
            if (!updated || !account.value() || *updated != account.value()->id())
                return;
            accountsProvider->input = std::optional<bool>(true);
        })
        .store(cancellables);
}

// Does nothing if the account is known, if the model was built from ready data, or if an earlier
// response did not contain the account.
void AccountDetailsViewModel::loadAccountIfNeeded() {
    if (!account.value() && shouldLoadAccount && !accountNotFound.value())
        accountsProvider->input = std::optional<bool>(false);
}

// Without an account this is a first load, under the conditions of loadAccountIfNeeded; with one
// it forces a reload.
void AccountDetailsViewModel::retryAccounts() {
    if (!account.value()) {
        loadAccountIfNeeded();
        return;
    }
    accountsProvider->input = std::optional<bool>(true);
}

void AccountDetailsViewModel::reloadCardsIfCardActionPerformed() {
    if (!isAdvancedFinancialOverview() || multiBankingAccount.value())
        return;
    if (cardActionPerformed)
        cardsProvider->input = std::optional<bool>(true);
}

void AccountDetailsViewModel::loadPositions() {
    if (!isCustodyAccount(account.value()))
        return;
    custodyAccountPositionsProvider->input =
        std::optional<PositionsInput>(PositionsInput{account.value()->id(), Stock::included});
}

void AccountDetailsViewModel::loadContovistaAccountsIfNeeded() {
    if (isAdvancedFinancialOverview())
        contovistaAccountsProvider->loadIfNeeded();
}

// Runs from the positions sink, so it checks the current account itself before using its id.
void AccountDetailsViewModel::loadOverallPerformance() {
    if (!isCustodyAccount(account.value()))
        return;
    custodyAccountPerformanceProvider->input = std::optional<AccountPerformanceRequestParameters>(
        AccountPerformanceRequestParameters{account.value()->id(), std::nullopt, std::nullopt});
}

// Returns the first link whose finnovaAccountId is the tail of the account id: for id "0012345"
// and link "2345" the comparison starts at 7 - 4 = 3 and matches.
std::optional<ContovistaAccount> AccountDetailsViewModel::contovistaAccount() const {
    if (!account.value() || !contovistaAccounts.value())
        return std::nullopt;
    const std::string id = account.value()->id();
    for (const auto& link : *contovistaAccounts.value()) {
        // An empty id would be a suffix of every account and link them all to one page.
        if (!link.finnovaAccountId || link.finnovaAccountId->empty())
            continue;
        const auto& suffix = *link.finnovaAccountId;
        // The size test has to come first: with a longer suffix the unsigned subtraction would
        // wrap around and compare would throw std::out_of_range.
        if (suffix.size() <= id.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
            return link;
    }
    return std::nullopt;
}

bool AccountDetailsViewModel::hasCustodyPositions() const {
    return isCustodyAccount(account.value()) && !accountPositions->empty();
}

// Performance is a percentage added to the balance: 1234.56 at 2.5 gives 1234.56 + 30.864 =
// 1265.424, rounded to 1265.42. A negative one lowers it: 1000 at -10 gives 900. A missing
// account, balance or performance gives no amount, and neither does a performance of zero.
std::optional<Amount> AccountDetailsViewModel::balanceWithOverallPerformance() const {
    if (!account.value() || !overallPerformance.value() || overallPerformance.value()->isZero())
        return std::nullopt;
    const auto balance = account.value()->balance();
    if (!balance)
        return std::nullopt;
    const Decimal performance = *overallPerformance.value();
    const Decimal value =
        (balance->value + balance->value * performance / Decimal(100)).rounded(2, RoundingMode::plain);
    return Amount(value, balance->currency);
}

// An account takes precedence over a multi-banking account. Only the two types tested show their
// category; other types get the general label, and with neither account the title is empty.
std::string AccountDetailsViewModel::navigationTitle() const {
    if (const auto& shown = account.value()) {
        if (shown->type() == AccountType::account || shown->type() == AccountType::custodyAccount)
            return shown->displayCategory();
        return L10n::accounts_account_details_account_details_label();
    }
    if (const auto& other = multiBankingAccount.value())
        return other->product.name;
    return "";
}

bool AccountDetailsViewModel::contovistaAccountsFailed() const {
    if (!isAdvancedFinancialOverview())
        return false;
    // A model that loads for itself looks at the provider, and an error counts only once loading
    // has ended, so a retry in progress is not reported as failed. Otherwise the flag given to the
    // constructor decides.
    if (shouldLoadAccount)
        return !contovistaAccountsProvider->isLoading.value() &&
               contovistaAccountsProvider->error->has_value();
    return contovistaAccountsAlreadyFailed;
}

bool AccountDetailsViewModel::hasActionRoute() const {
    return actionRoute().has_value();
}

std::optional<std::string> AccountDetailsViewModel::actionRoute() const {
    // The server's texts: only an internal route that a module answers is opened; otherwise the
    // screen keeps the account's own transactions.
    std::optional<URL> route;
    // The multi-banking account is asked first; if there is one, the Contovista link is not
    // consulted, even when no route comes back. The `hvk::` prefix is needed because this member
    // function hides the free function of the same name.
    if (const auto& other = multiBankingAccount.value())
        route = hvk::actionRoute(*other);
    else if (auto link = contovistaAccount(); link && isAdvancedFinancialOverview())
        route = answeredInternalRoute(link->action);
    return route ? std::optional<std::string>(route->absoluteString()) : std::nullopt;
}

bool AccountDetailsViewModel::isAdvancedFinancialOverview() {
    return AppCore::shared().financialOverviewType.value() ==
           ContractResponse::FinancialOverviewType::advanced;
}

// Ids match if they are equal or if both have at least 64 characters and share the first 64. Ids
// of 70 and 66 characters with the same first 64 match, while an id of 63 characters must be equal
// in full. A missing accountId matches nothing.
bool AccountDetailsViewModel::matchesAccountId(const std::optional<std::string>& accountId,
                                               const std::string& id) {
    if (!accountId)
        return false;
    if (*accountId == id)
        return true;
    constexpr std::size_t prefix = 64;
    return accountId->size() >= prefix && id.size() >= prefix &&
           accountId->compare(0, prefix, id, 0, prefix) == 0;
}

} // namespace hvk
