/*
 * Drives the screen of one custody position. Three providers load the accounts, the security's
 * details and the answer whether crypto terms must be accepted; subscriptions made in the
 * constructor copy their results, errors and loading flags into fields. Details are requested by
 * setting the provider's input, and their arrival in turn starts the crypto terms request when the
 * asset's kind calls for it. The const methods derive restriction messages, the state of the
 * trading buttons and the data for an order from those fields. startTrading opens an order view or
 * presents the terms first, in which case resumeTrading later continues with the remembered
 * button.
 */
#include "VestrelAccounts/Custody/PositionDetailsViewModel.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace position_details_model {

using PositionModel = PositionDetailsViewModel;

// Fills only the services left empty, so a caller can replace one of them and keep the defaults
// for the rest. The constructor relies on the result having no empty service.
PositionModel::Services completed(PositionModel::Services services) {
    if (!services.accounts)
        services.accounts = [] {
            return loading::routePublisher<PositionModel::AccountList>(DataURL::Accounts::data(), {});
        };
    if (!services.securityDetails)
        services.securityDetails = [](const std::string& securityId) {
            return loading::routePublisher<SecurityDetailsResponse>(DataURL::Trading::securityDetails(),
                                                                    std::any(securityId));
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

// Each provider type brings its own Configuration type, hence the template; just the scheduler is
// set and the other settings keep their defaults.
template <class P> typename P::Configuration positionProviderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// A missing account counts as not being a retirement account, so callers may pass the optional
// unchecked.
bool isRetirementCustody(const std::optional<Account>& account) {
    return account && account->type() == AccountType::retirementCustodyAccount;
}

// Both ends belong to the range: 8001 and 8024 count as crypto, 8000 and 8025 do not, nor does a
// missing kind id.
constexpr std::int64_t firstCryptoKindId = 8001;
constexpr std::int64_t lastCryptoKindId = 8024;

bool isCryptoKind(const std::optional<std::int64_t>& kindId) {
    return kindId && *kindId >= firstCryptoKindId && *kindId <= lastCryptoKindId;
}

} // namespace position_details_model

using namespace position_details_model;

PositionDetailsViewModel::PositionDetailsViewModel(Position position, std::optional<Account> custodyAccount,
                                                   Services services)
    : PositionDetailsViewModel(std::move(position), std::move(custodyAccount), completed(std::move(services)),
                               0) {}

// The unnamed int only tells this overload from the public one, which passes services already
// completed. Fields are initialised in the order the class declares them, not in the order written
// here: tradingNotAllowed reads the position parameter and the providers read services.scheduler,
// so they must be declared ahead of the fields that move from those parameters.
PositionDetailsViewModel::PositionDetailsViewModel(Position position, std::optional<Account> custodyAccount,
                                                   Services services, int)
    : accountsProvider(
          std::make_shared<AccountsProvider>(positionProviderConfiguration<AccountsProvider>(services.scheduler),
                                             [load = services.accounts](const Void&) { return load(); }))
    , tradingNotAllowed(this, position.security.tradingAllowed == std::optional<bool>(false))
    , securityDetailsProvider(std::make_shared<SecurityDetailsProvider>(
          positionProviderConfiguration<SecurityDetailsProvider>(services.scheduler), services.securityDetails))
    , cryptoTermsAcceptanceRequiredProvider(std::make_shared<CryptoTermsAcceptanceRequiredProvider>(
          positionProviderConfiguration<CryptoTermsAcceptanceRequiredProvider>(services.scheduler),
          [load = services.cryptoTermsAcceptance](const Void&) {
              // Reduces the answer to its yes or no, so the provider's output is an optional bool,
              // and tradingButtonsDisabled can read an empty one as not yet answered.
              return load().map(
                  [](const ContractTermsAcceptanceResponse& answer) { return answer.acceptanceRequired; });
          }))
    , position(std::move(position))
    , custodyAccount(std::move(custodyAccount))
    , presentFullScreen_(std::move(services.presentFullScreen))
    , scheduler_(std::move(services.scheduler)) {
    // The handlers write to fields through `this`, so they are attached in the body, when all
    // fields have been initialised.
    subscribeToAccounts();
    subscribeToSecurityDetails();
    subscribeToSecurityDetailsError();
    subscribeToLoadingStates();
    subscribeToCryptoTermsAcceptance();
    subscribeToCryptoTermsError();
    subscribeToCryptoTermsLoading();
}

PositionDetailsViewModel::~PositionDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every subscription below lives in `cancellables`, which ends before any other field, so the
// captured `this` never outlives the object.

void PositionDetailsViewModel::subscribeToAccounts() {
    accountsProvider->output.publisher()
        .sink([this](const std::optional<AccountList>& accounts) { setAccounts(accounts); })
        .store(cancellables);
}

// Keeps the list for tradingPositionData and derives the account restrictions from it. An empty
// optional only clears the list; the restriction flags then keep their last values instead of
// reporting a missing cash account.
void PositionDetailsViewModel::setAccounts(std::optional<AccountList> accounts) {
    accounts_ = std::move(accounts);
    if (!accounts_)
        return;
    const bool noCashAccount = hasNoCashAccountWithStockExchange();
    unavailableCashAccountWithStockExchange = noCashAccount;
    unavailableCashAccountWithStockExchangeFlag = noCashAccount;
    // This check does not read the list but still waits for it, so the account restrictions are
    // raised together. The pair is only switched on here; a later list leaves it as it is.
    if (custodyAccount && !custodyAccount->permissions().stockExchange) {
        unavailableCustodyAccountStockExchange = true;
        unavailableCustodyAccountStockExchangeFlag = true;
    }
}

// One entry that is both of type account and allowed on the stock exchange is enough for false.
// Null entries are passed over, and an empty list gives true just as a missing one does.
bool PositionDetailsViewModel::hasNoCashAccountWithStockExchange() const {
    if (!accounts_)
        return true;
    return std::none_of(accounts_->begin(), accounts_->end(), [](const auto& account) {
        return account && account->type() == AccountType::account && account->stockExchangeAllowed();
    });
}

void PositionDetailsViewModel::subscribeToSecurityDetails() {
    securityDetailsProvider->output.publisher()
        .sink([this](const std::optional<SecurityDetailsResponse>& details) {
            // An empty output is no success, so it leaves an error already shown in place.
            if (details)
                securityDetailsError = std::nullopt;
            // Must be stored before the next call, because securityDetailsDidChange takes no
            // argument and its steps read this field.
            securityDetailsResponse = details;
            securityDetailsDidChange();
        })
        .store(cancellables);
}

// Runs for an empty output too: the first step then lowers its flag and the second does nothing.
void PositionDetailsViewModel::securityDetailsDidChange() {
    updateNoRetirementCustodyAccountContained();
    checkCryptoTermsAcceptance();
}

// A failure to load the details is shown as what it is, with a retry, instead of as the
// custody account's restriction; trading stays off until the details are there.
void PositionDetailsViewModel::subscribeToSecurityDetailsError() {
    securityDetailsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // Only a real error is copied. When the provider's error becomes empty, the shown one
            // stays until details arrive or retrySecurityDetails clears it.
            if (error)
                securityDetailsError = error;
        })
        .store(cancellables);
}

// Can be called repeatedly: once details are there it does nothing, and while they are missing it
// sets the input again.
void PositionDetailsViewModel::loadSecurityDetails() {
    if (securityDetailsProvider->output->has_value())
        return;
    securityDetailsProvider->input = std::optional<std::string>(position.security.id);
}

void PositionDetailsViewModel::retrySecurityDetails() {
    // Cleared by hand because the error subscription ignores empty values. Unlike
    // loadSecurityDetails, this method then sets the input even if details are already held.
    securityDetailsError = std::nullopt;
    securityDetailsProvider->input = std::optional<std::string>(position.security.id);
}

void PositionDetailsViewModel::subscribeToLoadingStates() {
    securityDetailsProvider->isLoading.publisher()
        .combineLatest(accountsProvider->isLoading.publisher(),
                       cryptoTermsAcceptanceRequiredProvider->isLoading.publisher())
        .map([](const std::tuple<bool, bool, bool>& flags) {
            // One busy provider is enough: with the details loaded and the accounts still on their
            // way, (false, true, false) gives true.
            return std::get<0>(flags) || std::get<1>(flags) || std::get<2>(flags);
        })
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

void PositionDetailsViewModel::subscribeToCryptoTermsAcceptance() {
    cryptoTermsAcceptanceRequiredProvider->output.publisher()
        .sink([this](const std::optional<bool>& required) {
            // An empty output does not lower the flag; the last known answer stays in force.
            if (required)
                cryptoTermsAcceptanceRequired = *required;
        })
        .store(cancellables);
}

void PositionDetailsViewModel::subscribeToCryptoTermsError() {
    // Empty values are copied as well, so this error, unlike the one for the details, disappears
    // as soon as the provider drops it.
    cryptoTermsAcceptanceRequiredProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) { termsRequiredError = error; })
        .store(cancellables);
}

// Kept apart from isLoading, which mixes three requests, because tradingButtonsDisabled has to
// wait for this one alone.
void PositionDetailsViewModel::subscribeToCryptoTermsLoading() {
    cryptoTermsAcceptanceRequiredProvider->isLoading.publisher()
        .sink([this](bool loading) { cryptoTermsAreLoading = loading; })
        .store(cancellables);
}

// Raised only when the custody account is a retirement account and the security does not list that
// type. For such an account an empty list gives true, a list with only AccountType::account gives
// true, and one containing retirementCustodyAccount gives false.
void PositionDetailsViewModel::updateNoRetirementCustodyAccountContained() {
    const auto& details = securityDetailsResponse.value();
    if (!details || !isRetirementCustody(custodyAccount)) {
        noRetirementCustodyAccountContained = false;
        return;
    }
    const auto& allowed = details->allowedAccountTypes;
    noRetirementCustodyAccountContained =
        allowed.empty() ||
        std::find(allowed.begin(), allowed.end(), AccountType::retirementCustodyAccount) == allowed.end();
}

void PositionDetailsViewModel::checkCryptoTermsAcceptance() {
    const auto& details = securityDetailsResponse.value();
    if (!details)
        return;
    // Other assets never send this request, and tradingButtonsDisabled does not wait for its
    // answer in their case.
    if (!isCryptoKind(details->kindId))
        return;
    // A leftover error would keep the trading buttons disabled, so it is dropped before the new
    // request.
    termsRequiredError = std::nullopt;
    cryptoTermsAcceptanceRequiredProvider->reload(false);
}

void PositionDetailsViewModel::startTrading(bool buyPressed, bool sellPressed,
                                            Binding<bool> cryptoTermsAcceptanceRequiredBinding) {
    // Remembered before the branch, since resumeTrading has only these fields to learn which
    // button was pressed. If both are true, buy wins; if neither is, no order view opens.
    buyButtonPressed = buyPressed;
    sellButtonPressed = sellPressed;
    onAppearNavigationRequired = false;
    if (!cryptoTermsAcceptanceRequired.value()) {
        if (buyPressed)
            showTradingBuyOrderView = true;
        else if (sellPressed)
            showTradingSellOrderView = true;
        return;
    }
    // Marks an order waiting behind the terms; without it resumeTrading returns at once. The
    // binding travels with the route, and resumeTrading reads the outcome from the one it is
    // given.
    onAppearNavigationRequired = true;
    presentFullScreen_(DataURL::Trading::cryptoTermsAndConditions(),
                       std::any(cryptoTermsAcceptanceRequiredBinding));
}

void PositionDetailsViewModel::resumeTrading(Binding<bool> cryptoTermsAcceptanceRequiredBinding) {
    if (!onAppearNavigationRequired)
        return;
    // Must be updated before startTrading runs, which branches on this field. With false it lowers
    // the waiting mark and opens the order view for the remembered button.
    cryptoTermsAcceptanceRequired = cryptoTermsAcceptanceRequiredBinding.get();
    startTrading(buyButtonPressed.value(), sellButtonPressed.value(),
                 std::move(cryptoTermsAcceptanceRequiredBinding));
}

// The order is fixed, because tradingRestrictionMessages picks its texts by index. The first flag
// comes from the constructor and is true only for an explicit false in tradingAllowed; a missing
// value does not restrict.
std::array<bool, 3> PositionDetailsViewModel::tradingRestrictionFlags() const {
    return {tradingNotAllowed.value(), unavailableCashAccountWithStockExchange.value(),
            unavailableCustodyAccountStockExchange.value()};
}

bool PositionDetailsViewModel::showsCombinedRestrictionBanner() const {
    const auto flags = tradingRestrictionFlags();
    // A single restriction is not combined: {true, false, false} counts 1 and gives false, {true,
    // false, true} counts 2 and gives true.
    return std::count(flags.begin(), flags.end(), true) > 1;
}

// Each text stays at its flag's index: {false, true, false} gives an empty entry, the cash account
// text and another empty entry.
std::array<std::optional<std::string>, 3> PositionDetailsViewModel::tradingRestrictionMessages() const {
    const auto flags = tradingRestrictionFlags();
    auto message = [](bool flag, std::string text) {
        return flag ? std::optional<std::string>(std::move(text)) : std::nullopt;
    };
    return {message(flags[0], L10n::trading_module_trading_is_not_allowed()),
            message(flags[1], L10n::trading_module_securities_no_cash_accounts_info_title()),
            message(flags[2],
                    L10n::trading_module_securities_cannot_be_traded_from_custody_account_info_message())};
}

TradingPositionData PositionDetailsViewModel::tradingPositionData() const {
    const auto& details = securityDetailsResponse.value();
    std::optional<std::string> tradingCurrency;
    // Both the position value and the value inside it are optional; if either is missing, the
    // currency stays empty.
    if (position.positionValue && position.positionValue->value)
        tradingCurrency = position.positionValue->value->currency;
    // Can be built before the loads finish: the accounts may still be empty, and without details
    // the list of allowed account types is empty.
    return TradingPositionData(
        position.custodyId, position.security.id, isRetirementCustody(custodyAccount),
        custodyAccount ? custodyAccount->linkedAccountId() : std::nullopt, tradingCurrency,
        position.investmentCurrencyId, position.security.shortDescription, position.id,
        position.security.calculationType, position.security.kindIdOfTheAsset, accounts_, false,
        details ? details->allowedAccountTypes : std::vector<AccountType>{},
        position.tradingPlace.valorDataProviderUrl);
}

// Trading also waits for the security's details and, for a crypto asset, for the answer whether its
// terms must be accepted: a tap before would open the order without the terms.
bool PositionDetailsViewModel::tradingButtonsDisabled() const {
    const auto& details = securityDetailsResponse.value();
    // The loading flag is needed besides the output, since an earlier answer may still be held
    // while a new request runs.
    const bool cryptoTermsUnknown =
        details && isCryptoKind(details->kindId) &&
        (cryptoTermsAreLoading.value() || !cryptoTermsAcceptanceRequiredProvider->output->has_value());
    return noRetirementCustodyAccountContained.value() || termsRequiredError->has_value() ||
           securityDetailsError->has_value() || !details || cryptoTermsUnknown;
}

// Gives a value only for an error of type APIError. Another kind of failure yields nullopt, just
// like no error, although tradingButtonsDisabled still counts it.
std::optional<APIError> PositionDetailsViewModel::termsRequiredAPIError() const {
    if (const auto& error = termsRequiredError.value())
        if (const auto* api = error->as<APIError>())
            return *api;
    return std::nullopt;
}

std::optional<APIError> PositionDetailsViewModel::securityDetailsAPIError() const {
    if (const auto& error = securityDetailsError.value())
        if (const auto* api = error->as<APIError>())
            return *api;
    return std::nullopt;
}

} // namespace hvk
