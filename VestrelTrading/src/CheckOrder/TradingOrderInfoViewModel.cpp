/*
 * Lets the user check a trading order, confirm a warning if one is required, and send the order.
 * The constructor fills in missing services, builds one provider for the profile and one for
 * sending, and subscribes to their outputs, errors and loading states. The profile result decides
 * whether the warning must be accepted before the send button is enabled. createTradingOrder hands
 * the stored request to the second provider; a response opens the summary, while a failure either
 * stays on this screen or goes back to the wizard through the bindings, depending on its status.
 */
#include "VestrelTrading/CheckOrder/TradingOrderInfoViewModel.h"

#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "VestrelTrading/OrderSummary/TradingSummaryViewModel.h"
#include "VestrelTrading/TradingModule.h"
#include "dispatch/MainQueue.h"

#include <utility>

namespace hvk {

namespace check_order_model {

using InfoModel = TradingOrderInfoViewModel;

// Shared by the error subscription and hasServerError, which must agree on which failures stay on
// this screen.
constexpr std::int64_t checkOrderServerErrorStatus = 500;

// Fills only the services the caller left empty, so a caller may replace one and keep the defaults
// for the rest. It has to run before the main constructor, which calls some of these functions
// while it initialises its fields.
InfoModel::Services completedCheckOrderServices(InfoModel::Services services) {
    if (!services.profileParameters)
        services.profileParameters = [] {
            // Resolved on the first request and shared for the life of the process.
            static const auto api = profileApi();
            // The profile provider wants only the parameters, so the rest of the contract response
            // is dropped here.
            return api->getContract().map(
                [](const ContractResponse& contract) { return contract.profileParameters; });
        };
    if (!services.createTradingOrder)
        services.createTradingOrder = [](const CreateTradingOrderRequest& request) {
            // The trading client is looked up anew for each order, unlike the profile client
            // above, which is kept in a static.
            return TradingModule::api()->createStockExchangeOrder(request);
        };
    if (!services.canOpenURL)
        services.canOpenURL = [](const URL& url) { return SystemURLOpener::canOpen(url); };
    if (!services.bankSpecificLegalInformationLink)
        services.bankSpecificLegalInformationLink = [] {
            return L10n::trading_bank_dependent_legal_information_link();
        };
    if (!services.fidlegWarningWithoutBibDescription)
        services.fidlegWarningWithoutBibDescription = [] {
            return L10n::trading_check_order_fidleg_warning_without_bib_description();
        };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

// Works for either provider because each has its own Configuration type. Only the scheduler is
// set; the other settings keep their defaults.
template <class P> typename P::Configuration checkOrderLoaderConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

// Only an address the system could open: the text of a bank without such a page is plain words.
std::optional<URL> checkOrderBankUrl(const std::string& text) {
    auto url = URL::parse(text);
    // A relative path may parse and still have no scheme, so parsing alone is not enough. Whether
    // the system can really open the address is asked later, in canOpenBankSpecificUrl.
    if (!url || !url->scheme())
        return std::nullopt;
    return url;
}

// The amount on the error itself wins. Failing that, the first additional entry supplies it, and
// later entries are not consulted: with no amount on the error and two entries, the result is
// whatever the first one holds.
std::optional<Amount> checkOrderApproximateAmount(const std::optional<APIError>& error) {
    if (!error)
        return std::nullopt;
    if (error->amount)
        return error->amount;
    if (error->additionalInfo && !error->additionalInfo->empty())
        return error->additionalInfo->front().amount;
    return std::nullopt;
}

} // namespace check_order_model

using namespace check_order_model;

// Completes the services and delegates. The trailing 0 has no meaning beyond selecting the other
// overload.
TradingOrderInfoViewModel::TradingOrderInfoViewModel(
    CreateTradingOrderRequest tradingOrderRequestData, std::optional<SecurityDetailsResponse> securityDetails,
    TradingPlace selectedTradingPlace, RateLimit selectedRateLimit, AccountPtr custodyAccount,
    AccountPtr cashAccount, std::optional<APIError> createTradingOrderError, OrderKind orderKind,
    Binding<bool> tradingOrderInfoViewActive, Binding<std::optional<APIError>> createTradingOrderProviderError,
    Binding<bool> createTradingOrderErrorExists, Services services)
    : TradingOrderInfoViewModel(std::move(tradingOrderRequestData), std::move(securityDetails),
                                std::move(selectedTradingPlace), std::move(selectedRateLimit),
                                std::move(custodyAccount), std::move(cashAccount),
                                std::move(createTradingOrderError), orderKind,
                                std::move(tradingOrderInfoViewActive), std::move(createTradingOrderProviderError),
                                std::move(createTradingOrderErrorExists),
                                completedCheckOrderServices(std::move(services)), 0) {}

// Expects completed services, since the bank link is called right here. Fields initialise in the
// order the class declares them, not the order of this list: createTradingOrderError must be
// declared before approximateAmount, which reads the field through this because the parameter of
// the same name has been moved from. Likewise, scheduler_ must come after both providers, which
// copy the scheduler before it is moved away.
TradingOrderInfoViewModel::TradingOrderInfoViewModel(
    CreateTradingOrderRequest tradingOrderRequestData, std::optional<SecurityDetailsResponse> securityDetails,
    TradingPlace selectedTradingPlace, RateLimit selectedRateLimit, AccountPtr custodyAccount,
    AccountPtr cashAccount, std::optional<APIError> createTradingOrderError, OrderKind orderKind,
    Binding<bool> tradingOrderInfoViewActive, Binding<std::optional<APIError>> createTradingOrderProviderError,
    Binding<bool> createTradingOrderErrorExists, Services services, int)
    : profileProvider(std::make_shared<ProfileProvider>(
          checkOrderLoaderConfiguration<ProfileProvider>(services.scheduler),
          [load = services.profileParameters](const Void&) { return load(); }))
    , createTradingOrderProvider(std::make_shared<CreateTradingOrderProvider>(
          checkOrderLoaderConfiguration<CreateTradingOrderProvider>(services.scheduler),
          [call = services.createTradingOrder](const CreateTradingOrderRequest& request) {
              return call(request);
          }))
    , orderKind(orderKind)
    , tradingOrderRequestData(std::move(tradingOrderRequestData))
    , selectedTradingPlace(std::move(selectedTradingPlace))
    , selectedRateLimit(std::move(selectedRateLimit))
    , securityDetails(std::move(securityDetails))
    , custodyAccount(std::move(custodyAccount))
    , cashAccount(std::move(cashAccount))
    , createTradingOrderError(std::move(createTradingOrderError))
    , tradingOrderInfoViewActive(std::move(tradingOrderInfoViewActive))
    , createTradingOrderProviderError(std::move(createTradingOrderProviderError))
    , createTradingOrderErrorExists(std::move(createTradingOrderErrorExists))
    , securityDocumentContentViewURL(DataURL::Trading::securityDocument())
    , tradingSecuritySummaryViewURL(DataURL::Trading::tradingOrderSummary())
    , bankSpecificUrl(checkOrderBankUrl(services.bankSpecificLegalInformationLink()))
    , approximateAmount(checkOrderApproximateAmount(this->createTradingOrderError))
    , canOpenURL_(std::move(services.canOpenURL))
    , fidlegWarningWithoutBibDescription_(std::move(services.fidlegWarningWithoutBibDescription))
    , scheduler_(std::move(services.scheduler)) {
    // Ties the button to the switch: accepting enables it, withdrawing the acceptance disables it
    // again.
    warningsAccepted.setDidSet([this](const bool&) { disableCreateTradingOrderButton = !warningsAccepted.peek(); });
    profileProvider->reload(false);
    subscribeToProfile();
    subscribeToLoading();
    subscribeToCreatedOrder();
    subscribeToCreateOrderError();
}

TradingOrderInfoViewModel::~TradingOrderInfoViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

void TradingOrderInfoViewModel::subscribeToProfile() {
    // The sinks hold this as a plain pointer, so each first locks the lifetime token and gives up
    // when the model is gone.
    const auto alive = lifetime();
    profileProvider->output.publisher()
        .sink([this, alive](const std::optional<ProfileParameters>& parameters) {
            if (!alive.lock() || !parameters)
                return;
            profileLoadFailed = false;
            // With the requirement on, an acceptance already given still counts, so a later reload
            // does not force the user to confirm again.
            fidlegWarning = parameters->fidlegWarningEnabled;
            // Known now: without the requirement the order may go at once.
            disableCreateTradingOrderButton = parameters->fidlegWarningEnabled ? !warningsAccepted.value() : false;
        })
        .store(cancellables);
    // The order claims the warning as confirmed, so a profile that cannot be read requires it.
    profileProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& error) {
            // An error is ignored once parameters have been loaded, so a failed reload keeps the
            // requirement that was already known.
            if (!alive.lock() || !error || profileProvider->output->has_value())
                return;
            profileLoadFailed = true;
            fidlegWarning = true;
            disableCreateTradingOrderButton = !warningsAccepted.value();
        })
        .store(cancellables);
}

void TradingOrderInfoViewModel::reloadProfile() {
    profileProvider->reload(false);
}

void TradingOrderInfoViewModel::subscribeToLoading() {
    const auto alive = lifetime();
    profileProvider->isLoading.publisher()
        .merge(createTradingOrderProvider->isLoading.publisher())
        .receiveOn(scheduler_)
        .sink([this, alive](bool loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

void TradingOrderInfoViewModel::subscribeToCreatedOrder() {
    const auto alive = lifetime();
    createTradingOrderProvider->output.publisher()
        .sink([this, alive](const std::optional<CreateTradingOrderResponse>& response) {
            // The empty value an output holds before any response must not open the summary.
            if (alive.lock() && response)
                navigateToTradingOrderSummaryView = true;
        })
        .store(cancellables);
}

void TradingOrderInfoViewModel::subscribeToCreateOrderError() {
    const auto alive = lifetime();
    createTradingOrderProvider->error.publisher()
        .receiveOn(scheduler_)
        .sink([this, alive](const std::optional<Error>& error) {
            if (!alive.lock() || !error)
                return;
            // Stays null for failures that are not an APIError; those take the wizard path below.
            const APIError* apiError = error->as<APIError>();
            // The screen shows its own page for a server error; the wizard is left as it is.
            if (apiError && apiError->status == checkOrderServerErrorStatus)
                return;
            // For a failure of another type the wizard receives an empty error, so
            // createTradingOrderErrorExists is what tells it that something failed. The error is
            // set before that flag and before this view is closed, so whoever reacts to either
            // finds it in place.
            createTradingOrderProviderError.set(apiError ? std::optional<APIError>(*apiError) : std::nullopt);
            createTradingOrderErrorExists.set(true);
            tradingOrderInfoViewActive.set(false);
        })
        .store(cancellables);
}

bool TradingOrderInfoViewModel::canOpenBankSpecificUrl() const {
    // The null check comes first because the URL is dereferenced for the call. The system is asked
    // again each time, so the answer can change while the screen is open.
    return bankSpecificUrl && canOpenURL_(*bankSpecificUrl);
}

// Without security details both flags are false and so is the result. A relevant security without
// its own document still counts when the bank's page can be opened.
bool TradingOrderInfoViewModel::fidlegWarningWithBib() const {
    const bool subjectToDocument = securityDetails && securityDetails->isBibRelevant;
    const bool hasDocument = securityDetails && securityDetails->hasBibDocument;
    return subjectToDocument && (canOpenBankSpecificUrl() || hasDocument);
}

bool TradingOrderInfoViewModel::showFidlegWarningBanner() const {
    return !fidlegWarningWithoutBibDescription_().empty();
}

// A security whose details are missing does not count as lacking a document. For example, with the
// warning on, a document present and no bank page to open, the text shows only if the banner does.
bool TradingOrderInfoViewModel::showFidlegWarningSwitchText() const {
    const bool withoutDocument = securityDetails && !securityDetails->hasBibDocument;
    return (fidlegWarning.value() && (canOpenBankSpecificUrl() || withoutDocument)) || showFidlegWarningBanner();
}

// Empty optional means no cost information came with the error; an empty list means entries came
// but none carried costs. Three entries with two costs, none and one give a list of three, in
// entry order.
std::optional<std::vector<OrderTransactionCost>> TradingOrderInfoViewModel::transactionCosts() const {
    if (!createTradingOrderError || !createTradingOrderError->additionalInfo)
        return std::nullopt;
    std::vector<OrderTransactionCost> costs;
    for (const auto& info : *createTradingOrderError->additionalInfo)
        if (info.transactionCosts)
            costs.insert(costs.end(), info.transactionCosts->begin(), info.transactionCosts->end());
    return costs;
}

// The calculation type is tested first, so an "AMOUNT" order gets the equivalent value title even
// when kindId is 1. A missing kindId does not equal 1 and falls through to the quantity title.
std::string TradingOrderInfoViewModel::quantityTitle() const {
    if (tradingOrderRequestData.calculationType == "AMOUNT")
        return L10n::trading_wizard_equivalent_value_text();
    if (securityDetails && securityDetails->kindId == std::optional<std::int64_t>(1))
        return L10n::trading_wizard_nominal_text();
    return L10n::trading_module_stock_market_orders_details_quantity_text();
}

bool TradingOrderInfoViewModel::hasServerError() const {
    // Reads the sending provider's current error, not createTradingOrderError, which was passed in
    // when the model was built.
    const auto& error = createTradingOrderProvider->error.value();
    const APIError* apiError = error ? error->as<APIError>() : nullptr;
    return apiError && apiError->status == checkOrderServerErrorStatus;
}

std::shared_ptr<TradingSummaryViewModel> TradingOrderInfoViewModel::tradingSummaryViewModel() const {
    // Builds a new model on each call from the same request data that createTradingOrder sends, so
    // the summary matches the order.
    return std::make_shared<TradingSummaryViewModel>(tradingOrderRequestData, securityDetails, custodyAccount,
                                                     cashAccount, selectedRateLimit, approximateAmount, orderKind);
}

void TradingOrderInfoViewModel::createTradingOrder() {
    // The provider would cancel a running call and send again: one order per visit at most.
    if (disableCreateTradingOrderButton.value() || createTradingOrderProvider->isLoading.value() ||
        createTradingOrderProvider->output->has_value())
        return;
    // Setting the input is what starts the call; the result arrives through the subscriptions. The
    // guard above does not look at the provider's error, so a failed attempt without a response
    // may be repeated.
    createTradingOrderProvider->input = std::optional<CreateTradingOrderRequest>(tradingOrderRequestData);
}

} // namespace hvk
