/*
 * Holds the state and the rules of an order that is being put together, from loading the accounts
 * to handling the back-end's answer. Loaders publish into sinks, the sinks write published
 * properties, and reactions on those properties take the next step: a new custody account leads to
 * a cash account, directly or through a best-match request. validateOrder sends the order; a
 * response opens the summary, while an error either asks for confirmation, corrects the valid-to
 * date or is just shown. Construction follows a fixed order, reactions first, then subscriptions,
 * then the first load, and the sinks check a lifetime token before they use the model.
 */
#include "VestrelTrading/TradingWizard/TradingWizardViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace trading_wizard_model {

using WizardModel = TradingWizardViewModel;

// With this status the back-end sends messages to read or confirm. Once they are accepted,
// validateOrder opens the check-order screen instead of sending the order again.
constexpr std::int64_t wizardPreconditionRequired = 428;
// With this status the error may carry a corrected value for one field. The wizard acts on it for
// the valid-to date.
constexpr std::int64_t wizardPreconditionFailed = 412;

// Fills in the services the caller left empty and keeps those that are set, so a test can replace
// a single call and leave the others as they are.
WizardModel::Services completedWizardServices(WizardModel::Services services) {
    if (!services.accounts)
        services.accounts = [] {
            return loading::routePublisher<WizardModel::AccountList>(DataURL::Accounts::data(), {});
        };
    // The API object is looked up inside the closure, so it is fetched anew for each request and
    // not when the wizard is created.
    if (!services.bestMatchingAccount)
        services.bestMatchingAccount = [](const BestMatchingAccountRequest& request,
                                          std::optional<bool> ignoreCache) {
            return TradingModule::api()->bestMatchingAccount(request, ignoreCache);
        };
    if (!services.createTradingOrder)
        services.createTradingOrder = [](const CreateTradingOrderRequest& request) {
            return TradingModule::api()->createStockExchangeOrder(request);
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    // The nested services inherit the wizard's scheduler unless they bring their own. This has to
    // come after the wizard's scheduler is filled in, or an empty one would be passed on.
    if (!services.orderDetails.scheduler)
        services.orderDetails.scheduler = services.scheduler;
    if (!services.orderInfo.scheduler)
        services.orderInfo.scheduler = services.scheduler;
    return services;
}

template <class P> typename P::Configuration wizardProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// True only for a list with exactly this one type. An empty list, or one that names both custody
// and retirement custody accounts, is no restriction in this sense, and the type of the chosen
// account decides instead.
bool wizardAllowsOnly(const std::vector<AccountType>& allowed, AccountType type) {
    return allowed.size() == 1 && allowed.front() == type;
}

// Before a limit type is chosen, no limit is needed.
bool wizardNeedsRateLimit(const std::optional<RateLimit>& limit) {
    return limit && limit->rateLimit;
}

bool wizardNeedsTriggerLimit(const std::optional<RateLimit>& limit) {
    return limit && limit->triggerLimit;
}

// A zero counts as missing, so typing 0 has the same effect as leaving the field empty.
bool wizardLimitMissing(const std::optional<Decimal>& input) {
    return !input || input->isZero();
}

bool wizardHasStatus(const std::optional<APIError>& error, std::int64_t status) {
    return error && error->status == status;
}

} // namespace trading_wizard_model

using namespace trading_wizard_model;

// Completes the services once and passes them to the second constructor, which takes copies of the
// parts it needs. The trailing 0 carries no meaning: it only tells the two otherwise equal
// signatures apart.
TradingWizardViewModel::TradingWizardViewModel(TradingPositionData tradingPositionData, OrderKind orderKind,
                                               Binding<bool> tradingLinkActive, Services services)
    : TradingWizardViewModel(std::move(tradingPositionData), orderKind, std::move(tradingLinkActive),
                             completedWizardServices(std::move(services)), 0) {}

TradingWizardViewModel::TradingWizardViewModel(TradingPositionData positionData, OrderKind orderKind,
                                               Binding<bool> tradingLinkActive, Services services, int)
    : createTradingOrderProvider(std::make_shared<CreateTradingOrderProvider>(
          wizardProviderConfiguration<CreateTradingOrderProvider>(services.scheduler),
          [call = services.createTradingOrder](const CreateTradingOrderRequest& request) {
              return call(request);
          }))
    , accountsProvider(std::make_shared<AccountsProvider>(
          wizardProviderConfiguration<AccountsProvider>(services.scheduler),
          [call = services.accounts](const Void&) { return call(); }))
    , bestMatchProvider(std::make_shared<BestMatchProvider>(
          wizardProviderConfiguration<BestMatchProvider>(services.scheduler),
          [call = services.bestMatchingAccount](const BestMatchInput& input) {
              // The second half of the input is the ignore-cache flag. requestBestMatch passes
              // false, while a trading place picked by the customer passes true.
              return call(input.first, input.second);
          }))
    , tradingOrderDetailsViewModel(
          std::make_shared<OrderDetails>(positionData, orderKind, services.orderDetails))
    , tradingPositionData(this, positionData)
    , tradingLinkActive(std::move(tradingLinkActive))
    , orderKind(orderKind)
    , tradingOrderInfoViewURL(DataURL::Trading::tradingOrderInfo())
    , tradingOrderSummaryViewURL(DataURL::Trading::tradingOrderSummary())
    , scheduler_(services.scheduler)
    , orderInfoServices_(services.orderInfo) {
    // The reactions come first, so that a value written by one of the subscriptions below already
    // triggers its follow-up step.
    installReactions();
    subscribeToLoading();
    subscribeToAccounts();
    subscribeToBestMatch();
    subscribeToSelectedTradingPlace();
    subscribeToCreateOrderError();
    subscribeToCreateOrderResponse();
    subscribeToLimitErrors();
    subscribeToValidateButtonState();
    subscribeToInputFocus();
    subscribeToValueInCurrency();
    // The load starts after the subscriptions are in place, so its result and its loading state
    // have their listeners.
    accountsProvider->reload(false);
    // Set last, because the subscription to the button's rule may already have computed a value.
    // The button starts disabled and stays so until one of the rule's inputs changes.
    disableValidateButton = true;
}

TradingWizardViewModel::~TradingWizardViewModel() {
    // The sinks capture a raw this pointer. Dropping the subscriptions before the members are
    // destroyed keeps a late value from reaching a model that is partly gone.
    cancellables.clear();
}

void TradingWizardViewModel::installReactions() {
    // Each write of the custody account looks for a cash account again, whether it comes from the
    // picker or from the accounts just loaded.
    custodyAccount.setDidSet([this](const auto&) { selectCashAccount(); });
    selectedDebitCashAccount.setDidSet([this](const auto&) {
        // Clearing the cash account leaves both flags as they are; only an actual choice takes
        // back the complaints about a missing one.
        if (!selectedDebitCashAccount.peek())
            return;
        debitCashAccountNotSelected = false;
        noLinkedRetirementCashAccountAvailable = false;
    });
    // Accepting the warnings enables the button until one of the rule's inputs changes again.
    acceptTradingOrderWarningsToggle.setDidSet(
        [this](const bool&) { disableValidateButton = !acceptTradingOrderWarningsToggle.peek(); });
    // Runs for each write of the error, also for one that the check-order screen makes through its
    // binding. An error from there is therefore handled like one from the wizard's own request.
    createTradingOrderError.setDidSet([this](const auto&) { handleOrderError(); });
}

// MARK: computed state

bool TradingWizardViewModel::validateButtonDisabled() const {
    // No order without a trading place: its body would name none.
    return disableValidateButton.value() || rateLimitInputMissing() || triggerLimitInputMissing() ||
           noLinkedRetirementCashAccountAvailable.value() ||
           !tradingOrderDetailsViewModel->selectedTradingPlace.value();
}

// Checked live by validateButtonDisabled, next to the stored verdict in disableValidateButton. The
// stored one is not recomputed when another limit type is chosen, so without this test a type that
// needs a rate limit could be validated with an empty field.
bool TradingWizardViewModel::rateLimitInputMissing() const {
    const auto& details = *tradingOrderDetailsViewModel;
    return wizardNeedsRateLimit(details.selectedRateLimit.value()) &&
           wizardLimitMissing(details.rateLimitInput);
}

// The counterpart for the trigger limit. A limit type that asks for both values needs both fields
// filled: a rate limit of 120 with an empty trigger limit still blocks the button.
bool TradingWizardViewModel::triggerLimitInputMissing() const {
    const auto& details = *tradingOrderDetailsViewModel;
    return wizardNeedsTriggerLimit(details.selectedRateLimit.value()) &&
           wizardLimitMissing(details.triggerLimitInput);
}

bool TradingWizardViewModel::hasConfirmationMessages() const {
    // One message that needs confirming is enough, whatever the level of the others. An empty list
    // gives false.
    return std::ranges::any_of(tradingErrorUserMessages,
                               [](const UserMessage& m) { return m.level == UserMessage::Level::CONFIRM; });
}

bool TradingWizardViewModel::showAcceptWarningsToggle() const {
    // The message list outlives the error it came from, so it does not suffice alone: the error
    // must still be stored with the matching status, and its banner must be visible.
    return hasConfirmationMessages() && presentTradingErrorView.value() &&
           wizardHasStatus(createTradingOrderError.value(), wizardPreconditionRequired);
}

// Decides whether the custody account is a link or a fixed row. A buy order only needs two or more
// accounts to choose from. A sell order needs that too, but also a retirement custody account as
// the current choice and a picker that is not disabled.
bool TradingWizardViewModel::custodyAccountPickerEnabled() const {
    const bool several = custodyAccounts->size() > 1;
    if (orderKind == OrderKind::buy)
        return several;
    const auto& custody = custodyAccount.value();
    return custody && *custody && (*custody)->isRetirementCustody() && !accountPickerDisabled.value() &&
           several;
}

// Joins the rate with the currency of the selected trading place. Without a place the currency is
// an empty string, and the rate is still returned.
Amount TradingWizardViewModel::currentPrice() const {
    const auto& details = *tradingOrderDetailsViewModel;
    const auto& place = details.selectedTradingPlace.value();
    return Amount(details.rate.value(), place ? place->tradingCurrency : std::string());
}

// Tests the parts the check-order screen cannot do without. It includes the request body, so
// validateOrder has to build that before it asks.
bool TradingWizardViewModel::canOpenTradingOrderInfo() const {
    const auto& details = *tradingOrderDetailsViewModel;
    return createTradingOrderRequestBody && details.selectedTradingPlace.value() &&
           details.selectedRateLimit.value() && custodyAccount.value() && selectedDebitCashAccount.value();
}

// A sell order never shows a price, and a buy order hides it while the trading places' error
// banner is up.
bool TradingWizardViewModel::showPrice() const {
    return orderKind == OrderKind::buy && !tradingOrderDetailsViewModel->showTradingPlacesErrorBanner.value();
}

bool TradingWizardViewModel::showKeyInformationDocument() const {
    const auto& details = tradingOrderDetailsViewModel->securityDetails.value();
    // Details that have not been loaded count as having no document, so the row stays hidden until
    // they arrive.
    return details && details->isBibRelevant && details->hasBibDocument;
}

std::optional<std::string> TradingWizardViewModel::keyInformationDocumentName() const {
    const auto& details = tradingOrderDetailsViewModel->securityDetails.value();
    return details ? details->kind : std::nullopt;
}

// MARK: accounts

bool TradingWizardViewModel::allowsOnlyRetirementCustodyAccounts() const {
    return wizardAllowsOnly(tradingPositionData->allowedAccountTypes, AccountType::retirementCustodyAccount);
}

bool TradingWizardViewModel::allowsOnlyCustodyAccounts() const {
    return wizardAllowsOnly(tradingPositionData->allowedAccountTypes, AccountType::custodyAccount);
}

// Sorts the loaded accounts into the lists the wizard works with and then picks the position's own
// account as custody account.
void TradingWizardViewModel::handleAccounts(const AccountList& accounts) {
    AccountList debit;
    AccountList trading;
    for (const auto& account : accounts) {
        // Null entries and accounts not allowed to trade are dropped here. Later searches through
        // these two lists rely on that and dereference each entry without a test.
        if (!account || !account->stockExchangeAllowed())
            continue;
        trading.push_back(account);
        // The cash list is a subset of the trading list, limited to plain accounts. A retirement
        // cash account of another type is therefore not offered in the picker but can still be
        // found as a linked account.
        if (account->type() == AccountType::account)
            debit.push_back(account);
    }
    debitCashAccounts = std::move(debit);
    tradingAccounts = std::move(trading);
    custodyAccounts =
        tradableCustodyAccounts(accounts, std::optional(tradingPositionData->allowedAccountTypes));
    const auto& positionAccountId = tradingPositionData->accountId;
    // Searches the full list and not the filtered ones, so the position's account is found even if
    // it is not allowed to trade.
    const auto found = std::ranges::find_if(
        accounts, [&](const AccountPtr& account) { return account && account->id() == positionAccountId; });
    // Assigned last, because the write runs selectCashAccount at once, and that searches the
    // trading accounts stored above. Set earlier, it would search the lists of the previous load.
    // If no account matches, the custody account is cleared.
    custodyAccount = found == accounts.end() ? std::nullopt : std::optional<AccountPtr>(*found);
}

// Finds the cash account that goes with the current custody account, either through its link or by
// asking the back-end for the best match.
void TradingWizardViewModel::selectCashAccount() {
    noLinkedRetirementCashAccountAvailable = false;
    // Taken back first, so a picker locked for an earlier retirement account does not stay locked
    // after a change to another one.
    accountPickerDisabled = false;
    // A restriction on the position decides before the type of the chosen account. With such a
    // restriction the search runs even when no custody account is chosen.
    if (allowsOnlyRetirementCustodyAccounts()) {
        selectLinkedRetirementCashAccount();
        return;
    }
    if (allowsOnlyCustodyAccounts()) {
        requestBestMatch();
        return;
    }
    const auto& custody = custodyAccount.peek();
    // With no restriction and no custody account there is nothing to go by, so no request is made
    // and the present cash account stays.
    if (!custody || !*custody)
        return;
    if ((*custody)->isRetirementCustody())
        selectLinkedRetirementCashAccount();
    else if ((*custody)->isCustodyAccount())
        requestBestMatch();
}

// Uses the cash account linked to the custody account if it can be traded with, and falls back to
// the best match if not. The fallback covers a missing custody account, a missing link and a link
// to an account outside the trading list.
void TradingWizardViewModel::selectLinkedRetirementCashAccount() {
    const auto& custody = custodyAccount.peek();
    const auto linkedId = custody && *custody ? (*custody)->linkedAccountId() : std::nullopt;
    if (linkedId) {
        const auto linked = std::ranges::find_if(
            tradingAccounts, [&](const AccountPtr& account) { return account->id() == *linkedId; });
        if (linked != tradingAccounts.end()) {
            selectedDebitCashAccount = std::optional<AccountPtr>(*linked);
            // A linked account is not up for choice, so the form shows it without a picker. Only
            // this branch locks the picker; an account found by the best match can still be
            // changed.
            accountPickerDisabled = true;
            return;
        }
    }
    requestBestMatch();
}

void TradingWizardViewModel::requestBestMatch() {
    const auto& custody = custodyAccount.peek();
    const std::optional<std::string> custodyId =
        custody && *custody ? std::optional<std::string>((*custody)->id()) : std::nullopt;
    // No currency is given here, so the request takes the position's own. The false allows an
    // answer from the cache.
    bestMatchProvider->input = std::optional<BestMatchInput>(
        BestMatchInput(bestMatchingAccountRequest(std::nullopt, custodyId), false));
    auto& details = *tradingOrderDetailsViewModel;
    const auto& place = details.selectedTradingPlace.peek();
    // The count of held positions is asked for per currency, which comes from the trading place.
    // Without a place only the best match is requested.
    if (!place)
        return;
    // The count belongs to the chosen custody account, or to the position's own account while none
    // is chosen.
    details.positionsCountProvider->input = std::optional<OrderDetails::PositionsCountInput>(
        OrderDetails::PositionsCountInput(custodyId.value_or(tradingPositionData->accountId),
                                          tradingPositionData->securityId, place->tradingCurrency));
}

// Builds the request with fallbacks for both optional parts. The currency is the given one, else
// the position's, else an empty string; the custody id is the given one, else that of the chosen
// account, else the position's account. For a position in CHF and a trading place in USD, passing
// USD asks for a USD match.
BestMatchingAccountRequest
TradingWizardViewModel::bestMatchingAccountRequest(const std::optional<std::string>& tradingCurrency,
                                                   const std::optional<std::string>& custodyId) const {
    const auto& position = tradingPositionData.peek();
    const auto& custody = custodyAccount.peek();
    BestMatchingAccountRequest request;
    request.securityId = position.securityId;
    request.tradingCurrency = tradingCurrency.value_or(position.tradingCurrency.value_or(""));
    if (custodyId)
        request.custodyId = *custodyId;
    else if (custody && *custody)
        request.custodyId = (*custody)->id();
    else
        request.custodyId = position.accountId;
    request.orderKind = orderKind;
    return request;
}

// Takes the account id from a best-match answer and selects the cash account with that id.
void TradingWizardViewModel::selectDebitCashAccount(const std::string& id) {
    const auto& accounts = debitCashAccounts.peek();
    const auto found =
        std::ranges::find_if(accounts, [&](const AccountPtr& account) { return account->id() == id; });
    // An id outside the list clears an earlier choice.
    selectedDebitCashAccount = found == accounts.end() ? std::nullopt : std::optional<AccountPtr>(*found);
}

// MARK: subscriptions

void TradingWizardViewModel::setFirstCombinedLoading(bool loading) {
    // The group's own flag is stored before the total is formed. If this group finishes while the
    // other still loads, the total stays true.
    firstCombinedLoading_ = loading;
    // Either group may still be loading when the other one finishes: the overlay covers both.
    isLoading = firstCombinedLoading_ || secondCombinedLoading_;
}

void TradingWizardViewModel::setSecondCombinedLoading(bool loading) {
    secondCombinedLoading_ = loading;
    isLoading = firstCombinedLoading_ || secondCombinedLoading_;
}

void TradingWizardViewModel::subscribeToLoading() {
    // Each sink locks this token before it touches the raw this pointer, so a value delivered
    // after the model's end does nothing.
    const auto alive = lifetime();
    auto& details = *tradingOrderDetailsViewModel;
    const auto anyOf = [](const std::vector<bool>& flags) {
        return std::ranges::any_of(flags, std::identity());
    };
    // Eight loaders are watched in two groups of four. Each change delivers the latest flags of
    // the whole group, and one true among them marks the group as loading.
    combineLatest(std::vector<AnyPublisher<bool, Never>>{
                      accountsProvider->isLoading.publisher(), bestMatchProvider->isLoading.publisher(),
                      createTradingOrderProvider->isLoading.publisher(),
                      details.tradingPlacesProvider->isLoading.publisher()})
        .sink([this, alive, anyOf](const std::vector<bool>& flags) {
            if (alive.lock())
                setFirstCombinedLoading(anyOf(flags));
        })
        .store(cancellables);
    combineLatest(
        std::vector<AnyPublisher<bool, Never>>{details.rateLimitsProvider->isLoading.publisher(),
                                               details.positionsCountProvider->isLoading.publisher(),
                                               details.securityDetailsProvider->isLoading.publisher(),
                                               details.profileProvider->isLoading.publisher()})
        .sink([this, alive, anyOf](const std::vector<bool>& flags) {
            if (alive.lock())
                setSecondCombinedLoading(anyOf(flags));
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToAccounts() {
    const auto alive = lifetime();
    accountsProvider->output.publisher()
        .sink([this, alive](const std::optional<AccountList>& output) {
            // An empty output means that no accounts are there yet. It is ignored, so the lists
            // are not emptied by it.
            if (output && alive.lock())
                handleAccounts(*output);
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToBestMatch() {
    const auto alive = lifetime();
    bestMatchProvider->output.publisher()
        .receiveOn(scheduler_)
        .sink([this, alive](const std::optional<BestMatchingAccountResponse>& output) {
            // An empty output leaves the present choice alone, whereas an answer that names an
            // account outside the cash list clears it.
            if (output && alive.lock())
                selectDebitCashAccount(output->accountId);
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToSelectedTradingPlace() {
    const auto alive = lifetime();
    tradingOrderDetailsViewModel->selectedTradingPlace.publisher()
        .sink([this, alive](const std::optional<TradingPlace>& place) {
            // The automatic default is not the customer's choice.
            if (!place || !alive.lock() || tradingOrderDetailsViewModel->isSettingDefault)
                return;
            // The currency comes from the announced place and not from the property, which may
            // still hold the former place at this moment. The true asks for a fresh match instead
            // of a cached one.
            bestMatchProvider->input = std::optional<BestMatchInput>(
                BestMatchInput(bestMatchingAccountRequest(place->tradingCurrency, std::nullopt), true));
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToCreateOrderError() {
    const auto alive = lifetime();
    createTradingOrderProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            if (!alive.lock())
                return;
            const APIError* apiError = error ? error->as<APIError>() : nullptr;
            // Only an API error is kept, since the later steps need its status. No error, or one
            // of another kind, clears the property; handleOrderError then returns without doing
            // anything.
            createTradingOrderError = apiError ? std::optional<APIError>(*apiError) : std::nullopt;
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToCreateOrderResponse() {
    const auto alive = lifetime();
    createTradingOrderProvider->output.publisher()
        .receiveOn(scheduler_)
        .sink([this, alive](const std::optional<CreateTradingOrderResponse>& output) {
            // Before the first validation there is no request body, so an output that arrives then
            // does not open the summary.
            if (!alive.lock() || !createTradingOrderRequestBody)
                return;
            // The response is stored before the flag is raised, because the summary screen reads
            // it when it opens.
            createTradingOrderResponse = output;
            // The check-order flag is lowered first, so the two links are not active at the same
            // time.
            navigateToTradingOrderInfo = false;
            navigateToTradingOrderSummary = true;
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToLimitErrors() {
    const auto alive = lifetime();
    auto& details = *tradingOrderDetailsViewModel;
    // Any of the three banners marks the limits invalid; taking only the last change would let
    // an order with an invalid trigger limit through when the rate limit was checked after it.
    combineLatest(std::vector<AnyPublisher<bool, Never>>{details.showInvalidRateLimitBanner.publisher(),
                                                         details.showInvalidTriggerLimitBanner.publisher(),
                                                         details.showInvalidLimitsBanner.publisher()})
        .sink([this, alive](const std::vector<bool>& flags) {
            if (alive.lock())
                invalidLimitInputError = std::ranges::any_of(flags, std::identity());
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToValidateButtonState() {
    const auto alive = lifetime();
    auto& details = *tradingOrderDetailsViewModel;
    // Names the positions in the vector below, so their order must match that of the publishers.
    // The limitInput entry, for example, is index 5 and stands for invalidLimitInputError, the
    // sixth publisher. A new publisher needs its name at the same place.
    enum { amount, quantity, multiple, places, limitTypes, limitInput, cashAccount, unreadable };
    combineLatest(
        std::vector<AnyPublisher<bool, Never>>{
            details.showInvalidAmountBanner.publisher(), details.tradeQuantityNotEntered.publisher(),
            details.isQuantityMultipleDenominationWarning.publisher(),
            details.showTradingPlacesErrorBanner.publisher(), details.showRateLimitsErrorBanner.publisher(),
            invalidLimitInputError.publisher(), debitCashAccountNotSelected.publisher(),
            details.quantityTextProblem.publisher()
                .map([](const std::optional<NumberProblem>& problem) { return problem.has_value(); })
                .eraseToAnyPublisher()})
        .sink([this, alive](const std::vector<bool>& f) {
            if (!alive.lock())
                return;
            // The limit type is read now, not observed: choosing another one does not re-run this.
            const auto& limit = tradingOrderDetailsViewModel->selectedRateLimit.peek();
            // An invalid limit blocks the button only if the chosen type uses a limit. A bad value
            // left in a field does no harm once a type without limits is selected, provided the
            // rule runs again or has run since.
            const bool limitsCount = wizardNeedsRateLimit(limit) || wizardNeedsTriggerLimit(limit);
            // Overwrites whatever the accept switch has set, so a change to the amount after
            // accepting the warnings puts the button back under this rule.
            disableValidateButton = f[places] || f[limitTypes] || f[amount] || f[cashAccount] ||
                                    f[multiple] || f[quantity] || f[unreadable] ||
                                    (f[limitInput] && limitsCount);
        })
        .store(cancellables);
}

void TradingWizardViewModel::subscribeToInputFocus() {
    const auto alive = lifetime();
    tradingOrderDetailsViewModel->inputFocused.publisher()
        .sink([this, alive](const bool& focused) {
            // Entering a field means that the customer is changing the order, so feedback on the
            // former version goes away. The change back to false is ignored, which also ends the
            // cycle started by resetErrors writing false.
            if (focused && alive.lock())
                resetErrors();
        })
        .store(cancellables);
    // The reset runs while true is announced, before it is stored, so its consumption of the
    // focus would be overwritten: it is consumed again once stored. Left true, every field made
    // later (the units field once the security is known) would take the keyboard by itself.
    const std::weak_ptr<TradingWizardOrderDetailsViewModel> details = tradingOrderDetailsViewModel;
    tradingOrderDetailsViewModel->inputFocused.setDidSet([details](const bool&) {
        // Writing false runs this reaction once more, and the test on the stored value stops it
        // there. The details model is held weakly, because the reaction is stored inside that same
        // model and a strong pointer would keep it alive for good.
        if (auto self = details.lock(); self && self->inputFocused.peek())
            self->inputFocused = false;
    });
}

void TradingWizardViewModel::subscribeToValueInCurrency() {
    const auto alive = lifetime();
    // Switching between units and currency hides the error banner, and with it the accept switch,
    // but keeps the error itself.
    tradingOrderDetailsViewModel->valueInCurrencySelected.publisher()
        .sink([this, alive](const bool&) {
            if (alive.lock())
                presentTradingErrorView = false;
        })
        .store(cancellables);
}

// MARK: validation and creation

TradingOrderInputs TradingWizardViewModel::orderInputs() const {
    // Takes a snapshot of the form as plain values, so the request can be built from it without
    // reaching into the view models.
    const auto& details = *tradingOrderDetailsViewModel;
    const auto& position = tradingPositionData.peek();
    TradingOrderInputs inputs;
    inputs.orderKind = orderKind;
    inputs.positionAccountId = position.accountId;
    inputs.securityId = position.securityId;
    inputs.custodyAccountPositionId = position.custodyAccountPositionId;
    inputs.positionCalculationType = position.calculationType;
    inputs.retirementCustodyAccountTrade = details.tradingPositionData.retirementCustodyAccountTrade;
    // Both the optional and the pointer inside it are tested, as either can be empty. The id then
    // keeps its default value.
    if (const auto& cash = selectedDebitCashAccount.peek(); cash && *cash)
        inputs.debitCashAccountId = (*cash)->id();
    if (const auto& custody = custodyAccount.peek(); custody && *custody) {
        inputs.chosenCustodyAccountId = (*custody)->id();
        inputs.chosenCustodyIsRetirement = (*custody)->isRetirementCustody();
    }
    inputs.selectedTradingPlace = details.selectedTradingPlace.peek();
    inputs.selectedRateLimit = details.selectedRateLimit.peek();
    // An unknown number of calculation types is treated like a single one.
    inputs.hasSeveralCalculationTypes = details.hasSeveralCalculationTypes().value_or(false);
    inputs.showQuantityKindPicker = details.showQuantityKindPicker();
    inputs.valueInCurrencySelected = details.valueInCurrencySelected.peek();
    inputs.unitsQuantity = details.unitsQuantity.peek();
    inputs.equivalentAmount = details.equivalentAmount.peek();
    inputs.rateLimitInput = details.rateLimitInput.peek();
    inputs.triggerLimitInput = details.triggerLimitInput.peek();
    inputs.validToDate = details.validToDate();
    return inputs;
}

// Has two outcomes. A first call builds the order and sends it; a call after the customer has
// accepted the messages builds it again and opens the check-order screen instead.
void TradingWizardViewModel::validateOrder() {
    // A second tap while the order is on its way would send it twice.
    if (createTradingOrderProvider->isLoading.peek())
        return;
    // Without a trading place the body would name none.
    if (!tradingOrderDetailsViewModel->selectedTradingPlace.peek())
        return;
    const auto& error = createTradingOrderError.peek();
    // The switch alone is not enough: without a stored error there is nothing that could have been
    // accepted.
    const bool accepted = error && acceptTradingOrderWarningsToggle.peek();
    // Built before the error is cleared further down, because an accepted error goes into the new
    // body. The same body is what canOpenTradingOrderInfo tests and what the check-order screen
    // receives.
    createTradingOrderRequestBody = buildTradingOrderRequest(orderInputs(), accepted ? &*error : nullptr);
    if (accepted && wizardHasStatus(error, wizardPreconditionRequired)) {
        if (!canOpenTradingOrderInfo())
            return;
        const auto alive = lifetime();
        // After the current change, also after a closing check-order screen cleared the flag.
        scheduler_->schedule([this, alive] {
            if (!alive.lock())
                return;
            // The summary flag is lowered before the check-order flag is raised, so only one of
            // the two links is active.
            navigateToTradingOrderSummary = false;
            navigateToTradingOrderInfo = true;
        });
        return;
    }
    presentTradingErrorView = false;
    // The old error goes before the new request starts, so the form does not show feedback on an
    // order that is being sent again.
    createTradingOrderError = std::nullopt;
    createTradingOrderProvider->input = createTradingOrderRequestBody;
}

void TradingWizardViewModel::handleOrderError() {
    // Works on a copy, because handling the error can clear the property it came from: correcting
    // the valid-to date leads to resetErrors while the error is still in use.
    const auto error = createTradingOrderError.peek();
    if (!error)
        return;
    // The banner is raised for every status. The two statuses below add a step of their own, and
    // any other error is only shown.
    presentTradingErrorView = true;
    if (error->status == wizardPreconditionRequired) {
        // Each new set of messages has to be accepted anew. The write also runs the switch's
        // reaction, which disables the validate button.
        acceptTradingOrderWarningsToggle = false;
        handleUserMessages(*error);
    } else if (error->status == wizardPreconditionFailed) {
        handleValidationError(*error);
    }
}

void TradingWizardViewModel::handleUserMessages(const APIError& error) {
    // Replaces the messages of the former answer, so the banner and the accept switch refer to
    // this error alone.
    tradingErrorUserMessages = tradingOrderShownMessages(error);
    if (!tradingErrorUserMessages.empty())
        return;
    // Nothing for the customer to accept: on to the check-order screen with the confirmations.
    acceptTradingOrderWarningsToggle = true;
    // The error is still stored and the switch is now on, so this call takes the accepted branch
    // and heads for the check-order screen without sending the order again.
    validateOrder();
}

void TradingWizardViewModel::handleValidationError(const APIError& error) {
    const auto correction = tradingOrderCorrection(error);
    // Only a correction of the valid-to date is applied. For another field, or without a
    // correction, the banner raised by handleOrderError is all that happens.
    if (!correction || correction->fieldName != "validToDate")
        return;
    // Must be raised before the date is changed. That change leads to resetErrors, which keeps the
    // text because the flag is set and then lowers the flag; the reset after that removes the
    // text.
    presentValidToDateError = true;
    validToDateErrorText = error.detail;
    auto& details = *tradingOrderDetailsViewModel;
    // If the corrected value cannot be read as a date, the current date is assigned again. The
    // assignment takes place either way, and so does the reset that follows from it.
    const auto corrected = tradingOrderCorrectedDate(correction->correctedValue);
    // Its reaction marks an input focus, which resets the error state.
    details.selectedValidToDate = corrected.value_or(details.selectedValidToDate.peek());
}

// Clears the feedback of the last validation. Two flags each protect one piece of it for a single
// reset, and both are lowered here whether or not they were set.
void TradingWizardViewModel::resetErrors() {
    // An error the check-order screen wrote back survives the first reset.
    if (!errorCreatingOrderInTradingInfoView.peek()) {
        createTradingOrderError = std::nullopt;
        presentTradingErrorView = false;
    }
    errorCreatingOrderInTradingInfoView = false;
    // Lowered so that a later change to true counts as a new focus and does not find the flag
    // still raised.
    tradingOrderDetailsViewModel->inputFocused = false;
    // After a corrected date the first reset finds the flag set and keeps the text. The second
    // finds it lowered and removes the text, for example when the customer next enters a field.
    if (!presentValidToDateError.peek())
        validToDateErrorText = std::nullopt;
    presentValidToDateError = false;
}

} // namespace hvk
