/*
 * Validates the typed identifier, sends the order request and turns the provider's results into
 * published state for the screen. Assigning the provider's input starts the request; its answer,
 * error and loading state return through subscriptions made in the constructor.
 */
#include "VestrelTrading/OrderSecurity/OrderSecurityViewModel.h"

#include "VestrelCore/Extensions/IbanInputPatterns.h"
#include "VestrelTrading/Api/VeslApiTradingProtocol.h"
#include "di/Container.h"

#include <utility>

namespace hvk {

namespace {

std::shared_ptr<OrderSecurityViewModel::OrderSecurityProvider>
makeOrderSecurityProvider(const OrderSecurityViewModel::Services& services) {
    using P = OrderSecurityViewModel::OrderSecurityProvider;
    P::Configuration configuration;
    // An absent scheduler leaves the configuration's default in place.
    if (services.scheduler)
        configuration.scheduler = services.scheduler;
    // Copied because the closure outlives the services reference.
    auto request = services.requestNewSecurity;
    return std::make_shared<P>(std::move(configuration), [request](const std::string& identifier) {
        if (request)
            return request(identifier);
        // Resolved each time the request runs.
        return Container::shared().resolve<VeslApiTradingProtocol>()->requestNewSecurity(identifier);
    });
}

} // namespace

// this->isin is needed: the parameter of the same name has been moved from by then.
OrderSecurityViewModel::OrderSecurityViewModel(std::string isin, Services services)
    : isin(std::move(isin))
    , orderSecurityProvider(makeOrderSecurityProvider(services))
    , isinInput(this, this->isin) {
    isinInput.setDidSet([this](const std::string&) { validate(); });
    // The initial text was set before the handler existed, so it is checked here.
    validate();
    // Each sink tests this token before touching the model.
    const auto alive = lifetime();
    orderSecurityProvider->output.publisher()
        .sink([this, alive](const std::optional<AddNewSecurityResponse>& answer) {
            if (answer && alive.lock())
                navigateToOrderSecuritySummaryView = true;
        })
        .store(cancellables);
    orderSecurityProvider->error.publisher()
        .sink([this, alive](const std::optional<Error>& failure) {
            // Empty failures are skipped, so a provider reset does not clear orderError; changed
            // text does.
            if (failure && alive.lock())
                orderError = failure;
        })
        .store(cancellables);
    orderSecurityProvider->isLoading.publisher()
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

OrderSecurityViewModel::~OrderSecurityViewModel() {
    // Ends the subscriptions while the members they write to still exist.
    cancellables.clear();
}

void OrderSecurityViewModel::validate() {
    const std::string& text = isinInput.get();
    invalidIsin = !isIsinFormat(text);
    // Setting the same text again keeps the error; "AB" becoming "ABC" clears it.
    if (text != previousIsinValue)
        orderError = std::nullopt;
    previousIsinValue = text;
}

// After a failure the button stays disabled until the text changes.
bool OrderSecurityViewModel::orderButtonDisabled() const {
    return orderError->has_value() || invalidIsin.value();
}

void OrderSecurityViewModel::orderSecurity() {
    // A second tap while the first request runs would cancel it and send the text again.
    if (isLoading.value() || orderButtonDisabled())
        return;
    // The text as it stands: one given at creation and not edited keeps its lower-case letters.
    orderSecurityProvider->input = isinInput.get();
}

} // namespace hvk
