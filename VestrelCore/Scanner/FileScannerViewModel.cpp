/*
 * Loads the contract through a provider and turns it into the switch and the loading flag that the
 * screen reads. The constructor subscribes first and writes the provider's input last, because
 * that write asks for the load. An error stays in the provider, where the screen picks it up.
 */
#include "VestrelCore/Scanner/FileScannerViewModel.h"

#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "dispatch/MainQueue.h"

namespace hvk {

AnyPublisher<ContractResponse, Error> FileScannerViewModel::loadContract(const Void&) {
    auto api = profileApi();
    // Without a client the load fails like a timeout, so the screen can show its error and retry.
    if (!api)
        return Fail<ContractResponse>(Error(APIError::timeout()));
    return api->getContract();
}

FileScannerViewModel::FileScannerViewModel()
    : FileScannerViewModel(&FileScannerViewModel::loadContract, MainQueue::scheduler()) {}

FileScannerViewModel::FileScannerViewModel(ContractProvider::Processor processor, SchedulerPtr scheduler)
    : lifetime_(std::make_shared<FileScannerViewModel*>(this)) {
    ContractProvider::Configuration configuration;
    configuration.delay = Scheduler::Duration(0);
    configuration.debounce = Scheduler::Duration(0);
    configuration.timeout = defaultTimeout();
    // A failure is reported after the first try; another one comes from the screen's retry.
    configuration.retries = 0;
    configuration.scheduler = scheduler;
    contractProvider = std::make_shared<ContractProvider>(configuration, std::move(processor));

    // The callbacks reach the model through this handle, which expires with it, so a delivery
    // arriving after its destruction does nothing.
    std::weak_ptr<FileScannerViewModel*> weak = lifetime_;
    auto& provider = *contractProvider.value();
    provider.output.publisher()
        .receiveOn(scheduler)
        .sink([weak](const std::optional<ContractResponse>& contract) {
            auto self = weak.lock();
            if (self && contract) // no contract yet changes nothing
                (*self)->qrWizardFeatureEnabled = contract->profileParameters.actQrPdfUpload.value_or(false);
        })
        .store(cancellables);
    provider.isLoading.publisher()
        .receiveOn(scheduler)
        .sink([weak](bool loading) {
            if (auto self = weak.lock())
                (*self)->isLoading = loading;
        })
        .store(cancellables);
    if (!provider.isLoading.value())
        provider.input = std::optional<Void>(Void{});
}

FileScannerViewModel::~FileScannerViewModel() {
    cancellables.clear();
}

} // namespace hvk
