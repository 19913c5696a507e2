/*
 * Loads the post office box labels and the contract flag that says whether to offer them, through
 * two independent loaders that share one error value. The constructor fills in missing services,
 * creates the loaders, attaches the sinks and starts both loads, so creating the model is enough
 * to get the data. The sinks check a lifetime token before they touch the model, and the
 * destructor drops them.
 */
#include "VestrelMdm/Views/AddressDetailsViewModel.h"

#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelMdm/Api/VeslApiMdmProtocol.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"

#include <utility>

namespace hvk {

namespace {

// The default clients are resolved from the container on each call, so a registration made after
// this model was built is still picked up.
AddressDetailsViewModel::Services addressDetailsServices(AddressDetailsViewModel::Services services) {
    if (!services.mdmApi)
        services.mdmApi = [] { return Container::shared().resolve<VeslApiMdmProtocol>(); };
    if (!services.profileApi)
        services.profileApi = [] { return Container::shared().resolve<VeslApiProfileProtocol>(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration addressDetailsConfiguration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.delay = Scheduler::Duration::zero();
    configuration.debounce = Scheduler::Duration::zero();
    configuration.timeout = defaultTimeout();
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace

AddressDetailsViewModel::AddressDetailsViewModel(Services services) {
    // The services are not kept in the model; each loader holds its own copy of the client factory
    // it needs.
    services = addressDetailsServices(std::move(services));
    addressSettingsProvider = std::make_shared<AddressSettingsProvider>(
        addressDetailsConfiguration<AddressSettingsProvider>(services.scheduler),
        [api = services.mdmApi](const Void&) -> AnyPublisher<AddressSettingsResponse, Error> {
            const auto client = api();
            // A missing client ends the load as a general failure, which takes the same path as a
            // failed request.
            if (!client)
                return Fail<AddressSettingsResponse>(Error(APIError::general()));
            return client->getPostOfficeBoxLabels();
        });
    contractProvider = std::make_shared<ContractProvider>(
        addressDetailsConfiguration<ContractProvider>(services.scheduler),
        [api = services.profileApi](const Void&) -> AnyPublisher<ContractResponse, Error> {
            const auto client = api();
            if (!client)
                return Fail<ContractResponse>(Error(APIError::general()));
            return client->getContract();
        });
    // The sinks are attached before either load starts, so an answer that arrives at once still
    // finds them.
    observePostOfficeBoxLabels();
    observeContract();
    observeErrors();
    contractProvider->reload(false);
    addressSettingsProvider->reload(false);
}

AddressDetailsViewModel::~AddressDetailsViewModel() {
    cancellables.clear();
}

void AddressDetailsViewModel::observePostOfficeBoxLabels() {
    const auto alive = lifetime();
    addressSettingsProvider->output.publisher()
        .sink([this, alive](const std::optional<AddressSettingsResponse>& response) {
            // The raw this pointer is used only after the token has been locked. An output without
            // a response leaves the labels as they are.
            if (alive.lock() && response)
                postOfficeBoxLabels = response->postOfficeBoxLabels;
        })
        .store(cancellables);
}

void AddressDetailsViewModel::observeContract() {
    const auto alive = lifetime();
    contractProvider->output.publisher()
        .sink([this, alive](const std::optional<ContractResponse>& contract) {
            // A contract without the flag counts as false and hides the label row, while an output
            // without a contract changes nothing.
            if (alive.lock() && contract)
                activePostOfficeBoxLabel = contract->profileParameters.actPostOfficeBoxLbl.value_or(false);
        })
        .store(cancellables);
}

void AddressDetailsViewModel::observeErrors() {
    const auto alive = lifetime();
    // Either loader can set the error, and a later failure replaces an earlier one. Empty values
    // are skipped, so success of one loader cannot clear the failure of the other.
    contractProvider->error.publisher()
        .merge(addressSettingsProvider->error.publisher())
        .sink([this, alive](const std::optional<Error>& failure) {
            if (alive.lock() && failure)
                error = failure;
        })
        .store(cancellables);
}

} // namespace hvk
