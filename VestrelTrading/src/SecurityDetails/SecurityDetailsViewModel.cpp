/*
 * Loads the data of one security and decides from it which notices apply, whether buying is
 * possible and where the buy button leads. handleAppear sets the provider's input; the arriving
 * details then start the accounts and, for crypto kinds, the terms. Once the accounts are in,
 * checkAvailability compares them with the allowed account types and sets the notice flags that
 * the query methods read. continueToOrder either presents the terms and remembers the interrupted
 * order, or raises showNextView.
 */
#include "VestrelTrading/SecurityDetails/SecurityDetailsViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Extensions/AccountListOperations.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace security_details_model {

using DetailsModel = SecurityDetailsViewModel;

// Fills in the services the caller left empty and keeps the given ones. The defaults look up their
// module or navigation model when called, so creating the view model does not touch them yet.
DetailsModel::Services completedDetailsServices(DetailsModel::Services services) {
    if (!services.accounts)
        services.accounts = [] {
            return loading::routePublisher<DetailsModel::AccountList>(DataURL::Accounts::data(), {});
        };
    if (!services.securityDetails)
        services.securityDetails = [](const std::string& securityId) {
            return TradingModule::api()->securityDetails(securityId);
        };
    if (!services.cryptoTermsAcceptance)
        services.cryptoTermsAcceptance = [] {
            // Resolved on the first request and kept for the life of the process.
            static const auto api = profileApi();
            return api->getContractTermsAcceptance(ContractTermsCode::crypto);
        };
    if (!services.presentFullScreen)
        services.presentFullScreen = [](const URL& route, std::any data) {
            AppCore::shared().navigationModel->present(route, std::move(data),
                                                       NavigationModel::NavigationType::fullScreen);
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration detailsProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// Both bounds belong to the range: 8001 and 8024 are crypto kinds, 8000 and 8025 are not.
constexpr std::int64_t firstCryptoKindId = 8001;
constexpr std::int64_t lastCryptoKindId = 8024;

// An account counts only if it is present, of the given type and allowed to trade on the exchange.
// An empty list gives false, which the caller turns into a notice.
bool hasTradableAccountOfType(const DetailsModel::AccountList& accounts, AccountType type) {
    return std::any_of(accounts.begin(), accounts.end(), [type](const auto& account) {
        return account && account->type() == type && account->stockExchangeAllowed();
    });
}

// Goes by the number of entries, so a list that names the same type twice does not count as "only"
// that type.
bool allowsOnly(const std::vector<AccountType>& allowed, AccountType type) {
    return allowed.size() == 1 && allowed.front() == type;
}

bool allowsType(const std::vector<AccountType>& allowed, AccountType type) {
    return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}

} // namespace security_details_model

using namespace security_details_model;

SecurityDetailsViewModel::SecurityDetailsViewModel(SearchSecuritiesResponse::Result searchSecuritiesResult,
                                                   Services services)
    : SecurityDetailsViewModel(std::move(searchSecuritiesResult),
                               completedDetailsServices(std::move(services)), 0) {}

// In the constructor body the name searchSecuritiesResult means the parameter, which has been
// moved from by then, so the field needs this-> there. The scheduler is moved as well; as fields
// are built in declaration order, scheduler_ must be declared after the three providers that still
// read it.
SecurityDetailsViewModel::SecurityDetailsViewModel(SearchSecuritiesResponse::Result searchSecuritiesResult,
                                                   Services services, int)
    : accountsProvider(std::make_shared<AccountsProvider>(
          detailsProviderConfiguration<AccountsProvider>(services.scheduler),
          [load = services.accounts](const Void&) { return load(); }))
    , searchSecurityProvider(std::make_shared<SearchSecurityProvider>(
          detailsProviderConfiguration<SearchSecurityProvider>(services.scheduler), services.securityDetails))
    , cryptoTermsAcceptanceRequiredProvider(std::make_shared<CryptoTermsAcceptanceRequiredProvider>(
          detailsProviderConfiguration<CryptoTermsAcceptanceRequiredProvider>(services.scheduler),
          [load = services.cryptoTermsAcceptance](const Void&) {
              // Reduces the answer to the one flag the model needs, so the provider's output is a
              // plain bool.
              return load().map(
                  [](const ContractTermsAcceptanceResponse& answer) { return answer.acceptanceRequired; });
          }))
    , searchSecuritiesResult(std::move(searchSecuritiesResult))
    , presentFullScreen_(std::move(services.presentFullScreen))
    , scheduler_(std::move(services.scheduler)) {
    // Only subscriptions are set up here; nothing is requested before handleAppear sets the input.
    observeSecurityDetails();
    observeAccounts();
    observeLoading();
    observeCryptoTerms();
}

SecurityDetailsViewModel::~SecurityDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.

void SecurityDetailsViewModel::observeSecurityDetails() {
    searchSecurityProvider->output.publisher()
        .sink([this](const std::optional<SecurityDetailsResponse>& details) {
            // An empty output is ignored, so details that are already shown stay in place.
            if (!details)
                return;
            // Stored before the two calls below, because loadCryptoTermsIfNeeded reads the kind
            // and checkAvailability the allowed types from this field, not from the answer itself.
            securityDetails = details;
            tradingNotAllowed = !details->tradingAllowed;
            securityDetailsDescription = details->description;
            accountsProvider->reload(false);
            loadCryptoTermsIfNeeded();
        })
        .store(cancellables);
}

void SecurityDetailsViewModel::observeAccounts() {
    accountsProvider->output.publisher()
        .sink([this](const std::optional<AccountList>& list) {
            // An empty list value is stored too, which makes hasSingleTradableCustodyAccount
            // false; the notice flags are recomputed only from a real list.
            accounts = list;
            if (list)
                checkAvailability(*list);
        })
        .store(cancellables);
}

// With the pair (details, accounts), both (true, false) and (false, true) give true, and the flag
// falls only at (false, false).
void SecurityDetailsViewModel::observeLoading() {
    // Both loads in one flag: the accounts start only once the details are in, and the overlay
    // must not lift between the two (buy would be open before it is known where it leads).
    searchSecurityProvider->isLoading.publisher()
        .combineLatest(accountsProvider->isLoading.publisher())
        .map([](const std::tuple<bool, bool>& flags) { return std::get<0>(flags) || std::get<1>(flags); })
        .receiveOn(scheduler_)
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void SecurityDetailsViewModel::observeCryptoTerms() {
    cryptoTermsAcceptanceRequiredProvider->output.publisher()
        .sink([this](const std::optional<bool>& required) {
            // An empty output says nothing about the terms, so the last known answer is kept. The
            // error below is copied even when empty, since that is what removes the error section
            // and frees the buy button again.
            if (required)
                cryptoTermsAcceptanceRequired = *required;
        })
        .store(cancellables);
    cryptoTermsAcceptanceRequiredProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) { termsRequiredError = error; })
        .store(cancellables);
    cryptoTermsAcceptanceRequiredProvider->isLoading.publisher()
        .sink([this](bool loading) { cryptoTermsAreLoading = loading; })
        .store(cancellables);
}

// Translates the account list into the notice flags, each true when a needed kind of account is
// missing. The accounts are requested only after the details; should the details still be absent,
// the allowed types are unknown and the flags stay as they are.
void SecurityDetailsViewModel::checkAvailability(const AccountList& list) {
    const auto& details = securityDetails.value();
    if (!details)
        return;
    const bool custody = hasTradableAccountOfType(list, AccountType::custodyAccount);
    const bool cash = hasTradableAccountOfType(list, AccountType::account);
    const bool retirement = hasTradableAccountOfType(list, AccountType::retirementCustodyAccount);
    const auto& allowed = details->allowedAccountTypes;
    if (allowsType(allowed, AccountType::custodyAccount) &&
        allowsType(allowed, AccountType::retirementCustodyAccount)) {
        unavailableCustodyAccountStockExchange = !custody;
        if (!custody)
            unavailableRetirementAccountStockExchange = !retirement;
    } else if (allowsOnly(allowed, AccountType::custodyAccount)) {
        unavailableCustodyAccountStockExchange = !custody;
    } else if (allowsOnly(allowed, AccountType::retirementCustodyAccount)) {
        unavailableRetirementAccountStockExchange = !retirement;
    } else {
        // Takes every other combination, including an empty list. For example, allowed custody and
        // cash accounts fail the first test for want of the retirement type and the "only" tests
        // because there are two entries, so all three kinds are checked here.
        unavailableCashAccountWithStockExchange = !cash;
        unavailableCustodyAccountStockExchange = !custody;
        unavailableRetirementAccountStockExchange = !retirement;
    }
}

// A missing kind id is not crypto, so such a security never asks for the terms.
bool SecurityDetailsViewModel::isCryptoKind(const std::optional<std::int64_t>& kindId) {
    return kindId && *kindId >= firstCryptoKindId && *kindId <= lastCryptoKindId;
}

// The slots have the same order as in unavailabilityFlags: trading, cash account, custody. Custody
// and retirement share the last slot, and the custody text wins if both flags are set.
std::array<std::optional<std::string>, 3> SecurityDetailsViewModel::unavailabilityMessages() const {
    std::optional<std::string> accountMessage;
    if (unavailableCustodyAccountStockExchange.value())
        accountMessage = L10n::trading_module_searched_security_details_no_custody_accounts_info_title();
    else if (unavailableRetirementAccountStockExchange.value())
        accountMessage =
            L10n::trading_module_searched_security_details_no_retirement_custody_accounts_info_title();
    return {tradingNotAllowed.value() ? std::optional(L10n::trading_module_trading_is_not_allowed())
                                      : std::nullopt,
            unavailableCashAccountWithStockExchange.value()
                ? std::optional(L10n::trading_module_securities_no_cash_accounts_info_title())
                : std::nullopt,
            accountMessage};
}

std::array<bool, 3> SecurityDetailsViewModel::unavailabilityFlags() const {
    return {tradingNotAllowed.value(), unavailableCashAccountWithStockExchange.value(),
            unavailableCustodyAccountStockExchange.value() ||
                unavailableRetirementAccountStockExchange.value()};
}

// Missing custody and retirement accounts alone count as 1, as they share a flag; forbidden
// trading together with a missing custody account counts as 2.
bool SecurityDetailsViewModel::hasMultipleUnavailabilityReasons() const {
    const auto flags = unavailabilityFlags();
    return std::count(flags.begin(), flags.end(), true) > 1;
}

SecurityDetailsViewModel::AccountList SecurityDetailsViewModel::tradableCustodyAccounts() const {
    const auto& list = accounts.value();
    if (!list)
        return {};
    const auto& details = securityDetails.value();
    const auto allowed = details ? details->allowedAccountTypes : std::vector<AccountType>{};
    // Entries of the list can be null, so they are removed before the shared helper sees them.
    // Without details the helper gets an empty list of allowed types, not an empty optional.
    AccountList present;
    std::copy_if(list->begin(), list->end(), std::back_inserter(present),
                 [](const auto& account) { return account != nullptr; });
    // The qualification is needed: inside this method the plain name finds the member function of
    // the same name, which hides the free one.
    return hvk::tradableCustodyAccounts(present, std::optional(allowed));
}

// False both for accounts not loaded yet and for zero or several matches; nextStep then opens the
// picker.
bool SecurityDetailsViewModel::hasSingleTradableCustodyAccount() const {
    return accounts->has_value() && tradableCustodyAccounts().size() == 1;
}

std::optional<TradingPositionData> SecurityDetailsViewModel::singleAccountPositionData() const {
    const auto& details = securityDetails.value();
    if (!details || !hasSingleTradableCustodyAccount())
        return std::nullopt;
    // front() needs a list that is not empty, which the check above guarantees.
    const auto account = tradableCustodyAccounts().front();
    return TradingPositionData(account->id(), std::nullopt, account->isRetirementCustody(), *details,
                               accounts.value(), std::nullopt, true, std::nullopt,
                               details->allowedAccountTypes, details->dataProviderUrl);
}

// Pending crypto terms do not disable the button, because the tap is what leads to them. A failed
// load of the terms does, since it is then unknown whether they have to be accepted.
bool SecurityDetailsViewModel::isBuyButtonDisabled() const {
    // Without the details no order can be opened: the wizard would get no security.
    if (!securityDetails->has_value())
        return true;
    if (unavailableCustodyAccountStockExchange.value() || unavailableCashAccountWithStockExchange.value() ||
        unavailableRetirementAccountStockExchange.value())
        return true;
    const auto flags = unavailabilityFlags();
    return std::find(flags.begin(), flags.end(), true) != flags.end() || termsRequiredError->has_value();
}

// Gives the details of an API error for the banner; any other kind of error returns empty although
// termsRequiredError is set, so this result must not be used to test whether there is an error.
std::optional<APIError> SecurityDetailsViewModel::termsRequiredAPIError() const {
    const auto& error = termsRequiredError.value();
    if (!error)
        return std::nullopt;
    if (const auto* apiError = error->as<APIError>())
        return *apiError;
    return std::nullopt;
}

// The acceptance flag is taken over from the view on every appearance, whatever the security, and
// starts there as true. The check of the kind is what keeps other securities from being sent to
// the terms.
bool SecurityDetailsViewModel::isCryptoTermsAcceptancePending() const {
    const auto& details = securityDetails.value();
    return details && isCryptoKind(details->kindId) && cryptoTermsAcceptanceRequired.value();
}

void SecurityDetailsViewModel::handleAppear(Binding<bool> cryptoTermsAcceptanceRequiredBinding) {
    // Has to come before the branch below, as continueToOrder decides by this field. With the old
    // value, an acceptance just reported would go unnoticed and the terms would be presented
    // again.
    cryptoTermsAcceptanceRequired = cryptoTermsAcceptanceRequiredBinding.get();
    if (onAppearNavigationRequired) {
        continueToOrder(std::move(cryptoTermsAcceptanceRequiredBinding));
        return;
    }
    // Every showing asks again, also for the same security.
    searchSecurityProvider->input = std::optional<std::string>(searchSecuritiesResult.id);
}

// Runs up to twice for one order. On the tap, pending terms set onAppearNavigationRequired and are
// presented; once they are accepted, handleAppear calls again, nothing is pending any more, and
// showNextView opens the link.
void SecurityDetailsViewModel::continueToOrder(Binding<bool> cryptoTermsAcceptanceRequiredBinding) {
    if (isCryptoTermsAcceptancePending()) {
        onAppearNavigationRequired = true;
        presentFullScreen_(DataURL::Trading::cryptoTermsAndConditions(),
                           std::any(std::move(cryptoTermsAcceptanceRequiredBinding)));
        return;
    }
    // Reset before navigating, so that the next appearance loads the details again instead of
    // jumping straight back into the order.
    onAppearNavigationRequired = false;
    showNextView = true;
}

// Called after each arrival of details and by the retry button of the error section. Without
// details or for other kinds it does nothing.
void SecurityDetailsViewModel::loadCryptoTermsIfNeeded() {
    const auto& details = securityDetails.value();
    if (details && isCryptoKind(details->kindId))
        cryptoTermsAcceptanceRequiredProvider->reload(false);
}

} // namespace hvk
