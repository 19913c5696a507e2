/*
 * Holds the state of one order being entered and keeps its dependent fields in step. Construction
 * installs the field reactions, then subscribes to the loaders' answers, and only then gives the
 * loaders their inputs, so an answer meets the reactions already in place. Choosing a trading
 * place updates the validity date at once; the rate and the request for stock counts follow in a
 * later turn of the scheduler. The sell-all flag and the unit quantity drive each other, and
 * comparisons stop that exchange. The const methods towards the end derive what a view shows
 * without changing anything.
 */
#include "VestrelTrading/OrderDetails/TradingWizardOrderDetailsViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/NumberTexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/HttpStatusCode.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"
#include "json/CodingKeys.h"

#include <any>
#include <utility>

namespace hvk {

namespace order_details_model {

using OrderDetailsModel = TradingWizardOrderDetailsViewModel;

// Fills in the services the caller left empty and keeps those that were given, so one source can
// be replaced on its own while the others still go to the real API, clock and main queue.
OrderDetailsModel::Services completedOrderDetailsServices(OrderDetailsModel::Services services) {
    // TradingModule::api() is asked inside the lambda, at each request, so the module need not be
    // ready when the model's services are put together.
    if (!services.tradingPlaces)
        services.tradingPlaces = [](const std::string& securityId,
                                    const std::optional<std::string>& currency) {
            return TradingModule::api()->tradingPlaces(securityId, currency);
        };
    if (!services.rateLimits)
        services.rateLimits = [](const std::string& orderKind) {
            return TradingModule::api()->rateLimits(orderKind);
        };
    if (!services.positionsCount)
        services.positionsCount = [](const OrderDetailsModel::PositionsCountInput& input) {
            return loading::routePublisher<PositionsCount>(DataURL::Accounts::positionsCountData(),
                                                           std::any(input));
        };
    if (!services.securityDetails)
        services.securityDetails = [](const std::string& securityId) {
            return TradingModule::api()->securityDetails(securityId);
        };
    if (!services.profileParameters)
        services.profileParameters = [] {
            // Resolved on the first request and shared by every order for the life of the process.
            static const auto api = profileApi();
            return api->getContract().map(
                [](const ContractResponse& contract) { return contract.profileParameters; });
        };
    if (!services.now)
        services.now = [] { return Date::now(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

// Gives every loader the same scheduler as the model and leaves the other settings at their
// defaults. P cannot be deduced and has to be named by the caller.
template <class P> typename P::Configuration orderDetailsLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace order_details_model

using namespace order_details_model;

// The results of parse are dereferenced unchecked, so these literals must stay readable numbers.
const Decimal TradingWizardOrderDetailsViewModel::maxLimitValue = *Decimal::parse("999999.99999");
const Decimal TradingWizardOrderDetailsViewModel::minLimitValue = Decimal(0);
const Decimal TradingWizardOrderDetailsViewModel::twelveDigitMaxFieldValue = *Decimal::parse("999999999999");

// Completes the services before delegating, because the other constructor already calls and copies
// them in its initialiser list, where an empty function would throw.
TradingWizardOrderDetailsViewModel::TradingWizardOrderDetailsViewModel(
    TradingPositionData tradingPositionData, OrderKind orderKind, Services services)
    : TradingWizardOrderDetailsViewModel(std::move(tradingPositionData), orderKind,
                                         completedOrderDetailsServices(std::move(services)), 0) {}

// The unnamed int only tells this overload from the public one. Members are built in the order the
// class declares them, so the loaders and both dates must be declared before now_ and scheduler_,
// which take their services by move.
TradingWizardOrderDetailsViewModel::TradingWizardOrderDetailsViewModel(
    TradingPositionData tradingPositionData, OrderKind orderKind, Services services, int)
    : tradingPlacesProvider(std::make_shared<TradingPlacesProvider>(
          orderDetailsLoaderConfiguration<TradingPlacesProvider>(services.scheduler),
          [load = services.tradingPlaces](const TradingPlacesInput& input) {
              // The loader works with a single input value, so security id and currency travel as
              // a pair and are split again here.
              return load(input.first, input.second);
          }))
    , rateLimitsProvider(std::make_shared<RateLimitsProvider>(
          orderDetailsLoaderConfiguration<RateLimitsProvider>(services.scheduler), services.rateLimits))
    , positionsCountProvider(std::make_shared<PositionsCountProvider>(
          orderDetailsLoaderConfiguration<PositionsCountProvider>(services.scheduler),
          services.positionsCount))
    , securityDetailsProvider(std::make_shared<SecurityDetailsProvider>(
          orderDetailsLoaderConfiguration<SecurityDetailsProvider>(services.scheduler),
          services.securityDetails))
    , profileProvider(std::make_shared<ProfileProvider>(
          orderDetailsLoaderConfiguration<ProfileProvider>(services.scheduler),
          [load = services.profileParameters](const Void&) { return load(); }))
    , dateOfRate(this, services.now())
    , selectedValidToDate(this, services.now())
    , tradingPositionData(std::move(tradingPositionData))
    , orderKind(orderKind)
    , now_(std::move(services.now))
    , scheduler_(std::move(services.scheduler)) {
    // The order of these three calls matters: reactions first, then the subscriptions that write
    // fields, then the inputs that set loading off.
    installReactions();
    subscribeToLoaders();
    startLoads();
}

TradingWizardOrderDetailsViewModel::~TradingWizardOrderDetailsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Every subscription lives in `cancellables`, which ends before any other field, so the captured
// `this` never outlives the object.

void TradingWizardOrderDetailsViewModel::installReactions() {
    securityDetails.setDidSet([this](const auto&) { securityDetailsChanged(); });
    // Runs within the assignment, so the validity date matches the new place at once, whereas the
    // rate and the counts come through the publisher subscription.
    selectedTradingPlace.setDidSet([this](const auto&) { applyTradingPlace(selectedTradingPlace.peek()); });
    // Handles a change of limit type: forget what no longer applies, then check what is left. The
    // former value is needed only to recognise the very first selection.
    selectedRateLimit.setDidSet([this](const std::optional<RateLimit>& old) {
        const auto& limit = selectedRateLimit.peek();
        // The field disappears with its limit and could not report a corrected text any more, so
        // its problem has to be dropped here.
        if (!limit || !limit->rateLimit)
            rateLimitTextProblem = std::nullopt;
        if (!limit || !limit->triggerLimit)
            triggerLimitTextProblem = std::nullopt;
        // The first limit type arrives before any limit could be entered: nothing to check yet.
        if (!old && limit && (limit->rateLimit || limit->triggerLimit))
            return;
        validateLimits();
    });
    sellAllUnits.setDidSet([this](const auto&) { sellAllUnitsChanged(); });
    // A new count can change the verdict on a quantity already entered; without a quantity there
    // is nothing to check.
    allUnitsCount.setDidSet([this](const auto&) {
        if (unitsQuantity.peek())
            validateUnitsQuantity();
    });
    unitsQuantity.setDidSet([this](const auto&) { unitsQuantityChanged(); });
    // The missing-quantity state is updated for a cleared amount as well, while the amount itself
    // is checked only if there is one.
    equivalentAmount.setDidSet([this](const auto&) {
        updateTradeQuantityNotEntered();
        if (equivalentAmount.peek())
            validateEquivalentAmount();
    });
    // Both limits run the same check, since a change to one can settle or cause a conflict with
    // the other.
    triggerLimitInput.setDidSet([this](const auto&) { validateLimits(); });
    rateLimitInput.setDidSet([this](const auto&) { validateLimits(); });
    valueInCurrencySelected.setDidSet([this](const auto&) { valueInCurrencySelectedChanged(); });
    // Also fires when applyTradingPlace() sets the date, so choosing a place marks the form as
    // focused too.
    selectedValidToDate.setDidSet([this](const auto&) { inputFocused = true; });
}

void TradingWizardOrderDetailsViewModel::subscribeToLoaders() {
    // The rate and the stock counts follow once the work that chose the place is over.
    selectedTradingPlace.publisher()
        .receiveOn(scheduler_)
        .sink([this](const std::optional<TradingPlace>& place) { selectedTradingPlaceSettled(place); })
        .store(cancellables);
    // An absent answer leaves the former list and selection as they are.
    tradingPlacesProvider->output.publisher()
        .sink([this](const std::optional<TradingPlaceResponse>& answer) {
            if (!answer)
                return;
            // The list has to be stored before the default is chosen, because
            // selectDefaultTradingPlace() reads the field and not the answer.
            tradingPlaces = answer->tradingPlaces;
            selectDefaultTradingPlace();
        })
        .store(cancellables);
    rateLimitsProvider->output.publisher()
        .sink([this](const std::optional<RateLimitsResponse>& answer) {
            if (!answer)
                return;
            rateLimits = answer->rateLimits;
            // The first type of the list becomes the default. An empty list clears the selection,
            // and with it the menu and the limit fields.
            selectedRateLimit = answer->rateLimits.empty()
                                    ? std::nullopt
                                    : std::optional<RateLimit>(answer->rateLimits.front());
        })
        .store(cancellables);
    positionsCountProvider->output.publisher()
        .sink([this](const std::optional<PositionsCount>& count) {
            if (!count)
                return;
            // Storing the count runs the check of an entered quantity through its reaction. The
            // error banner goes down last, once both counts are those of the new answer.
            allUnitsCount = count->stock;
            scheduledStockCount = count->scheduledStock;
            showStockErrorBanner = false;
        })
        .store(cancellables);
    // Only the absent answers before the first one are left out: once the session ends the loader
    // drops its answer, and the security of the previous customer goes with it.
    securityDetailsProvider->output.publisher()
        .sink([this, answered = false](const std::optional<SecurityDetailsResponse>& details) mutable {
            // The flag belongs to this lambda, which is mutable for that reason. An absent value,
            // an answer, and an absent value again lead to: ignored, stored, cleared.
            if (!details && !answered)
                return;
            answered = true;
            securityDetails = details;
        })
        .store(cancellables);
}

// Connects the remaining results and errors and sets the inputs that make the loaders fetch. Stock
// counts are not requested here, as they need the currency of a chosen place.
void TradingWizardOrderDetailsViewModel::startLoads() {
    securityDetailsProvider->input = std::optional<std::string>(tradingPositionData.securityId);

    profileProvider->output.publisher()
        .sink([this](const std::optional<ProfileParameters>& parameters) {
            // Only a delivered value is stored, so the parameter stays unknown until the profile
            // has answered, and showQuantityKindPicker() treats unknown as no.
            if (parameters)
                actAnlProdSell = std::optional<std::int64_t>(parameters->actAnlProdSell);
        })
        .store(cancellables);
    tradingPlacesProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) {
            // An empty list counts as a failure here as well, so an update without an error does
            // not hide the banner in that case.
            showTradingPlacesErrorBanner = error.has_value() || showTradingPlacesEmptyBanner;
        })
        .store(cancellables);
    positionsCountProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) { handlePositionsCountError(error); })
        .store(cancellables);
    rateLimitsProvider->error.publisher()
        .sink([this](const std::optional<Error>& error) { showRateLimitsErrorBanner = error.has_value(); })
        .store(cancellables);
    securityDetailsProvider->error.publisher()
        .sink(
            [this](const std::optional<Error>& error) { showSecurityDetailsErrorBanner = error.has_value(); })
        .store(cancellables);

    // A security found by search is offered on every place, whatever its currency.
    const auto currency = tradingPositionData.isSearchAndBuySecurityFlow
                              ? std::nullopt
                              : tradingPositionData.investmentCurrencyId;
    tradingPlacesProvider->input =
        std::optional<TradingPlacesInput>(TradingPlacesInput{tradingPositionData.securityId, currency});
    // The service takes the order kind as text, in the same spelling that its JSON form uses.
    rateLimitsProvider->input = std::optional<std::string>(std::string(json::rawValue(orderKind)));
    // This loader's input carries no data, so loading is started explicitly instead of by setting
    // an input.
    profileProvider->reload(false);
}

void TradingWizardOrderDetailsViewModel::resetStockCounts() {
    allUnitsCount = Decimal(0);
    scheduledStockCount = Decimal(0);
}

// Chooses the place to start with: the first one marked selected, otherwise the last one marked
// default. If no place has either mark, the selection stays as it was.
void TradingWizardOrderDetailsViewModel::selectDefaultTradingPlace() {
    // Raised for the length of the assignments, so code running in their reactions can tell a
    // preset from a user's choice. Each way out of the method has to lower it again.
    isSettingDefault = true;
    if (tradingPlaces.peek().empty()) {
        showTradingPlacesEmptyBanner = true;
        isSettingDefault = false;
        return;
    }
    // A copy: the reactions of the assignments below may replace the list.
    const auto places = tradingPlaces.peek();
    // With A marked default, B selected and C default, A is taken first, then replaced by B, and
    // the loop ends before C. With A and C alone the result is C.
    for (const auto& place : places) {
        if (!place.selectedPlace && !place.defaultPlace)
            continue;
        // Each assignment runs applyTradingPlace(), so a default that is overtaken later in the
        // loop is applied for a moment too.
        selectedTradingPlace = std::optional<TradingPlace>(place);
        defaultTradingPlace = std::optional<TradingPlace>(place);
        if (place.selectedPlace)
            break;
    }
    isSettingDefault = false;
}

// Takes over the validity rules of a newly chosen place. An absent place changes nothing, so the
// previous date and its editability remain.
void TradingWizardOrderDetailsViewModel::applyTradingPlace(const std::optional<TradingPlace>& place) {
    if (!place)
        return;
    // Both values are copied first, since the argument may refer into selectedTradingPlace and the
    // assignments below run reactions.
    const auto proposed = place->validToDate;
    const bool editable = place->validToDateEditable;
    initialValidToDate = proposed;
    // A place without a proposal starts at the current time, while initialValidToDate stays empty
    // and so records that nothing was proposed.
    selectedValidToDate = proposed ? *proposed : now_();
    validToDateEditable = editable;
}

// Second half of a change of place, delivered through the scheduler. It takes the rate with its
// time and asks for the stock held in the currency of that place.
void TradingWizardOrderDetailsViewModel::selectedTradingPlaceSettled(
    const std::optional<TradingPlace>& place) {
    if (!place)
        return;
    rate = place->rate;
    dateOfRate = place->rateDateTime;
    // Switched off before the new request, because the count it stood for belongs to the former
    // place. The quantity already entered is kept and checked again when the new count arrives.
    sellAllUnits = false;
    positionsCountProvider->input = std::optional<PositionsCountInput>(PositionsCountInput{
        tradingPositionData.accountId, tradingPositionData.securityId, place->tradingCurrency});
}

// Decides whether a failed stock count is worth a warning. An absent error returns at once and
// does not take the banner down; a delivered count does that.
void TradingWizardOrderDetailsViewModel::handlePositionsCountError(const std::optional<Error>& error) {
    if (!error)
        return;
    const auto* apiError = error->as<APIError>();
    // Only a not-found answer to a buy is expected. The same answer to a sell, or any other
    // failure, goes on to the banner.
    if (orderKind == OrderKind::buy && apiError && HttpStatusCode::isNotFound(apiError->status)) {
        // Nothing held yet: a buy simply has no stock to show.
        showStockSection = false;
        return;
    }
    // Raised before the counts are reset, so reactions to the zero count already see that the
    // number is not a real one.
    showStockErrorBanner = true;
    resetStockCounts();
}

// Derives the precision of the quantity and the kind of entry from the security. Absent details
// give 0 decimal places and entry in units.
void TradingWizardOrderDetailsViewModel::securityDetailsChanged() {
    const auto& details = securityDetails.peek();
    // A denomination of 0.01 has the exponent -2 and allows 2 decimal places; a denomination of 1
    // allows none.
    unitsQuantityAllowedDecimalPlaces = std::optional<std::int64_t>(
        details && details->denomination ? decimalPlaces(*details->denomination) : 0);
    valueInCurrencySelected = details ? details->isAmountCalculation() : false;
}

// Checks a changed quantity and lets the sell-all switch follow it. A cleared quantity only
// updates the missing-quantity state and leaves the switch alone.
void TradingWizardOrderDetailsViewModel::unitsQuantityChanged() {
    updateTradeQuantityNotEntered();
    if (!unitsQuantity.peek())
        return;
    validateUnitsQuantity();
    if (showStockErrorBanner.peek())
        return;
    // With 12 units held, typing 12 turns the switch on and changing it to 1 turns it off again.
    sellAllUnits = *unitsQuantity.peek() == allUnitsCount.peek();
}

// Fills in the full count when the switch goes on. Going off leaves the quantity as it is; the
// switch in the view empties it separately.
void TradingWizardOrderDetailsViewModel::sellAllUnitsChanged() {
    quantityTextProblem = std::nullopt;
    // The comparison ends the exchange with unitsQuantityChanged(): once the quantity equals the
    // count, nothing is assigned and no further reaction follows.
    if (sellAllUnits.peek() && (!unitsQuantity.peek() || *unitsQuantity.peek() != allUnitsCount.peek()))
        unitsQuantity = std::optional<Decimal>(allUnitsCount.peek());
    if (!inputFocused.peek())
        inputFocused = true;
}

// Clears what was said about the former kind of entry, then judges the quantity for the new one.
void TradingWizardOrderDetailsViewModel::valueInCurrencySelectedChanged() {
    updateTradeQuantityNotEntered();
    quantityTextProblem = std::nullopt;
    showInvalidAmountBanner = false;
    // The denomination applies to units only, so a currency value never raises this warning. On
    // the way back to units the quantity still stored is tested again.
    isQuantityMultipleDenominationWarning =
        valueInCurrencySelected.peek() ? false : !isMultipleOfDenomination(unitsQuantity.peek());
}

// Derived state

std::string TradingWizardOrderDetailsViewModel::selectedTradingCurrency() const {
    const auto& place = selectedTradingPlace.value();
    return place ? place->tradingCurrency : std::string();
}

bool TradingWizardOrderDetailsViewModel::needsAnyLimit() const {
    const auto& limit = selectedRateLimit.value();
    return limit && (limit->rateLimit || limit->triggerLimit);
}

bool TradingWizardOrderDetailsViewModel::needsBothLimits() const {
    const auto& limit = selectedRateLimit.value();
    return limit && limit->rateLimit && limit->triggerLimit;
}

CalculationType TradingWizardOrderDetailsViewModel::calculationType() const {
    return tradingPositionData.calculationType;
}

std::optional<Date> TradingWizardOrderDetailsViewModel::validToDate() const {
    // The exact opposite of showValidToDate(): no date is returned whenever the form says the
    // order is valid until cancelled. Both conditions have to change together.
    if (!initialValidToDate.value() && !validToDateEditable.value())
        return std::nullopt;
    return selectedValidToDate.value();
}

bool TradingWizardOrderDetailsViewModel::showValidToDate() const {
    return initialValidToDate.value().has_value() || validToDateEditable.value();
}

// Covers the loads the form cannot do without. A failed stock count is missing on purpose, since
// it has its own banner and the rest stays usable.
bool TradingWizardOrderDetailsViewModel::hasLoadingError() const {
    return showTradingPlacesErrorBanner.value() || showTradingPlacesEmptyBanner ||
           showRateLimitsErrorBanner.value() || showSecurityDetailsErrorBanner.value();
}

bool TradingWizardOrderDetailsViewModel::isTradingPlaceMissing() const {
    return !selectedTradingPlace.value().has_value();
}

bool TradingWizardOrderDetailsViewModel::hasInvalidLimitInput() const {
    return showInvalidRateLimitBanner.value() || showInvalidTriggerLimitBanner.value() ||
           showInvalidLimitsBanner.value();
}

std::string TradingWizardOrderDetailsViewModel::sellAllUnitsText() const {
    // A dash replaces the count, because the zero stored after a failure would read as holding
    // nothing.
    if (showStockErrorBanner.value())
        return L10n::trading_wizard_sell_all_units_text("-");
    std::string argument = stringValue(allUnitsCount.value()) + " ";
    // A nominal amount needs its currency: 5000 becomes "5000 EUR" for a percent calculation,
    // while a count of units ends after the space.
    if (calculationType() == CalculationType::PERCENT)
        argument += securityCurrency();
    return L10n::trading_wizard_sell_all_units_text(argument);
}

std::string TradingWizardOrderDetailsViewModel::securityCurrency() const {
    const auto& details = securityDetails.value();
    return details && details->securityCurrencyId ? *details->securityCurrencyId : std::string();
}

// Tells how many decimals the quantity field may take: unknown until the security is loaded, 2 for
// a currency value, and otherwise what the denomination allows.
std::optional<std::int64_t> TradingWizardOrderDetailsViewModel::quantityAllowedDecimalPlaces() const {
    if (!securityDetails.value())
        return std::nullopt;
    if (isQuantityInCurrency())
        return 2;
    return unitsQuantityAllowedDecimalPlaces.value().value_or(0);
}

// A buy calculated by amount is in currency even when the picker was never shown or touched.
bool TradingWizardOrderDetailsViewModel::isQuantityInCurrency() const {
    return valueInCurrencySelected.value() ||
           (orderKind == OrderKind::buy && calculationType() == CalculationType::AMOUNT);
}

// Several calculation types are enough for the picker. Otherwise it takes a sell from a retirement
// custody account together with a loaded actAnlProdSell of 0.
bool TradingWizardOrderDetailsViewModel::showQuantityKindPicker() const {
    if (hasSeveralCalculationTypes().value_or(false))
        return true;
    const auto& sellParameter = actAnlProdSell.value();
    return orderKind == OrderKind::sell && tradingPositionData.retirementCustodyAccountTrade &&
           sellParameter && *sellParameter == 0;
}

// Empty while the details are absent, which callers turn into false; loaded details without a list
// of types count as not having several.
std::optional<bool> TradingWizardOrderDetailsViewModel::hasSeveralCalculationTypes() const {
    const auto& details = securityDetails.value();
    if (!details)
        return std::nullopt;
    return details->calculationTypes && details->calculationTypes->size() > 1;
}

// A failed load counts as something to show, although both counts are zero then.
bool TradingWizardOrderDetailsViewModel::showStockCounts() const {
    return allUnitsCount.value() > Decimal(0) || !scheduledStockCount.value().isZero() ||
           showStockErrorBanner.value();
}

std::string TradingWizardOrderDetailsViewModel::quantityLabelText() const {
    // Unlike showQuantityKindPicker(), this does not ask for actAnlProdSell, so for such a sell
    // the label follows valueInCurrencySelected even without a visible picker.
    const bool followsPicker =
        hasSeveralCalculationTypes().value_or(false) ||
        (orderKind == OrderKind::sell && tradingPositionData.retirementCustodyAccountTrade);
    if (followsPicker)
        return valueInCurrencySelected.value() ? L10n::trading_wizard_equivalent_value_text()
                                               : L10n::trading_wizard_units_text();
    switch (calculationType()) {
    case CalculationType::PERCENT:
        return L10n::trading_wizard_nominal_text();
    case CalculationType::QUANTITY:
        return L10n::trading_wizard_units_text();
    case CalculationType::AMOUNT:
        return L10n::trading_wizard_equivalent_value_text();
    }
    // Reached only by a value outside the listed kinds; the switch has no default branch, which
    // lets a compiler warn when a kind is added.
    return L10n::trading_wizard_units_text();
}

// Reads the scale from the exponent: -3 gives 3 places, and zero or a positive exponent gives 0.
// The cast comes before the minus so that the negation happens in 64 bits.
std::int64_t TradingWizardOrderDetailsViewModel::decimalPlaces(const Decimal& value) {
    return value.exponent() < 0 ? -static_cast<std::int64_t>(value.exponent()) : 0;
}

} // namespace hvk
